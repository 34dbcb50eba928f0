#include "level/LevelController.h"

#include <cmath>
#include <string>

#include "camera/CameraFollow.h"
#include "camera/Parallax.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/ParticleSystem.h"
#include "level/Finish.h"
#include "level/LevelMusicController.h"
#include "level/LevelTextController.h"
#include "level/ui/LevelUIController.h"
#include "level/ui/MoreFuelWindow.h"
#include "level/ui/PauseMenu.h"
#include "run/LevelData.h"
#include "run/RunLink.h"
#include "services/SDKManager.h"
#include "startup/GameController.h"
#include "state/AchievementsManager.h"
#include "state/CoinManager.h"
#include "state/GameDataManager.h"
#include "state/PrefArrayCodec.h"
#include "vehicle/CarController.h"
#include "vehicle/CarLoader.h"

namespace game {

engine::Ref<LevelController> LevelController::I;

namespace {

// The rewarded video that buys more fuel is asked for at this ad position.
constexpr int kMoreFuelAdPosition = 2;
// Eight levels of three sections; finishing the last section of level 8 finishes the game.
constexpr int kLastLevel = 8;

// Null when no preferences are current; callers then read 0 or skip the write.
engine::Preferences* Prefs() {
    return engine::Preferences::HasCurrent() ? &engine::Preferences::Current() : nullptr;
}

}  // namespace

// --- Life cycle ---

void LevelController::Awake() {
    if (!I) {
        I = this;
        // Connected before Init, so a hook called while the car is being set up already has a
        // controller to reach.
        ConnectLevelHooks();
    }
    Init();
}

void LevelController::OnDestroy() {
    // A second controller never connected the hooks, so its end must not cut off the published
    // one.
    if (I.Get() != this) return;
    DisconnectLevelHooks();
    I.Reset();
}

LevelMusicController* LevelController::LevelAudio() const {  // not owning
    return levelMusicController ? levelMusicController.Get() : LevelMusicController::I.Get();
}

void LevelController::ConnectLevelHooks() {
    // Every call from the car, the hazards, the finish line and the camera goes to the live controller, so
    // a hook that outlives this scene does nothing.
    RunLink::Hooks hooks;
    hooks.startTimer = [] {
        if (I) I->StartTimer();
    };
    hooks.gameLost = [] {
        if (I) I->GameLost();
    };
    hooks.sectionFinished = [] {
        if (I) I->SectionFinished();
    };
    hooks.breakWheel = [] {
        if (I && I->carController) I->carController->BreakWheel();
    };
    hooks.showNoFuelText = [] {
        if (I) I->ShowNoFuelText();
    };
    hooks.showNoTurboText = [] {
        if (I) I->ShowNoTurboText();
    };
    hooks.showTooSlowText = [] {
        if (I) I->ShowTooSlowText();
    };
    hooks.hideTooSlowText = [] {
        if (I) I->HideTooSlowText();
    };
    hooks.updateBulletCounter = [](int bullets) {
        if (I) I->UpdateBulletCounter(bullets);
    };
    hooks.continuePlay = [] {
        if (I && I->levelUIController && I->levelUIController->pauseMenu) {
            I->levelUIController->pauseMenu->ContinuePlay();
        }
    };
    hooks.zombieHit = [](int type) {
        if (I) I->ZombieHit(type);
    };
    hooks.playShotSound = [] {
        if (LevelMusicController::I) LevelMusicController::I->PlayShotSound();
    };
    hooks.playZombieRoarSound = [] {
        if (LevelMusicController* audio = I ? I->LevelAudio() : nullptr) audio->PlayZombieRoarSound();
    };
    hooks.playZombieSplatSound = [] {
        if (LevelMusicController* audio = I ? I->LevelAudio() : nullptr) audio->PlayZombieSplatSound();
    };
    hooks.setPitch = [](float pitch) {
        if (LevelMusicController* audio = I ? I->LevelAudio() : nullptr) audio->SetPitch(pitch);
    };
    hooks.car = []() -> engine::Ref<engine::SceneObject> {
        if (!I || !I->carController) return nullptr;
        return engine::Ref<engine::SceneObject>(I->carController->gameObject());
    };
    hooks.levelData = []() -> const LevelData* { return I ? I->levelData : nullptr; };
    RunLink::Install(std::move(hooks));
    RunLink::Join(run);
}

void LevelController::DisconnectLevelHooks() {
    RunLink::Reset();
    RunLink::Leave(run);
}

void LevelController::Init() {
    // 1.
    run.zombiesHitCounter.fill(0);

    // 2.
    SetUpCar();

    // 3.
    if (camerafollow) camerafollow->Init();
    if (parallax) parallax->Init();
    if (levelUIController) levelUIController->Init();
    if (levelMusicController) levelMusicController->Init();
    if (levelTextController) levelTextController->Init();

    // 4.
    run.distance = 0.0f;
    run.averageSpeed = 0.0f;
    run.zombiesHit = 0;
    run.zombieCoins = 0;
    SetGameLostFlag(false);
    run.outcome = RunState::Outcome::Unfinished;
    run.endCause = RunState::EndCause::None;

    // 5.
    if (parallax && levelData) {
        const std::vector<const engine::Sprite*> sprites = levelData->BackgroundSpriteList();
        parallax->SetParallaxBacgroundSprites(sprites);
    }

    // 6.
    const bool snow = levelData && levelData->enableSnow;
    for (const auto& emitter : snowEmitters) {
        if (!emitter) continue;
        emitter->gameObject().SetActive(snow);
        if (snow) emitter->Play();
    }
}

void LevelController::SetUpCar() {
    // The scene's car loader builds the car; without one (tools, tests) whoever fills the car source.
    engine::Ref<engine::SceneObject> carObject =
        CarLoader::Instance ? engine::Ref<engine::SceneObject>(CarLoader::Instance->GetCar())
                            : RunLink::NewCar();
    if (!carObject) {
        engine::Log::Error("LevelController: the car loader gave no car");
        return;
    }
    carController = carObject->GetComponent<CarController>();
    if (!carController) {
        engine::Log::Error("LevelController: the car object '{}' has no CarController", carObject->name);
        return;
    }
    // The car set-up also writes the Weight upgrade's mass factor, which zombies and obstacles read.
    carController->SetCar();
    if (levelData) carController->SetWheelParticlesColor(levelData->groundParticlesGradient);
    // The start marker lies on the ground line and the car's origin on its wheels' bottom line: a small
    // clearance lets the wheels settle onto the ground instead of starting inside it.
    if (startPosition) {
        carObject->transform().SetPosition(startPosition->transform().Position() +
                                           engine::Vec3{0, kCarDropHeight, 0});
    }
}

void LevelController::SetGameLostFlag(bool lost) { run.gameLost = lost; }

// --- Timer ---

void LevelController::StartTimer() {
    // The car asks again at its first gas press after a refuel; the one count of the run goes on.
    if (timerStarted) return;
    timerStarted = true;
    run.time = 0.0f;
    timerHandle = StartRoutine(TimerRoutine());
}

bool LevelController::TimerRunning() const { return timerHandle.IsRunning(); }

engine::Routine LevelController::TimerRoutine() {
    while (!run.gameLost) {
        co_await engine::Wait::Seconds(1.0);
        // A second that ends after the run has not been driven: `time` stays the figure the average
        // speed was measured with.
        if (run.gameLost) break;
        run.time += 1.0f;
    }
}

// --- Measurement ---

float LevelController::AverageSpeed(float metres, float seconds) {
    // Before the first whole second the run has no speed to show (and the formula would divide by 0).
    if (seconds < 1.0f) return 0.0f;
    // For 120 metres in 40 seconds this gives 3 times kSpeedFactor.
    return metres * kSpeedFactor / seconds;
}

float LevelController::StartX() const {
    return startPosition ? startPosition->transform().Position().x : 0.0f;
}

float LevelController::FinishX() const {
    // Falling back to the start makes a won run without a finish marker measure 0 instead of a
    // distance from the world's origin.
    return finishPosition ? finishPosition->transform().Position().x : StartX();
}

float LevelController::CarPositionX() const {
    if (!carController) return 0.0f;
    // The body's position is preferred, since the controller's own object is only the fallback
    // when no body is set.
    if (carController->carBody) return carController->carBody->transform().Position().x;
    return carController->transform().Position().x;
}

void LevelController::MeasureRun(bool won) {
    run.distance = won ? std::fabs(FinishX() - StartX()) : std::fabs(CarPositionX() - StartX());
    run.averageSpeed = AverageSpeed(run.distance, run.time);
}

// --- Zombies, bullets, warnings ---

void LevelController::ZombieHit(int type) {
    // The figures are frozen when the run ends: the result screen has taken them.
    if (run.gameLost) return;
    if (type < 0 || type >= RunState::kZombieTypeCount) {
        engine::Log::Warning("ZombieHit: unknown zombie type {}", type);
        return;
    }
    ++run.zombiesHitCounter[static_cast<size_t>(type)];
    ++run.zombiesHit;
}

void LevelController::UpdateBulletCounter(int bullets) {
    if (levelUIController) levelUIController->UpdateBulletCounterText(bullets);
}

void LevelController::ShowNoFuelText() {
    if (levelUIController) levelUIController->ShowNoFuelText();
}

void LevelController::ShowNoTurboText() {
    if (levelUIController) levelUIController->ShowNoTurboText();
}

void LevelController::ShowTooSlowText() {
    if (levelUIController) levelUIController->ShowTooSlowText();
}

void LevelController::HideTooSlowText() {
    if (levelUIController) levelUIController->HideTooSlowTexT();
}

// --- End of the run ---

bool LevelController::MoreFuelWindowShowing() const { return MoreFuelwindow && MoreFuelwindow->IsShowing(); }

RunState::EndCause LevelController::StopCause() const {
    const CarController* car = carController.Get();
    if (!car) return RunState::EndCause::TooSlow;
    // Read from the car as it came to rest: the too-slow rule and an empty tank call alike, and a car on
    // its roof burns its tank with the gas held, so its attitude decides first.
    if (std::abs(engine::math::WrapAngle180(car->Tilt())) > kFlippedTilt) return RunState::EndCause::Flipped;
    if (!car->isEnoughFuel && !car->isEnoughTurbo) return RunState::EndCause::Fuel;
    return RunState::EndCause::TooSlow;
}

void LevelController::GameLost() {
    engine::Log::Info("GameLost");
    // The second chance belongs to a run still going: a checker that fires after the finish line must
    // not offer fuel over the result screen. Without a window there is no offer to make.
    if (secondChance && !run.gameLost && MoreFuelwindow) {
        secondChance = false;
        MoreFuelwindow->Show();
        return;
    }
    if (run.gameLost || MoreFuelWindowShowing()) return;

    run.endCause = StopCause();
    EndRun(RunState::Outcome::Lost);
    if (carController) carController->StopCar();
    MeasureRun(false);
    GameDataManager* state = GameDataManager::I.Get();
    if (!GameDataManager::ShowTutorial()) {
        SetResultEvent(run.distance);
        SetBestResultData();
    }
    run.carIndex = state ? state->CarID() : 0;
    if (levelUIController) levelUIController->ShowGameLostRS();
    SetAchievements();
    IncrementNumberOfLevelAttempts();
}

void LevelController::SectionFinished() {
    if (run.gameLost) return;
    EndRun(RunState::Outcome::Won);
    run.endCause = RunState::EndCause::Finish;

    GameDataManager* state = GameDataManager::I.Get();
    if (carController) carController->StopCar();
    run.carIndex = state ? state->CarID() : 0;
    MeasureRun(true);

    if (GameDataManager::ShowTutorial()) {
        // A tutorial run stores nothing; the result screen still pays its coins.
        ShowSectionFinishedRS();
        SetTutorialEvent();
        return;
    }

    SetAchievements();
    SetResultEvent(run.distance);
    SetBestResultData();
    StoreSectionProgress();
    ShowSectionFinishedRS();
}

void LevelController::EndRun(RunState::Outcome outcome) {
    SetGameLostFlag(true);
    run.outcome = outcome;
    // A car that ran dry may roll over the line with the offer still up: the offer belongs to a run that
    // is still going, so it goes with the run.
    if (MoreFuelwindow) MoreFuelwindow->Hide();
}

void LevelController::ShowSectionFinishedRS() {
    if (levelUIController) levelUIController->ShowSectionFinishedRS(0.0f);
}

void LevelController::StoreSectionProgress() {
    GameDataManager* state = GameDataManager::I.Get();
    if (!state) {
        engine::Log::Error("SectionFinished: no GameDataManager; the progress is not stored");
        return;
    }
    const int level = state->LevelID();
    const int section = state->SectionID();
    // Once the game is finished, a replay only marks the section just driven as the actual one. It
    // unlocks nothing, counts no attempt and does not raise isLevelUp.
    if (state->GameFinished()) {
        state->SetActualSectionID(section);
        state->SetActualLevelID(level);
        return;
    }

    // The winning run counts as an attempt too. After two losses the stored 2 becomes 3, the event
    // reports 3, and the clear then sets 0 for the next section.
    IncrementNumberOfLevelAttempts();
    // Sent before the car changes below, because it reports the upgrades of the currently selected
    // car.
    SetSectionFinishedEvent();
    SetMilestoneResultEvent();
    ClearNumberOfLevelAttempts();
    // Level 3, section 2 leads to level 3, section 3. Finishing that one selects and unlocks car 3
    // and leads to level 4, section 1. Level 8, section 3 has no successor and finishes the game
    // instead.
    if (section == 1 || section == 2) {
        state->SetActualSectionID(section + 1);
        state->SetActualLevelID(level);
    } else if (section == 3 && level < kLastLevel) {
        // The next level is driven with its own car: car L is the car of level L + 1.
        state->SetCarID(level);
        state->UnlockCar(level);
        state->SetActualSectionID(1);
        state->SetActualLevelID(level + 1);
    } else if (section == 3) {
        state->FinishGame(true);
    }
    // Raised for a step to the next section as well as for a new level or the end of the game.
    GameController::isLevelUp = true;
}

// --- More fuel ---

bool LevelController::OfferOpen() const { return !run.gameLost && MoreFuelWindowShowing(); }

void LevelController::FuelContinue() {
    if (!OfferOpen()) return;
    SDKManager* gateway = SDKManager::Instance.Get();
    if (!gateway) {
        engine::Log::Warning("FuelContinue: no advertising gateway; no video to watch");
        return;
    }
    gateway->AdHandle(ShowAdType::showRewardVideo, kMoreFuelAdPosition, [] {
        if (I) I->CallRefilFuel();
    });
}

void LevelController::CallRefilFuel() {
    // Only an open offer is granted: a late answer to a video after the run has ended changes nothing.
    if (!OfferOpen()) return;
    // The car's refuel reopens the run (its side of the flag) and waits for the next gas press.
    if (carController) carController->RefilFuel();
    SetGameLostFlag(false);
    MoreFuelwindow->Hide();
}

void LevelController::FuelCancel() {
    if (run.gameLost) return;
    if (MoreFuelwindow) MoreFuelwindow->Hide();
    GameLost();
}

// --- Attempts ---

int LevelController::GetNumberOfLevelAttempts() const {
    engine::Preferences* prefs = Prefs();
    return prefs ? prefs->GetInt(numberOfAttemptsKEY, 0) : 0;
}

void LevelController::IncrementNumberOfLevelAttempts() {
    // Attempts stop counting once the game is finished, since there is no next section to reach.
    if (GameDataManager::I && GameDataManager::I->GameFinished()) return;
    if (engine::Preferences* prefs = Prefs())
        prefs->SetInt(numberOfAttemptsKEY, GetNumberOfLevelAttempts() + 1);
}

void LevelController::ClearNumberOfLevelAttempts() {
    if (engine::Preferences* prefs = Prefs()) prefs->SetInt(numberOfAttemptsKEY, 0);
}

// --- Results, statistics and records ---

void LevelController::SetBestResultData() {
    GameDataManager* state = GameDataManager::I.Get();
    if (!state) return;
    const int level = state->LevelID();
    const int section = state->SectionID();
    run.bestDistance = state->GetBestDistance(level, section);
    if (run.distance > run.bestDistance) state->SetBestDistance(run.distance, level, section);
    run.bestAverageSpeed = state->GetBestAvgSpeed(level, section);
    if (run.averageSpeed > run.bestAverageSpeed) state->SetBestAvgSpeed(run.averageSpeed, level, section);
    run.mostZombiesHit = static_cast<int>(state->GetMostZombiesHit(level, section));
    if (run.zombiesHit > run.mostZombiesHit)
        state->SetMostZombiesHit(static_cast<float>(run.zombiesHit), level, section);
}

void LevelController::SetAchievements() {
    AchievementsManager::SetMaxAvgSpeed(run.averageSpeed);
    AchievementsManager::SetTotalKilledZombies(run.zombiesHitCounter);
    AchievementsManager::AddToTotalDistance(run.distance);
    AchievementsManager::PrintAchievements();
}

void LevelController::SetResultEvent(float runDistance) {
    engine::Preferences* prefs = Prefs();
    float difference = 0.0f;
    // A damaged previous distance counts as none: the difference is then 0.
    if (prefs && prefs->HasKey(kPrevDistanceKey))
        difference = runDistance - PrefArrayCodec::GetFloat(kPrevDistanceKey, runDistance);
    if (prefs) prefs->SetFloat(kPrevDistanceKey, runDistance);
    const GameDataManager* state = GameDataManager::I.Get();
    Utilities::PrintEventData("result_event", {{"result_event_sectionNumber", state ? state->SectionID() : 0},
                                               {"result_event_levelNumber", state ? state->LevelID() : 0},
                                               {"result_event_distanceDiff", difference},
                                               {"result_event_small_zombies", run.zombiesHitCounter[0]},
                                               {"result_event_big_zombies", run.zombiesHitCounter[1]},
                                               {"result_event_large_zombies", run.zombiesHitCounter[2]}});
}

void LevelController::SetSectionFinishedEvent() {
    const GameDataManager* state = GameDataManager::I.Get();
    if (!state) return;
    // Level 3, section 2 gives "sectionFinishedEvent_lvl3_sec2".
    const std::string name = "sectionFinishedEvent_lvl" + std::to_string(state->LevelID()) + "_sec" +
                             std::to_string(state->SectionID());
    // The attempt count is read from the preferences here, so this has to run between the
    // increment and the clear.
    Utilities::PrintEventData(name, {{"totalUpgrades", state->GetTotalUpgrades(state->CarID())},
                                     {"number_of_attempts", GetNumberOfLevelAttempts()}});
}

// The totals already include this run, because SectionFinished calls SetAchievements before
// storing the progress.
void LevelController::SetMilestoneResultEvent() {
    const GameDataManager* state = GameDataManager::I.Get();
    if (!state) return;
    Utilities::PrintEventData("result_milestone_event",
                              {{"levelID", state->LevelID()},
                               {"sectionID", state->SectionID()},
                               {"coins", CoinManager::coins},
                               {"ach_total_small_zombies", AchievementsManager::GetTotalKilledZombies(0)},
                               {"ach_total_big_zombies", AchievementsManager::GetTotalKilledZombies(1)},
                               {"ach_total_large_zombies", AchievementsManager::GetTotalKilledZombies(2)},
                               {"ach_total_distance", AchievementsManager::totalDistance},
                               {"ach_max_avg_speed", AchievementsManager::maxAvgSpeed}});
}

void LevelController::SetTutorialEvent() {
    Utilities::PrintEventData("tutorial_event", {{"tutorial_event_tutorial_finished", true}});
}

void LevelController::PrintResult() const {
    for (int type = 0; type < RunState::kZombieTypeCount; ++type) {
        engine::Log::Info("{}: {}", AchievementsManager::kZombieTypeNames[static_cast<size_t>(type)],
                          run.zombiesHitCounter[static_cast<size_t>(type)]);
    }
}

}  // namespace game
