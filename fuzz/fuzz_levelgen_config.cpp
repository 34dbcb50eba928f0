// libFuzzer target for the level generator's settings (content/levelgen/*.json): the settings reader,
// and for settings that read, one generated section, which must be a level file that reads again. A
// script that does not fit is the generator's documented std::runtime_error.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "FuzzSupport.h"
#include "run/LevelFile.h"
#include "levelgen/LevelGenerator.h"
#include "levelgen/LevelgenConfig.h"

namespace {

// Metres: the shortest shipped sections are about this long, and a short one keeps each run quick.
constexpr float kSectionLength = 200.0f;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string text = fuzz::Text(data, size);
    std::optional<game::LevelgenConfig> config;
    fuzz::Guard<fuzz::NothingExpected>([&] { config = fuzz::ReadRecord(game::LevelgenConfig::Parse, text); });
    if (!config || config->SectionCount() == 0) return 0;
    fuzz::Guard<std::runtime_error>([&] {
        const int section = config->script.empty() ? 1 : 0;
        const game::LevelFile level = game::LevelGenerator::Generate(*config, section, kSectionLength);
        std::string error;
        fuzz::Require(game::LevelFile::Parse(level.ToJson(), "generated", error).has_value(),
                      "the generator wrote a level that does not read");
    });
    return 0;
}
