#include "scenes/SplashScene.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CoverFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/kit/UiKit.h"
#include "scenes/LoadingScene.h"
#include "scenes/PersistentRoot.h"
#include "startup/SceneLoader.h"
#include "startup/SplashLoader.h"

namespace game {
namespace {

using engine::UiKit;

constexpr const char* kPictureTiles = "startup/splash";
// The interface set's lettering "Dustfang Rally".
constexpr const char* kLogoSprite = "ui/logo";

// The leaping car, a little right of the picture's middle: a portrait window's crop keeps it whole.
constexpr engine::Vec2 kPictureFocus{0.55f, 0.5f};

constexpr engine::Color kSplashTextColour = engine::Color::FromHex(0xfff1d6);

// Places as shares of the screen, 0–1 from the bottom left. The logo fills the dark sky above the hills:
// it keeps its shape inside a band that on 16:9 gives it 1150 × 460 canvas units, 265 units above the
// middle, and shrinks with a narrow or a wide window rather than leaving it or meeting the splash text.
// The splash text sits under it, clear of the sun and of the figures on the skyline.
constexpr engine::Place kLogo{.anchor = {0.15f, 0.532f}, .anchorMax = engine::Vec2{0.85f, 0.958f}};
// The splash text spans at most this share of the screen's width and shrinks to fit down to the
// smaller size (German and Russian taglines are half as long again as the English one). It starts
// clear; the splash fades it in.
constexpr float kSplashTextWidthShare = 0.92f;
constexpr float kSplashTextY = 0.4815f;
constexpr engine::Place kSplashTextPlace{
    .size = {0.0f, 90.0f},
    .anchor = {0.5f - kSplashTextWidthShare / 2.0f, kSplashTextY},
    .anchorMax = engine::Vec2{0.5f + kSplashTextWidthShare / 2.0f, kSplashTextY}};
constexpr engine::LabelStyle kSplashTextStyle{.pointSize = 56.0f,
                                              .color = kSplashTextColour.WithAlpha(0.0f),
                                              .minPointSize = 34.0f,
                                              .effectDistance = 2.0f};

struct Parts {
    engine::Ref<engine::SceneObject> canvas;
    engine::Ref<SceneLoader> loader;
    engine::Ref<engine::SceneObject> picture;
    engine::Ref<engine::SceneObject> text;
};

}  // namespace

void SplashScene::Register() { engine::SceneManager::RegisterBuilder(kSceneName, &SplashScene::Build); }

void SplashScene::Build(engine::SceneBuild& build) {
    auto parts = std::make_shared<Parts>();
    // No game root here: the splash clears the store of a first start before the root's start-up
    // (in the first real scene) loads it and writes the fresh upgrade arrays.
    build.Step([parts](engine::Scene& scene) {
        parts->canvas = LoadingScene::AddCameraAndCanvas(scene);
        // Under the picture: what shows for the second between the splash and the load.
        SceneLoader& loader = LoadingScene::AddLoadingScreen(scene, parts->canvas->transform());
        loader.loadOnStart = false;
        parts->loader = loader;
    });
    build.Step([parts](engine::Scene&) {
        engine::Transform& canvas = parts->canvas->transform();
        // The splash: the picture cropped to the screen's shape, and the logo placed on the screen
        // rather than on the picture, so that no crop cuts into it.
        engine::RectTransform& splash = UiKit::AddStretched(canvas, "Splash");
        LoadingScene::AddCoverPicture(splash.transform(), "SplashPicture", kPictureTiles)
            .gameObject()
            .GetComponent<engine::CoverFitter>()
            ->focus = kPictureFocus;
        parts->picture = splash.gameObject();

        UiKit::AddPicture(splash.transform(), "Logo", kLogoSprite, kLogo);

        engine::RichText& text =
            UiKit::AddText(canvas, "SplashText", kSplashTextPlace, kSplashTextStyle, kSplashText);
        parts->text = text.gameObject();
    });
    build.Step([parts](engine::Scene& scene) {
        // Starts clear: the loading screen is already showing when the splash picture goes, so the load
        // begins without a cut to black and ends with the fade out.
        LoadingScene::AddFadeOverlay(parts->canvas->transform(), *parts->loader, 0.0f);

        SplashLoader& splash = scene.CreateObject("SplashLoader").AddComponent<SplashLoader>();
        splash.sceneLoader = parts->loader;
        splash.splah = parts->picture;
        splash.text = parts->text;
        splash.bringRoot = [](engine::Scene& s) { PersistentRoot::Build(s); };
    });
}

}  // namespace game
