#include "vehicle/LevelLink.h"

#include <utility>

namespace game {

LevelLink::Hooks LevelLink::hooks;
bool LevelLink::gameLost = false;
float LevelLink::obstacleWeightsCoef = 1.0f;

namespace {

template <typename F, typename... Args>
void CallIfSet(const F& hook, Args... args) {
    if (hook) hook(args...);
}

}  // namespace

void LevelLink::Install(Hooks newHooks) { hooks = std::move(newHooks); }
void LevelLink::Reset() {
    hooks = Hooks{};
    gameLost = false;
    obstacleWeightsCoef = 1.0f;
}

bool LevelLink::GameLostFlag() { return gameLost; }
void LevelLink::SetGameLostFlag(bool lost) { gameLost = lost; }
float LevelLink::ObstacleWeightsCoef() { return obstacleWeightsCoef; }
void LevelLink::SetObstacleWeightsCoef(float coef) { obstacleWeightsCoef = coef; }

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
