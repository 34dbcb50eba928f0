// libFuzzer target for figures (content/figures/*.json): bones, slots, skins, animations and ragdoll
// settings, read through FigureReader::ReadText, whose answer to a bad file is a ContentError naming it.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/anim/FigureReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string text = fuzz::Text(data, size);
    fuzz::Guard<engine::ContentError>([&] {
        try {
            fuzz::Require(engine::FigureReader::ReadText(text, "fuzz", "fuzz") != nullptr,
                          "a figure read as null");
        } catch (const engine::ContentError& e) {
            fuzz::RequireNamesSource(e.what(), "fuzz");
            throw;
        }
    });
    return 0;
}
