// libFuzzer target for sound recipes (content/audio/*.json), read through SynthRecipeReader::ReadText,
// whose answer to a bad file is a ContentError naming it. (Rendering is left out: its cost grows with
// the length a recipe asks for.)
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/audio/SynthRecipeReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string text = fuzz::Text(data, size);
    fuzz::Guard<engine::ContentError>([&] {
        try {
            (void)engine::SynthRecipeReader::ReadText(text, "fuzz", "fuzz");
        } catch (const engine::ContentError& e) {
            fuzz::RequireNamesSource(e.what(), "fuzz");
            throw;
        }
    });
    return 0;
}
