// libFuzzer target for vector art (content/art/**/*.json), read through VectorArtReader::ReadText, whose
// answer to a bad file is a ContentError naming it.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/render/VectorArtReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string text = fuzz::Text(data, size);
    fuzz::Guard<engine::ContentError>([&] {
        try {
            (void)engine::VectorArtReader::ReadText(text, "fuzz");
        } catch (const engine::ContentError& e) {
            fuzz::RequireNamesSource(e.what(), "fuzz");
            throw;
        }
    });
    return 0;
}
