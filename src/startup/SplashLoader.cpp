/*
 * Runs the splash as a chain in which each step starts the next. Start sets the timing and fades
 * the text in; the end of that fade starts the fade-out, whose end hides the picture and starts
 * the HandOver routine. FadeText receives the next step as a member function pointer, so the chain
 * still runs, without fades, when the text is missing. HandOver leaves through the game root's
 * PlayGame or through the splash's own loader.
 */
#include "startup/SplashLoader.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/ui/RichText.h"
#include "engine/ui/kit/GraphicTweens.h"
#include "localization/LString.h"
#include "localization/TextManager.h"
#include "startup/GameController.h"
#include "startup/SceneController.h"
#include "startup/SceneLoader.h"
#include "state/GameDataManager.h"

namespace game {

void SplashLoader::Awake() {
    TextManager::InitLanguage();
    LogDeviceLocale();
}

void SplashLoader::LogDeviceLocale() {
    engine::PlatformBridge& bridge = engine::PlatformBridge::Get();
    std::string code = kFallbackLocale;
    if (!bridge.HasLocaleClass()) {
        engine::Log::Info("cls null");
    } else if (auto locale = bridge.DefaultLocale(); !locale) {
        engine::Log::Info("locale null");
    } else {
        code = locale->language + "_" + locale->country;
        engine::Log::Info("Android lang: {}", code);
    }
    // The code only goes to the log: the language comes from the text store's own choice.
}

void SplashLoader::Start() {
    // Read before the hand-over, which asks ShowTutorial whether the tutorial or the menu comes
    // next.
    GameDataManager::LoadTutorial();
    ApplyDeviceClass(engine::Application::systemMemorySize());
    ShowTagline();
    FadeText(1.0f, &SplashLoader::FadeTextOut);
}

void SplashLoader::ShowTagline() {
    engine::SceneObject* textObject = text.Get();
    engine::RichText* label = textObject ? textObject->GetComponent<engine::RichText>() : nullptr;
    // Without the key in the text resource the scene's own wording stays (the content check names the gap).
    std::string tagline = TextManager::GetText(LString::SPLASH_TEXT);
    if (label && !tagline.empty()) label->SetText(std::move(tagline));
}

void SplashLoader::ApplyDeviceClass(int systemMemoryMB) {
    // The limit itself counts as low memory: 3499 MB gives 30 frames per second, 3500 MB gives 60.
    const int fps = systemMemoryMB > kLowMemoryLimitMB ? kHighFrameRate : kLowFrameRate;
    engine::Application::SetTargetFrameRate(fps);
    // The driving model and every physics body run on this step for the whole program run.
    engine::Time::SetFixedDeltaTime(1.0f / static_cast<float>(fps));
    engine::Log::Info("Device memory {} MB: {} frames per second, physics step 1/{} s", systemMemoryMB, fps,
                      fps);
}

void SplashLoader::FadeText(float alpha, void (SplashLoader::*then)()) {
    engine::SceneObject* textObject = text.Get();
    engine::RichText* label = textObject ? textObject->GetComponent<engine::RichText>() : nullptr;
    if (!label) {
        // Without its text the splash still has to lead on to the game.
        engine::Log::Warning("SplashLoader: the splash text has no RichText; skipping its fade");
        (this->*then)();
        return;
    }
    // The callback runs after the fade, when this component may be gone, so it holds a Ref and
    // goes on only if that still yields a loader.
    engine::Ref<SplashLoader> self(this);
    engine::GraphicTweens::Fade(*label, alpha, kTextFadeSeconds).OnComplete([self, then] {
        if (SplashLoader* loader = self.Get()) (loader->*then)();
    });
}

void SplashLoader::FadeTextOut() { FadeText(0.0f, &SplashLoader::TextFadedOut); }

void SplashLoader::TextFadedOut() {
    if (engine::SceneObject* picture = splah.Get()) picture->SetActive(false);
    StartRoutine(HandOver());
}

engine::Routine SplashLoader::HandOver() {
    co_await engine::Wait::Seconds(kHandOverDelaySeconds);
    if (straightToPlay) {
        if (!GameController::I && bringRoot) bringRoot(gameObject().scene());
        if (GameController::I) {
            GameController::I->PlayGame();
            // PlayGame has already set sceneToLoad and requested a loading scene; going on would
            // overwrite that target.
            co_return;
        }
        engine::Log::Error("SplashLoader: no game root to play the next section; handing over as usual");
    }
    // Must be set before the loader starts, because SceneLoader::LoadScene copies it at once.
    SceneController::sceneToLoad = GameDataManager::ShowTutorial() ? kTutorialScene : kMenuScene;
    if (SceneLoader* loader = sceneLoader.Get()) {
        loader->LoadScene();
    } else {
        engine::Log::Error("SplashLoader: no SceneLoader in the splash scene; \"{}\" is not loaded",
                           SceneController::sceneToLoad);
    }
}

}  // namespace game
