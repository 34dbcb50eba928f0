#include "scenes/SplashScene.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "scenes/LoadingScene.h"
#include "scenes/PersistentRoot.h"
#include "startup/SceneLoader.h"
#include "startup/SplashLoader.h"

namespace game {
namespace {

constexpr const char* kPictureTiles = "startup/splash";
constexpr const char* kLogoPlateSprite = "startup/logo_plate";

constexpr engine::Color kLetteringColour = engine::Color::FromHex(0xfff1d6);
constexpr engine::Color kLetteringEdge = engine::Color::FromHex(0x2a0f06);
constexpr engine::Color kRallyColour = engine::Color::FromHex(0xffb347);
constexpr engine::Color kSplashTextColour = engine::Color::FromHex(0xfff1d6);

// Sizes in canvas units (reference 1920 × 1080); places as points of the parent, 0–1 from its bottom
// left. The logo fills the dark sky above the hills (250 units above the middle); the splash text sits
// under it, clear of the sun and of the figures on the skyline.
constexpr engine::Vec2 kLogoSize{1100.0f, 420.0f};
constexpr engine::Vec2 kLogoAnchor{0.5f, 0.7315f};
// Lettering on the plate, as points of the plate (which is 1100 × 420): the name in its upper part, the
// smaller RALLY under it, both above the fangs that hang from the plate's lower edge.
constexpr engine::Vec2 kTitleSize{980.0f, 140.0f};
constexpr engine::Vec2 kTitleAnchor{0.509f, 0.714f};
constexpr float kTitlePointSize = 132.0f;
constexpr engine::Vec2 kRallySize{600.0f, 80.0f};
constexpr engine::Vec2 kRallyAnchor{0.509f, 0.44f};
constexpr float kRallyPointSize = 70.0f;
constexpr engine::Vec2 kSplashTextSize{1500.0f, 90.0f};
constexpr engine::Vec2 kSplashTextAnchor{0.5f, 0.4815f};
constexpr float kSplashTextPointSize = 56.0f;

struct Parts {
    engine::Ref<engine::SceneObject> canvas;
    engine::Ref<SceneLoader> loader;
    engine::Ref<engine::SceneObject> picture;
    engine::Ref<engine::SceneObject> text;
};

engine::RichText& Lettering(engine::RectTransform& rect, const char* text, float pointSize,
                            engine::Color colour) {
    engine::RichText& label = LoadingScene::AddLabel(rect, text, pointSize, colour);
    label.bold = true;
    label.effect = engine::RichText::Effect::Outline;
    label.effectColor = kLetteringEdge;
    label.effectDistance = 4.0f;
    return label;
}

}  // namespace

void SplashScene::Register() { engine::SceneManager::RegisterBuilder(kSceneName, &SplashScene::Build); }

void SplashScene::Build(engine::SceneBuild& build) {
    auto parts = std::make_shared<Parts>();
    build.Step([](engine::Scene& scene) { PersistentRoot::Build(scene); });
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

        engine::RectTransform& logo =
            LoadingScene::AddRect(picture.transform(), "Logo", kLogoSize, kLogoAnchor);
        engine::Image& plate = LoadingScene::AddImage(logo, kLogoPlateSprite);
        plate.preserveAspect = true;
        Lettering(LoadingScene::AddRect(logo.transform(), "Title", kTitleSize, kTitleAnchor), "DUSTFANG",
                  kTitlePointSize, kLetteringColour);
        Lettering(LoadingScene::AddRect(logo.transform(), "Rally", kRallySize, kRallyAnchor), "RALLY",
                  kRallyPointSize, kRallyColour);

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
