#include "startup/SceneLoader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/kit/GraphicTweens.h"
#include "startup/SceneController.h"

namespace game {
namespace {

// Equal within what a float can tell apart at that size: progress values come out of a division.
bool Approximately(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.0f * 1.1920929e-7f);
    return std::fabs(a - b) < tolerance;
}

}  // namespace

void SceneLoader::Start() {
    if (loadOnStart) LoadScene();
}

void SceneLoader::LoadScene() {
    // A slow-motion moment or the pause menu may have left the clock slowed or stopped.
    engine::Time::SetTimeScale(1.0f);
    SetProgress(0.0f);
    sceneToLoad = SceneController::sceneToLoad;
    if (fadeOverlay) fadeOverlay->gameObject().SetActive(true);
    currentScene = &engine::SceneManager::activeScene();
    StartRoutine(LoadAsyncScene(sceneToLoad));
}

engine::Routine SceneLoader::LoadAsyncScene(std::string name) {
    SetProgress(0.0f);
    co_await engine::Wait::NextFrame();

    // The fade runs beside the load: the screen clears while the target is being built.
    FadeOverlay(0.0f);

    operation = engine::SceneManager::LoadSceneAsync(name, loadMode);
    if (!operation) {
        // The scene manager has said why; the loading screen stays up rather than leaving the player
        // in a half-torn-down scene.
        engine::Log::Warning("SceneLoader: \"{}\" could not be loaded; staying on the loading screen", name);
        co_return;
    }
    // Activated only once the bar and the fade are done; until then the build waits at 0.9.
    if (loadMode == engine::LoadSceneMode::Single) operation->allowSceneActivation = false;
    float lastProgress = 0.0f;

    while (!LoadDone()) {
        co_await engine::Wait::NextFrame();
        const float progress = operation->progress();
        if (!Approximately(progress, lastProgress)) {
            SetProgress(progress);
            lastProgress = progress;
        }
    }

    if (loadMode == engine::LoadSceneMode::Additive && listener) listener->SetEnabled(false);
    SetProgress(1.0f);
    co_await engine::Wait::Seconds(waitOnLoadEnd);

    FadeOverlay(1.0f);
    co_await engine::Wait::Seconds(fadeDuration);

    if (loadMode == engine::LoadSceneMode::Additive) {
        if (currentScene) engine::SceneManager::UnloadSceneAsync(currentScene->name());
    } else {
        operation->allowSceneActivation = true;
    }
}

bool SceneLoader::LoadDone() const {
    if (loadMode == engine::LoadSceneMode::Additive) return operation->isDone();
    return operation->progress() >= kHeldBackProgress;
}

void SceneLoader::SetProgress(float fill) {
    if (progressBar) progressBar->SetFillAmount(fill);
}

void SceneLoader::FadeOverlay(float alpha) {
    engine::Image* overlay = fadeOverlay.Get();
    if (!overlay) return;
    // A fade still running (a zero wait in the content) gives way to the new one.
    engine::TweenManager::Get().Kill(engine::TweenId(*overlay));
    engine::GraphicTweens::Fade(*overlay, alpha, fadeDuration).SetUpdate(true);
}

}  // namespace game
