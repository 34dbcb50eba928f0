/*
 * Gathers the figures of a run into one JSON object from three kinds of source: the live level
 * controller and its car, which may be gone; static values of the level, result screen, coins and
 * ads, which need no live object; and the preference store, read back through its keys. Each
 * source that can be absent has a fallback, so the object has the same keys however the program
 * ended.
 */
#include "app/RunReport.h"

#include "engine/prefs/Preferences.h"
#include "level/LevelController.h"
#include "level/ResultScreen.h"
#include "services/AdManager.h"
#include "state/AchievementsManager.h"
#include "state/CoinManager.h"
#include "state/GameDataManager.h"
#include "vehicle/CarController.h"

namespace game {

namespace {

// Unfinished breaks out of the switch, so the last return also covers a value outside the enum.
const char* OutcomeText(LevelController::Outcome outcome) {
    switch (outcome) {
        case LevelController::Outcome::Won:
            return "won";
        case LevelController::Outcome::Lost:
            return "lost";
        case LevelController::Outcome::Unfinished:
            break;
    }
    return "unfinished";
}

// The progress as the store holds it (what the next program run will read), with the state's defaults.
nlohmann::json StoredProgress() {
    const engine::Preferences* prefs =
        engine::Preferences::HasCurrent() ? &engine::Preferences::Current() : nullptr;
    // With no current store each key gives its fallback, so the progress reads level 1, section 1,
    // car 0 and 0 attempts.
    auto read = [prefs](const char* key, int fallback) {
        return prefs ? prefs->GetInt(key, fallback) : fallback;
    };
    return {{"level", read(GameDataManager::kLevelKey, 1)},
            {"section", read(GameDataManager::kSectionKey, 1)},
            {"car", read(GameDataManager::kCarKey, 0)},
            {"attempts", read(LevelController::kNumberOfAttemptsKey, 0)}};
}

// The coins as the last result screen counted them: all zero when no count has started.
nlohmann::json CountedCoins() {
    const ResultScreen::RunCoins coins = ResultScreen::lastCountedCoins.value_or(ResultScreen::RunCoins{});
    return {{"distance", coins.distance},
            {"zombies", coins.zombies},
            {"speed", coins.averageSpeed},
            {"total", coins.total}};
}

}  // namespace

nlohmann::json RunReport::Build(const Clock& clock) {
    const LevelController* level = LevelController::I.Get();
    // The car is reached only through the level: without a level there is no car either, and fuel
    // and turbo report 0.
    const CarController* car = level ? level->carController.Get() : nullptr;

    nlohmann::json zombies = nlohmann::json::object();
    // The kinds are written even without a level, so only the counts fall to 0 and no key goes
    // missing.
    for (int type = 0; type < LevelController::kZombieTypeCount; ++type) {
        const auto index = static_cast<size_t>(type);
        zombies[AchievementsManager::kZombieTypeNames[index]] = level ? level->zombiesHitCounter[index] : 0;
    }

    nlohmann::json report = nlohmann::json::object();
    report["scene"] = clock.scene;
    report["outcome"] = OutcomeText(level ? level->outcome : LevelController::Outcome::Unfinished);
    // Distance and average speed are shared by the class, while time belongs to the live level. A
    // report without a level can therefore pair a distance above 0 with a time of 0.
    report["distance"] = LevelController::distance;
    report["averageSpeed"] = LevelController::averageSpeed;
    report["time"] = level ? level->time : 0.0f;
    // The counts are moved out here, so zombies must not be read further down.
    report["zombiesHit"] = std::move(zombies);
    report["zombieCoins"] = LevelController::zombieCoins;
    report["fuelLeft"] = car ? car->FuelAmount() : 0.0f;
    report["turboLeft"] = car ? car->TurboAmount() : 0.0f;
    report["progress"] = StoredProgress();
    report["coins"] = CountedCoins();
    // Without a level run the balance did not move.
    report["balanceBefore"] = ResultScreen::balanceAtLevelStart.value_or(CoinManager::coins);
    report["balanceAfter"] = CoinManager::coins;
    report["menuAdReward"] = AdManager::menuAdReward;
    report["frames"] = clock.frames;
    report["gameSeconds"] = clock.gameSeconds;
    report["wallSeconds"] = clock.wallSeconds;
    return report;
}

}  // namespace game
