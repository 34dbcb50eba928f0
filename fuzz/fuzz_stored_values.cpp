// libFuzzer target for the values of the save store as the game's start-up reads them: a store filled
// from the input (any of the game's keys, with a value of any type), then the loads of the game root in
// their order — progress, coins, sound settings, statistics, the menu's ad reward. Whatever the store
// held, what was loaded is a state the game can play with: progress and upgrade levels in range, a car
// that is one of the cars or that nothing can be bought for, the full best-result table with finite
// values, a balance that is not negative, finite statistics.
//
// Input: rows of [key byte][kind byte][length: 2 bytes, little-endian][length bytes]. The key byte picks
// one of the game's keys; the kind stores the bytes as an int (4 bytes, little-endian), a float (4
// bytes), a string as they are, or a string holding their Base64 text, which is how arrays are stored.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/prefs/Preferences.h"
#include "level/LevelController.h"
#include "level/ui/LevelUIController.h"
#include "localization/TextManager.h"
#include "run/RunState.h"
#include "services/AdManager.h"
#include "state/AchievementsManager.h"
#include "state/Base64.h"
#include "state/CoinManager.h"
#include "state/GameData.h"
#include "state/GameDataManager.h"
#include "state/PrefArrayCodec.h"
#include "state/SoundManager.h"

namespace {

using game::GameDataManager;

std::vector<std::string> Keys() {
    std::vector<std::string> keys = {GameDataManager::kShowOutroKey,
                                     GameDataManager::kShowIntroKey,
                                     GameDataManager::kGameFinishedKey,
                                     GameDataManager::kSectionKey,
                                     GameDataManager::kLevelKey,
                                     GameDataManager::kCarKey,
                                     GameDataManager::kUnlockedCarsKey,
                                     GameDataManager::kBestResultsKey,
                                     GameDataManager::kShowTutorialKey,
                                     std::string(game::CoinManager::kCoinsKey),
                                     std::string(game::SoundManager::kMusicKey),
                                     std::string(game::SoundManager::kSoundKey),
                                     game::AchievementsManager::KilledZombiesKey(),
                                     game::AchievementsManager::TotalDistanceKey(),
                                     game::AchievementsManager::MaxAvgSpeedKey(),
                                     game::AdManager::kMenuAdRewardKey,
                                     game::TextManager::kLanguageIdxKey,
                                     game::RunState::kNumberOfAttemptsKey,
                                     game::LevelController::kPrevDistanceKey,
                                     game::LevelUIController::kShowTurboTutorialKey};
    for (int car = 0; car < 8; ++car) keys.push_back(GameDataManager::UpgradeKey(car));
    return keys;
}

std::uint32_t Word(std::span<const std::uint8_t> bytes) {
    std::uint8_t word[4] = {};
    std::memcpy(word, bytes.data(), std::min<std::size_t>(bytes.size(), 4));
    return std::uint32_t{word[0]} | (std::uint32_t{word[1]} << 8) | (std::uint32_t{word[2]} << 16) |
           (std::uint32_t{word[3]} << 24);
}

void Fill(engine::Preferences& store, const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> keys = Keys();
    std::size_t at = 0;
    while (at + 4 <= size) {
        const std::string& key = keys[data[at] % keys.size()];
        const int kind = data[at + 1] % 4;
        const std::size_t length =
            std::min<std::size_t>(data[at + 2] | (std::size_t{data[at + 3]} << 8), size - at - 4);
        const std::span<const std::uint8_t> bytes(data + at + 4, length);
        at += 4 + length;
        switch (kind) {
            case 0:
                store.SetInt(key, static_cast<int>(Word(bytes)));
                break;
            case 1: {
                float value;
                const std::uint32_t word = Word(bytes);
                std::memcpy(&value, &word, sizeof value);
                store.SetFloat(key, value);  // refuses NaN, as the file store does
                break;
            }
            case 2:
                store.SetString(key, std::string(bytes.begin(), bytes.end()));
                break;
            default:
                store.SetString(key, game::Base64::Encode(bytes));
                break;
        }
    }
}

// The class-wide values as a new program run has them (the setters write the store, wiped next).
void ResetClassWide() {
    game::CoinManager::coins = 0;
    game::AchievementsManager::totalKilledZombies.fill(0);
    game::AchievementsManager::totalDistance = 0.0f;
    game::AchievementsManager::maxAvgSpeed = 0.0f;
    game::SoundManager::EnableMusic(true);
    game::SoundManager::EnableSound(true);
    game::AdManager::menuAdReward = game::AdManager::kBaseAdReward;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    static const game::GameData& economy = game::GameData::Shipped();
    std::unique_ptr<engine::Preferences> store = engine::Preferences::InMemory();
    engine::Preferences::SetCurrent(store.get());
    ResetClassWide();
    // The tutorial flag is class-wide too and starts true in every program run (this load of it wipes
    // the store, which is still empty).
    game::PrefArrayCodec::SetBool(GameDataManager::kShowTutorialKey, true);
    GameDataManager::LoadTutorial();
    Fill(*store, data, size);

    GameDataManager state(economy);
    state.LoadGameData();
    game::CoinManager::LoadCoins();
    game::SoundManager::LoadSoundSettings();
    game::AchievementsManager::LoadAchievments();
    game::AdManager::LoadMenuAdReward();

    const int cars = economy.carCount;
    fuzz::Require(state.LevelID() >= 1 && state.LevelID() <= cars, "level out of range");
    fuzz::Require(state.SectionID() >= 1 && state.SectionID() <= 3, "section out of range");
    // The stored car is read as it is (the car loader falls back to the first car, with its error line);
    // every state operation on a car that does not exist answers as for nothing to buy.
    if (state.CarID() < 0 || state.CarID() >= cars) {
        for (int kind = 0; kind < GameDataManager::kUpgradeKindCount; ++kind) {
            const auto upgrade = static_cast<GameDataManager::CarUpgrade>(kind);
            fuzz::Require(!state.CanUpgradeCar(state.CarID(), upgrade) &&
                              state.GetCarUpgradeLevel(state.CarID(), upgrade) == 0 &&
                              state.GetNextUpgradePrice(state.CarID(), upgrade) == 0 &&
                              !state.BuyCarUpgradeLevel(state.CarID(), upgrade),
                          "a car that does not exist can be upgraded");
        }
    }
    fuzz::Require(state.unlockedCars.size() == static_cast<std::size_t>(cars),
                  "unlocked-car list of another length");
    fuzz::Require(state.upgradeLevels.size() == static_cast<std::size_t>(cars),
                  "upgrade table of another length");
    for (int car = 0; car < cars; ++car) {
        for (int kind = 0; kind < GameDataManager::kUpgradeKindCount; ++kind) {
            const auto upgrade = static_cast<GameDataManager::CarUpgrade>(kind);
            const int level = state.GetCarUpgradeLevel(car, upgrade);
            fuzz::Require(level >= 0 && level <= state.GetMaxUpdateLevel(upgrade),
                          "upgrade level out of range");
        }
    }
    fuzz::Require(state.bestResults.size() == static_cast<std::size_t>(9 * cars),
                  "best results of another length");
    for (float best : state.bestResults)
        fuzz::Require(std::isfinite(best), "a best result that is not finite");
    fuzz::Require(game::CoinManager::coins >= 0, "a negative balance");
    fuzz::Require(std::isfinite(game::AchievementsManager::totalDistance) &&
                      std::isfinite(game::AchievementsManager::maxAvgSpeed),
                  "statistics that are not finite");

    // What a run and the garage then do with the loaded state.
    for (int level = 1; level <= cars; ++level) {
        for (int section = 1; section <= 3; ++section) {
            (void)state.IsSectionUnlocked(level, section);
            state.SetBestDistance(state.GetBestDistance(level, section) + 1.0f, level, section);
        }
    }
    state.IncreaseCarUpdateLevel(state.CarID(), GameDataManager::CarUpgrade::Engine, 1);
    (void)state.GetTotalUpgrades(state.CarID());
    game::CoinManager::AddCoins(10);

    engine::Preferences::SetCurrent(nullptr);
    return 0;
}
