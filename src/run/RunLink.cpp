/*
 * Forwards calls between the live run and its surroundings through static hook sets and one
 * reference to the live RunState. A level installs its hooks and joins its state; callers need not
 * check for a run, because an unset hook or a missing state becomes a no-op or a default.
 */
#include "run/RunLink.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "run/RunState.h"

namespace game {

RunLink::Hooks RunLink::hooks;
RunLink::HintHooks RunLink::hintHooks;
engine::Ref<RunState> RunLink::live;

namespace {

template <typename F, typename... Args>
void CallIfSet(const F& hook, Args... args) {
    if (hook) hook(args...);
}

template <typename R, typename F>
R AskIfSet(const F& hook) {
    // R{} is the "none" answer: a null pointer or an empty Ref.
    return hook ? hook() : R{};
}

}  // namespace

void RunLink::Install(Hooks newHooks) { hooks = std::move(newHooks); }
// Replaces the whole set, so no single hook of the former owner survives. The hint hooks,
// carSource and the live state are separate and stay.
void RunLink::Reset() { hooks = Hooks{}; }
void RunLink::InstallHints(HintHooks newHooks) { hintHooks = std::move(newHooks); }
void RunLink::ResetHints() { hintHooks = HintHooks{}; }

RunState* RunLink::State() { return live.Get(); }

const RunState& RunLink::Current() {
    // Static, so the reference handed out stays valid after the call; const, so nobody can alter
    // the defaults.
    static const RunState noRun;
    return live ? *live : noRun;
}

void RunLink::Join(RunState& state) { live = state; }

void RunLink::Leave(RunState& state) {
    // Leaves only if this state is still the live one. When a new run has joined before the old
    // one leaves, the new one stays live.
    if (live.Get() == &state) live.Reset();
}

bool RunLink::GameLostFlag() { return live && live->gameLost; }

void RunLink::SetGameLostFlag(bool lost) {
    if (live) live->gameLost = lost;
}

void RunLink::AddZombieCoins(int coins) {
    // Coins that arrive after gameLost is set are dropped, not kept for later.
    if (live && !live->gameLost) live->zombieCoins += coins;
}

float RunLink::ObstacleWeightsCoef() { return live ? live->obstacleWeightsCoef : RunState::kBaseWeightsCoef; }

void RunLink::SetObstacleWeightsCoef(float coef) {
    if (live) live->obstacleWeightsCoef = coef;
}

engine::Ref<engine::SceneObject> RunLink::NewCar() {
    // Asks carSource rather than hooks.car: this one makes a car, while Car() returns the run's
    // existing one.
    return AskIfSet<engine::Ref<engine::SceneObject>>(carSource);
}
engine::Ref<engine::SceneObject> RunLink::Car() {
    return AskIfSet<engine::Ref<engine::SceneObject>>(hooks.car);
}
const LevelData* RunLink::CurrentLevelData() { return AskIfSet<const LevelData*>(hooks.levelData); }

void RunLink::StartTimer() { CallIfSet(hooks.startTimer); }
void RunLink::GameLost() { CallIfSet(hooks.gameLost); }
void RunLink::SectionFinished() { CallIfSet(hooks.sectionFinished); }
void RunLink::BreakWheel() { CallIfSet(hooks.breakWheel); }
void RunLink::ShowNoFuelText() { CallIfSet(hooks.showNoFuelText); }
void RunLink::ShowNoTurboText() { CallIfSet(hooks.showNoTurboText); }
void RunLink::ShowTooSlowText() { CallIfSet(hooks.showTooSlowText); }
void RunLink::HideTooSlowText() { CallIfSet(hooks.hideTooSlowText); }
void RunLink::UpdateBulletCounter(int bullets) { CallIfSet(hooks.updateBulletCounter, bullets); }
void RunLink::ContinuePlay() { CallIfSet(hooks.continuePlay); }
void RunLink::ZombieHit(int type) { CallIfSet(hooks.zombieHit, type); }
void RunLink::PlayShotSound() { CallIfSet(hooks.playShotSound); }
void RunLink::PlayZombieRoarSound() { CallIfSet(hooks.playZombieRoarSound); }
void RunLink::PlayZombieSplatSound() { CallIfSet(hooks.playZombieSplatSound); }
void RunLink::AnimateText(Hint hint) { CallIfSet(hintHooks.animateText, hint); }
void RunLink::StopTextAnimation(Hint hint) { CallIfSet(hintHooks.stopTextAnimation, hint); }

}  // namespace game
