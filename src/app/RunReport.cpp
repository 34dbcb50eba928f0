#include "app/RunReport.h"

#include "engine/core/SceneObject.h"
#include "engine/prefs/Preferences.h"
#include "level/ui/ResultScreen.h"
#include "run/RunLink.h"
#include "run/RunState.h"
#include "services/AdManager.h"
#include "state/AchievementsManager.h"
#include "state/CoinManager.h"
#include "state/GameDataManager.h"
#include "vehicle/CarController.h"

namespace game {

namespace {

// "quit" for a run that did not reach its end: the player left it, or the program stopped first.
const char* EndCauseText(const RunState& run) {
    switch (run.endCause) {
        case RunState::EndCause::Finish:
            return "finish";
        case RunState::EndCause::Fuel:
            return "fuel";
        case RunState::EndCause::TooSlow:
            return "tooSlow";
        case RunState::EndCause::Flipped:
            return "flipped";
        case RunState::EndCause::None:
            break;
    }
    return "quit";
}

// The progress as the store holds it (what the next program run will read), with the state's defaults.
nlohmann::json StoredProgress() {
    const engine::Preferences* prefs =
        engine::Preferences::HasCurrent() ? &engine::Preferences::Current() : nullptr;
    auto read = [prefs](const char* key, int fallback) {
        return prefs ? prefs->GetInt(key, fallback) : fallback;
    };
    return {{"level", read(GameDataManager::kLevelKey, 1)},
            {"section", read(GameDataManager::kSectionKey, 1)},
            {"car", read(GameDataManager::kCarKey, 0)},
            {"attempts", read(RunState::kNumberOfAttemptsKey, 0)}};
}

// The coins as the last result screen counted them: all zero when no count has started.
nlohmann::json CountedCoins() {
    const ResultScreen::RunCoins coins = ResultScreen::lastCountedCoins.value_or(ResultScreen::RunCoins{});
    return {{"distance", coins.distance},
            {"zombies", coins.zombies},
            {"speed", coins.averageSpeed},
            {"total", coins.total}};
}

// The run's car as it was set up: its car id, the upgrade levels it read (CarUpgrade order) and what they
// gave it: the tank (Fuel), the drive's growth (Engine) and the top speed (Transmission); null without a
// live car.
nlohmann::json CarSetup(const CarController* car) {
    if (!car) return nullptr;
    const int id = car->carData.carId;
    nlohmann::json upgrades = nlohmann::json::array();
    for (int kind = 0; kind < GameDataManager::kUpgradeKindCount; ++kind) {
        const auto upgrade = static_cast<GameDataManager::CarUpgrade>(kind);
        upgrades.push_back(GameDataManager::I ? GameDataManager::I->GetCarUpgradeLevel(id, upgrade) : 0);
    }
    return {{"id", id},
            {"upgrades", std::move(upgrades)},
            {"maxFuel", car->MaxFuelAmount()},
            {"acceleration", car->acceleration},
            {"maxSpeed", car->MaxSpeed()}};
}

// What the hazards did during the run.
nlohmann::json HazardCounts(const RunState::Hazards& h) {
    return {{"cratesBroken", h.cratesBroken},     {"barrelsExploded", h.barrelsExploded},
            {"balloonsPopped", h.balloonsPopped}, {"beamsBroken", h.beamsBroken},
            {"geyserThrows", h.geyserThrows},     {"slowMotions", h.slowMotions}};
}

}  // namespace

nlohmann::json RunReport::Build(const Clock& clock) {
    // Outside a live run the figures read as a run's defaults.
    const RunState& run = RunLink::Current();
    const engine::Ref<engine::SceneObject> carObject = RunLink::Car();
    const CarController* car = carObject ? carObject->GetComponent<CarController>() : nullptr;

    nlohmann::json zombies = nlohmann::json::object();
    for (int type = 0; type < RunState::kZombieTypeCount; ++type) {
        const auto index = static_cast<size_t>(type);
        zombies[AchievementsManager::kZombieTypeNames[index]] = run.zombiesHitCounter[index];
    }

    nlohmann::json report = nlohmann::json::object();
    report["scene"] = clock.scene;
    report["outcome"] = RunState::OutcomeName(run.outcome);
    report["endCause"] = EndCauseText(run);
    report["distance"] = run.distance;
    report["averageSpeed"] = run.averageSpeed;
    report["time"] = run.time;
    report["zombiesHit"] = std::move(zombies);
    report["zombieCoins"] = run.zombieCoins;
    report["hazards"] = HazardCounts(run.hazards);
    report["fuelLeft"] = car ? car->FuelAmount() : 0.0f;
    report["turboLeft"] = car ? car->TurboAmount() : 0.0f;
    report["car"] = CarSetup(car);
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
