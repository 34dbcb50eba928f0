#pragma once
// SplashLoader: the start of the game in the splash scene. On creation it chooses the language and logs
// the device locale; on start it reads the tutorial flag, fixes frame rate and physics step for the
// device, fades the splash text (the tagline in the player's language) in and out over the splash
// picture and then hands over to the tutorial level (first start) or the menu through the splash's own
// SceneLoader. A run driven by the autopilot (the demo drive) skips the menu: the splash plays the next
// section of the stored progress, as the menu's Play button would.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

class SceneLoader;

// SplashLoader: language, device class and the hand-over from the splash to the first real scene.
class SplashLoader : public engine::Behaviour {
public:
    // Devices reporting more system memory than this (MB) run at 60 frames per second, others at 30.
    static constexpr int kLowMemoryLimitMB = 3499;
    static constexpr int kHighFrameRate = 60;
    static constexpr int kLowFrameRate = 30;
    // Seconds of each splash text fade, and of game time between the fade-out and the hand-over.
    static constexpr float kTextFadeSeconds = 2.0f;
    static constexpr float kHandOverDelaySeconds = 1.0f;
    // The locale code logged when the platform cannot tell one.
    static constexpr const char* kFallbackLocale = "en_GB";
    static constexpr const char* kTutorialScene = "lvl_tutorial";
    static constexpr const char* kMenuScene = "menu";

    // Set by the program for the autopilot's runs: the hand-over plays the next section (the tutorial on a
    // first start) through the game root instead of opening the menu, which has nothing to drive.
    static inline bool straightToPlay = false;
    // Builds the persistent game root into a scene (the scene builder gives it). The root comes with the
    // first real scene, after the splash has cleared a pending tutorial's store; playing straight on, the
    // splash brings it itself at the hand-over, since the root knows the next section.
    std::function<void(engine::Scene&)> bringRoot;

    // The splash scene's loader (its loadOnStart is off).
    engine::Ref<SceneLoader> sceneLoader;
    // The splash picture, hidden once the splash text has faded out.
    engine::Ref<engine::SceneObject> splah;
    // The object with the splash text (a RichText) that fades in and out.
    engine::Ref<engine::SceneObject> text;

    void Awake() override;
    void Start() override;

    // "Android lang: " + language_country, or "cls null" / "locale null" when the platform has no locale
    // class or no default locale; the code is then the fallback.
    static void LogDeviceLocale();
    // 60 fps and a 1/60 s fixed step above the memory limit, 30 and 1/30 s otherwise.
    static void ApplyDeviceClass(int systemMemoryMB);

private:
    // The splash text in the language the creation step chose.
    void ShowTagline();
    void FadeText(float alpha, void (SplashLoader::*then)());
    void FadeTextOut();
    void TextFadedOut();
    engine::Routine HandOver();
};

}  // namespace game
