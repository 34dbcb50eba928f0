#pragma once
// LevelLink: the car's one doorway to the level around it (level controller, HUD hints, level audio).
// Every call the car and its gun make into the level goes through a hook here, which the level
// controller installs while it is the live one (tests install their own); an unset hook does nothing.
// The run state it reads and writes is the level controller's own statics.
#include <functional>

namespace game {

// LevelLink: static hooks from the car to the level controller, the level interface and the level audio.
class LevelLink {
public:
    // The level interface's hint texts the car animates during the tutorial.
    enum class Hint { Gas = 0, LeftTurn = 1, RightTurn = 2, Turbo = 3 };

    struct Hooks {
        std::function<void()> startTimer;
        std::function<void()> gameLost;
        std::function<void()> showNoFuelText;
        std::function<void()> showNoTurboText;
        std::function<void()> showTooSlowText;
        std::function<void()> hideTooSlowText;
        std::function<void(int)> updateBulletCounter;
        std::function<void()> continuePlay;
        std::function<void(Hint)> animateText;
        std::function<void(Hint)> stopTextAnimation;
        std::function<void()> playShotSound;
    };

    // Replaces every hook at once (an empty set cuts the car off from the level).
    static void Install(Hooks hooks);
    static void Reset();

    // The level controller's run state (LevelController::gameLost and ::obstacleWeightsCoef): `gameLost`
    // ends timer, controls, warnings and propulsion; `obstacleWeightsCoef` scales the masses of zombies
    // and obstacles.
    static bool GameLostFlag();
    static void SetGameLostFlag(bool lost);
    static float ObstacleWeightsCoef();
    static void SetObstacleWeightsCoef(float coef);

    static void StartTimer();
    static void GameLost();
    static void ShowNoFuelText();
    static void ShowNoTurboText();
    static void ShowTooSlowText();
    static void HideTooSlowText();
    static void UpdateBulletCounter(int bullets);
    static void ContinuePlay();
    static void AnimateText(Hint hint);
    static void StopTextAnimation(Hint hint);
    static void PlayShotSound();

private:
    static Hooks hooks;
};

}  // namespace game
