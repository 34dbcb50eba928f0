/*
 * Forwards the car's calls to whatever hooks are installed, and reads and writes the run state
 * directly in LevelController's statics. The two are independent: swapping or clearing the hooks
 * leaves the run state as it was.
 */
#include "vehicle/LevelLink.h"

#include <utility>

#include "level/LevelController.h"

namespace game {

LevelLink::Hooks LevelLink::hooks;

namespace {

// Calling an empty std::function throws std::bad_function_call, so this check is what lets the car
// run with some or all hooks unset.
template <typename F, typename... Args>
void CallIfSet(const F& hook, Args... args) {
    if (hook) hook(args...);
}

}  // namespace

// The whole set is replaced, not merged: a hook left empty in the new set is unset afterwards,
// even if it was installed before.
void LevelLink::Install(Hooks newHooks) { hooks = std::move(newHooks); }
void LevelLink::Reset() { hooks = Hooks{}; }

// The run state is the level controller's own: one switch for timer, controls, warnings and the car.
bool LevelLink::GameLostFlag() { return LevelController::gameLost; }
void LevelLink::SetGameLostFlag(bool lost) { LevelController::gameLost = lost; }
float LevelLink::ObstacleWeightsCoef() { return LevelController::obstacleWeightsCoef; }
void LevelLink::SetObstacleWeightsCoef(float coef) { LevelController::obstacleWeightsCoef = coef; }

void LevelLink::StartTimer() { CallIfSet(hooks.startTimer); }
void LevelLink::GameLost() { CallIfSet(hooks.gameLost); }
void LevelLink::ShowNoFuelText() { CallIfSet(hooks.showNoFuelText); }
void LevelLink::ShowNoTurboText() { CallIfSet(hooks.showNoTurboText); }
void LevelLink::ShowTooSlowText() { CallIfSet(hooks.showTooSlowText); }
void LevelLink::HideTooSlowText() { CallIfSet(hooks.hideTooSlowText); }
void LevelLink::UpdateBulletCounter(int bullets) { CallIfSet(hooks.updateBulletCounter, bullets); }
void LevelLink::ContinuePlay() { CallIfSet(hooks.continuePlay); }
void LevelLink::AnimateText(Hint hint) { CallIfSet(hooks.animateText, hint); }
void LevelLink::StopTextAnimation(Hint hint) { CallIfSet(hooks.stopTextAnimation, hint); }
void LevelLink::PlayShotSound() { CallIfSet(hooks.playShotSound); }

}  // namespace game
