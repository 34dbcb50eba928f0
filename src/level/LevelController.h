#pragma once
// LevelController: runs one level section from set-up to its end. It builds the scene around the chosen
// car, keeps the run's figures (its RunState: distance, average speed, zombies hit, zombie coins), ends
// the run at the finish line or when the car is stuck for good, then records best results, statistics,
// the attempt counter and progress and hands over to the result screen. It also owns the one-time
// more-fuel offer.
//
// Awake registers the first controller as I, publishes its run state and connects the car, the hazards,
// the finish line and the camera to it through RunLink, and runs Init. Init sets up the objects it is given,
// so the scene builder creates the camera, background, interface, audio, texts and car loader before the
// controller (objects wake in creation order), and sets the controller's references before its object wakes.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "menu/Utilities.h"
#include "run/RunState.h"

namespace engine {
class SceneObject;
class Transform;
class ParticleSystem;
}  // namespace engine

namespace game {

class CarController;
class CameraFollow;
class LevelUIController;
class LevelMusicController;
class Parallax;
class LevelTextController;
class LevelData;
class MoreFuelWindow;

// LevelController: the single live controller of a level scene.
class LevelController : public engine::Behaviour {
public:
    // Metres above the start marker at which the car is set down.
    static constexpr float kCarDropHeight = 0.1f;
    // km/h per (world unit per second) as the run's figures use it: metres over whole seconds × 2.5.
    static constexpr float kSpeedFactor = 2.5f;
    static constexpr const char* kPrevDistanceKey = "prevDistance";
    // Degrees off level past which a stopped car lies on its side or roof: no climb of the levels is
    // half as steep.
    static constexpr float kFlippedTilt = 80.0f;

    // The live instance; the first controller created registers itself while none is alive.
    static engine::Ref<LevelController> I;

    // --- Scene references, set by the scene builder before Awake ---
    engine::Ref<CameraFollow> camerafollow;
    engine::Ref<LevelUIController> levelUIController;
    engine::Ref<LevelMusicController> levelMusicController;
    engine::Ref<Parallax> parallax;
    engine::Ref<LevelTextController> levelTextController;
    engine::Ref<engine::SceneObject> startPosition;  // marker objects; their x is used
    engine::Ref<engine::SceneObject> finishPosition;
    const LevelData* levelData = nullptr;  // not owning: a design-time record that outlives the scene
    std::vector<engine::Ref<engine::ParticleSystem>> snowEmitters;
    engine::Ref<MoreFuelWindow> MoreFuelwindow;

    // --- Run fields ---
    engine::Ref<CarController> carController;
    std::string numberOfAttemptsKEY = RunState::kNumberOfAttemptsKey;
    // The next stop of the car opens the more-fuel offer instead of ending the run.
    bool secondChance = true;
    // The run's shared figures (distance, average speed, zombies hit, the time driven, the outcome, …),
    // published through RunLink while this is the live controller.
    RunState run;

    void Awake() override;
    void OnDestroy() override;

    // Set-up of the scene around the car; Awake runs it.
    void Init();

    // The car's first gas press (and its first after a refuel). Only the first call starts the count;
    // later calls leave the running count and `time` alone, so `time` stays the run's whole seconds.
    void StartTimer();
    bool TimerRunning() const;

    // One zombie of kind `type` (0–3) was hit; ignored once the run has ended.
    void ZombieHit(int type);
    // Forwards the gun's bullet count to the HUD.
    void UpdateBulletCounter(int bullets);

    // Warnings raised by the car, forwarded to the HUD.
    void ShowNoFuelText();
    void ShowNoTurboText();
    void ShowTooSlowText();
    void HideTooSlowText();

    // The car's body reached the finish line: the run ends as won.
    void SectionFinished();
    // The car is stuck for good: the first call opens the more-fuel offer, later ones end the run as lost.
    void GameLost();

    // More-fuel window: accept asks for a rewarded video whose success refuels; cancel ends the run. Each
    // does nothing once the run has ended.
    void FuelContinue();
    void CallRefilFuel();
    void FuelCancel();

    int GetNumberOfLevelAttempts() const;
    void IncrementNumberOfLevelAttempts();
    void ClearNumberOfLevelAttempts();

    void SetBestResultData();
    void SetAchievements();
    void SetResultEvent(float runDistance);
    void SetSectionFinishedEvent();
    void SetMilestoneResultEvent();
    void SetTutorialEvent();
    // Debug: each kind's count as "{kind}: {count}".
    void PrintResult() const;

    // Distance and average speed of the run; `won` measures the whole section.
    void MeasureRun(bool won);
    // Average speed in km/h of `metres` over `seconds`; 0 for a run shorter than one second.
    static float AverageSpeed(float metres, float seconds);
    // The car body's x in the world (the car's own x without a body; 0 without a car), metres.
    float CarPositionX() const;
    bool MoreFuelWindowShowing() const;
    // The more-fuel offer is up over a run still going; once the run has ended (won or lost) every call
    // that would reopen or refuel it is ignored.
    bool OfferOpen() const;

private:
    void ConnectLevelHooks();
    void DisconnectLevelHooks();
    void SetUpCar();
    void SetGameLostFlag(bool lost);
    // Sets the switch and the outcome and closes the more-fuel offer.
    void EndRun(RunState::Outcome outcome);
    // The level audio the hazards' sounds go to: the scene's, else the live one.
    LevelMusicController* LevelAudio() const;  // not owning
    // Steps 5 to 8 of a won section: the stored level, section, car and attempts, and the level-up flag.
    void StoreSectionProgress();
    void ShowSectionFinishedRS();
    // Why the car stopped for good, read from the car at the end of a lost run.
    RunState::EndCause StopCause() const;
    engine::Routine TimerRoutine();
    float StartX() const;
    float FinishX() const;

    engine::RoutineHandle timerHandle;
    bool timerStarted = false;
};

}  // namespace game
