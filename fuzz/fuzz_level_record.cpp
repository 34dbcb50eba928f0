// libFuzzer target for level records (content/records/levels/*.json): the look, skins, snow and
// obstacle sprites of a level, read through LevelData::Parse; a failure names the source.
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "run/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string text = fuzz::Text(data, size);
    fuzz::Guard<fuzz::NothingExpected>([&] {
        std::optional<game::LevelData> record = fuzz::ReadRecord(game::LevelData::Parse, text);
        if (!record) return;
        // Every kind's skin draw stays inside its list (or is 0 for an empty one).
        for (int kind = -1; kind <= 4; ++kind) (void)record->GetZombieSkinID(kind);
    });
    return 0;
}
