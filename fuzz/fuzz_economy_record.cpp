// libFuzzer target for the economy record (content/records/game_data.json), read through GameData::Parse;
// for a record that reads, every lookup the game makes by car, upgrade kind, level and section stays in
// bounds, also for ids the record does not cover.
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "state/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string text = fuzz::Text(data, size);
    fuzz::Guard<fuzz::NothingExpected>([&] {
        std::optional<game::GameData> record = fuzz::ReadRecord(game::GameData::Parse, text);
        if (!record) return;
        for (int car = -1; car <= record->carCount; ++car) {
            for (int upgrade = -1; upgrade <= 8; ++upgrade) {
                for (int level = -1; level <= 9; ++level) {
                    (void)record->GetUpgradePrice(
                        car, static_cast<game::GameDataManager::CarUpgrade>(upgrade), level);
                }
            }
            (void)record->GetCarCoinMultiplier(car);
            (void)record->GetCrateWeightCoef(car);
        }
        for (int level = 0; level <= record->carCount + 1; ++level) {
            (void)record->GetLevelDistance(level);
            for (int section = 0; section <= 4; ++section) (void)record->GetSectionDistance(level, section);
        }
    });
    return 0;
}
