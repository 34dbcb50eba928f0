#pragma once
// RunLink: the one doorway between the live run and what stands around the level code: the car and its
// gun, the hazards, the camera and the finish line below it, the run report and the autopilot above it.
//
// The run's figures are the live RunState (State(); null outside a run). Every call into the level goes
// through a hook, and each set of hooks has one owner that installs it while it is the live one: the level
// controller the run's calls, the tutorial's hints the hint calls, the car loader the car source (tests
// install their own). An unset hook does nothing and a hook that asks for something answers none.
#include <functional>

#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class LevelData;
class RunState;

// RunLink: static hooks and the live run state of a level scene.
class RunLink {
public:
    // The level interface's hint texts the car animates during the tutorial.
    enum class Hint { Gas = 0, LeftTurn = 1, RightTurn = 2, Turbo = 3 };

    // The run's calls, answered by the live level controller (and through it the interface and the
    // level audio).
    struct Hooks {
        std::function<void()> startTimer;
        std::function<void()> gameLost;
        std::function<void()> sectionFinished;
        std::function<void()> breakWheel;
        std::function<void()> showNoFuelText;
        std::function<void()> showNoTurboText;
        std::function<void()> showTooSlowText;
        std::function<void()> hideTooSlowText;
        std::function<void(int)> updateBulletCounter;
        std::function<void()> continuePlay;
        std::function<void(int)> zombieHit;
        std::function<void()> playShotSound;
        std::function<void()> playZombieRoarSound;
        std::function<void()> playZombieSplatSound;
        // The run's car (its root object, where its CarController is), and the level's record.
        std::function<engine::Ref<engine::SceneObject>()> car;
        std::function<const LevelData*()> levelData;
    };

    // The tutorial's hint calls, answered by the live tutorial hints.
    struct HintHooks {
        std::function<void(Hint)> animateText;
        std::function<void(Hint)> stopTextAnimation;
    };

    // Where the level set-up gets the run's car when the scene has no car loader (tools and tests give
    // their own here); the car loader fills it as well while it is alive. It creates the car object in the
    // active scene; unset, or a null result: no car.
    static inline std::function<engine::Ref<engine::SceneObject>()> carSource;

    // Replaces every hook of the set at once (an empty set cuts the callers off from the level).
    static void Install(Hooks hooks);
    static void Reset();
    static void InstallHints(HintHooks hooks);
    static void ResetHints();

    // The live run, or null.
    static RunState* State();
    // The live run's figures, or a run's defaults while none is live.
    static const RunState& Current();
    // The live level controller joins its run state (tests their own); it stays the live one until it
    // leaves or is destroyed.
    static void Join(RunState& state);
    static void Leave(RunState& state);

    // The live run's switch and mass factor; without a run the car drives and masses stay as they are.
    static bool GameLostFlag();
    static void SetGameLostFlag(bool lost);
    // A zombie's coins go to the live run while it is going; once it has ended its figures are frozen.
    static void AddZombieCoins(int coins);
    static float ObstacleWeightsCoef();
    static void SetObstacleWeightsCoef(float coef);

    static engine::Ref<engine::SceneObject> NewCar();
    static engine::Ref<engine::SceneObject> Car();
    static const LevelData* CurrentLevelData();  // not owning: a record that outlives the scene

    static void StartTimer();
    static void GameLost();
    static void SectionFinished();
    static void BreakWheel();
    static void ShowNoFuelText();
    static void ShowNoTurboText();
    static void ShowTooSlowText();
    static void HideTooSlowText();
    static void UpdateBulletCounter(int bullets);
    static void ContinuePlay();
    static void ZombieHit(int type);
    static void PlayShotSound();
    static void PlayZombieRoarSound();
    static void PlayZombieSplatSound();
    static void AnimateText(Hint hint);
    static void StopTextAnimation(Hint hint);

private:
    static Hooks hooks;
    static HintHooks hintHooks;
    static engine::Ref<RunState> live;
};

}  // namespace game
