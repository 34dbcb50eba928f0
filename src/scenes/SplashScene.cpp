#include "scenes/SplashScene.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "scenes/LoadingScene.h"
#include "startup/SceneLoader.h"
#include "startup/SplashLoader.h"

namespace game {
namespace {

constexpr const char* kPictureTiles = "startup/splash";
// The interface set's lettering "Dustfang Rally".
constexpr const char* kLogoSprite = "ui/logo";

constexpr engine::Color kSplashTextColour = engine::Color::FromHex(0xfff1d6);

// Sizes in canvas units (reference 1920 × 1080); places as points of the screen, 0–1 from the bottom
// left. The logo fills the dark sky above the hills (265 units above the middle); the splash text sits
// under it, clear of the sun and of the figures on the skyline.
constexpr engine::Vec2 kLogoSize{1150.0f, 460.0f};
constexpr engine::Vec2 kLogoAnchor{0.5f, 0.745f};
constexpr engine::Vec2 kSplashTextSize{1500.0f, 90.0f};
constexpr engine::Vec2 kSplashTextAnchor{0.5f, 0.4815f};
constexpr float kSplashTextPointSize = 56.0f;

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
        engine::RectTransform& picture = LoadingScene::AddStretched(canvas, "Splash");
        LoadingScene::AddTiledPicture(picture, kPictureTiles, LoadingScene::kTileColumns,
                                      LoadingScene::kTileRows, LoadingScene::kTileOverlap);
        parts->picture = picture.gameObject();

        engine::Image& logo = LoadingScene::AddImage(
            LoadingScene::AddRect(picture.transform(), "Logo", kLogoSize, kLogoAnchor), kLogoSprite);
        logo.preserveAspect = true;

        engine::RectTransform& textRect =
            LoadingScene::AddRect(canvas, "SplashText", kSplashTextSize, kSplashTextAnchor);
        engine::RichText& text = LoadingScene::AddLabel(textRect, kSplashText, kSplashTextPointSize,
                                                        kSplashTextColour.WithAlpha(0.0f));
        text.bold = true;
        parts->text = textRect.gameObject();
    });
    build.Step([parts](engine::Scene& scene) {
        // Starts clear: the loading screen is already showing when the splash picture goes, so the load
        // begins without a cut to black and ends with the fade out.
        LoadingScene::AddFadeOverlay(parts->canvas->transform(), *parts->loader, 0.0f);

        SplashLoader& splash = scene.CreateObject("SplashLoader").AddComponent<SplashLoader>();
        splash.sceneLoader = parts->loader;
        splash.splah = parts->picture;
        splash.text = parts->text;
    });
}

}  // namespace game
