#pragma once
// SceneLoader: the loading sequence of a loading scene (and of the splash). It loads
// SceneController::sceneToLoad in the background while the progress bar fills, fades a full-screen
// overlay in and out around it on real time, and then lets the target replace the loading scene
// (Single) or unloads the loading scene beside it (Additive).
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"

namespace engine {
class Image;
class RichText;
}  // namespace engine

namespace game {

// SceneLoader: background load of the next scene with progress bar and overlay fades.
class SceneLoader : public engine::Behaviour {
public:
    // Background loading priority as the content sets it; the numbers are those of the content files.
    enum class LoadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };
    // A Single load whose activation is held back reports this progress when it is built, and waits.
    static constexpr float kHeldBackProgress = 0.9f;

    // Starts by itself when the scene starts; the splash turns it off and starts it itself.
    bool loadOnStart = true;
    // Decoration of the loading screen; the loader leaves both alone.
    engine::Ref<engine::Image> loadingIcon;
    engine::Ref<engine::RichText> loadingText;
    // Filled image, 0–1.
    engine::Ref<engine::Image> progressBar;
    // Full-screen image whose opacity is faded; shown when the sequence starts.
    engine::Ref<engine::Image> fadeOverlay;
    // Seconds the full bar stays on screen.
    float waitOnLoadEnd = 0.25f;
    // Seconds of each overlay fade (real time).
    float fadeDuration = 0.25f;
    engine::LoadSceneMode loadMode = engine::LoadSceneMode::Single;
    // The engine builds a background load one step per frame whatever this says; kept for the content.
    LoadPriority loadThreadPriority = LoadPriority::Normal;
    // The loading scene's listener, switched off in Additive mode once the target is loaded. The engine's
    // mixer hears everything and has no listener component, so this is whatever behaviour stands for it.
    engine::Ref<engine::Behaviour> listener;
    // The background load of the target; null until it starts, and when the scene manager refused it.
    std::shared_ptr<engine::AsyncOperation> operation;
    engine::Scene* currentScene = nullptr;  // not owning: the loading scene, which outlives its loader
    // Copy of SceneController::sceneToLoad taken when the sequence starts.
    std::string sceneToLoad;

    void Start() override;
    // Starts the loading sequence for SceneController::sceneToLoad.
    void LoadScene();

private:
    engine::Routine LoadAsyncScene(std::string name);
    bool LoadDone() const;
    void SetProgress(float fill);
    // Tweens the overlay's opacity over fadeDuration seconds of real time.
    void FadeOverlay(float alpha);
};

}  // namespace game
