#include "scenes/LoadingScene.h"

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera2D.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CoverFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/kit/UiKit.h"
#include "scenes/PersistentRoot.h"
#include "startup/SceneController.h"
#include "startup/SceneLoader.h"

namespace game {
namespace {

using engine::UiKit;

constexpr const char* kBackgroundTiles = "startup/loading_background";
// The interface set's tyre and bar; the fill is drawn over the frame's whole rectangle (its art keeps
// clear of the frame's border).
constexpr const char* kIconSprite = "ui/loading_icon";
constexpr const char* kBarFrameSprite = "ui/progress_frame";
constexpr const char* kBarFillSprite = "ui/progress_fill";

// Night blue behind the background picture, seen only where the picture leaves the screen uncovered.
constexpr engine::Color kClearColour = engine::Color::FromHex(0x090b16);
constexpr engine::Color kTextColour = engine::Color::FromHex(0xf3e6cc);

// Sizes in canvas units (reference 1920 × 1080); places as points of the screen, 0–1 from the bottom
// left: the icon 180 units above the middle (its corners clear the text while it turns), the text just
// under it, the bar 150 units below the middle.
constexpr engine::Vec2 kIconSize{200.0f, 200.0f};
constexpr engine::Vec2 kIconAnchor{0.5f, 0.665f};
// The tyre rolls on while the scene loads: one clockwise turn per this many seconds of real time.
constexpr float kIconTurnSeconds = 1.5f;
constexpr engine::Vec2 kTextSize{900.0f, 100.0f};
constexpr engine::Vec2 kTextAnchor{0.5f, 0.4815f};
constexpr engine::LabelStyle kTextStyle{
    .pointSize = 64.0f, .color = kTextColour, .fit = engine::LabelStyle::Fit::Fixed, .effectDistance = 2.0f};
constexpr engine::Vec2 kBarSize{1000.0f, 78.0f};
constexpr engine::Vec2 kBarAnchor{0.5f, 0.3611f};

// What one step of the build hands to the next.
struct Parts {
    engine::Ref<engine::SceneObject> canvas;
    engine::Ref<SceneLoader> loader;
};

}  // namespace

void LoadingScene::Register() {
    engine::SceneManager::RegisterBuilder(SceneController::menuToGameLoadingScene, &LoadingScene::Build);
    engine::SceneManager::RegisterBuilder(SceneController::gameToMenuLoadingScene, &LoadingScene::Build);
}

void LoadingScene::Build(engine::SceneBuild& build) {
    auto parts = std::make_shared<Parts>();
    build.Step([](engine::Scene& scene) { PersistentRoot::Build(scene); });
    build.Step([parts](engine::Scene& scene) { parts->canvas = AddCameraAndCanvas(scene); });
    build.Step([parts](engine::Scene& scene) {
        parts->loader = AddLoadingScreen(scene, parts->canvas->transform());
    });
    build.Step([parts](engine::Scene&) {
        // The scene before ends in a cut to black; the loading screen fades in from black.
        AddFadeOverlay(parts->canvas->transform(), *parts->loader, 1.0f);
    });
}

engine::SceneObject& LoadingScene::AddCameraAndCanvas(engine::Scene& scene) {
    engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.tag = engine::Camera2D::kMainCameraTag;
    cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject.AddComponent<engine::Camera2D>().backgroundColor = kClearColour;

    engine::SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<engine::RectTransform>();
    canvasObject.AddComponent<engine::Canvas>();
    // Halfway between keeping the full width and the full height on screens that are not 16:9.
    canvasObject.AddComponent<engine::CanvasScaler>().SetMatchWidthOrHeight(0.5f);
    return canvasObject;
}

SceneLoader& LoadingScene::AddLoadingScreen(engine::Scene& scene, engine::Transform& canvas) {
    AddCoverPicture(canvas, "Background", kBackgroundTiles);

    engine::Image& icon =
        UiKit::AddImage(UiKit::AddRect(canvas, "LoadingIcon", {kIconSize, kIconAnchor}), kIconSprite);
    icon.preserveAspect = true;
    engine::TweenShortcuts::DoLocalRotate(icon.transform(), -360.0f, kIconTurnSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1)
        .SetUpdate(true);

    engine::RichText& text =
        UiKit::AddText(canvas, "LoadingText", {kTextSize, kTextAnchor}, kTextStyle, "LOADING");

    engine::RectTransform& frame = UiKit::AddRect(canvas, "ProgressBar", {kBarSize, kBarAnchor});
    UiKit::AddImage(frame, kBarFrameSprite);
    engine::Image& fill = UiKit::AddImage(UiKit::AddStretched(frame.transform(), "Fill"), kBarFillSprite);
    fill.type = engine::Image::Type::Filled;
    fill.fillOrigin = engine::Image::FillOrigin::Left;
    fill.SetFillAmount(0.0f);

    SceneLoader& loader = scene.CreateObject("SceneLoader").AddComponent<SceneLoader>();
    loader.loadingIcon = icon;
    loader.loadingText = text;
    loader.progressBar = fill;
    loader.loadMode = engine::LoadSceneMode::Single;
    loader.loadThreadPriority = SceneLoader::LoadPriority::Low;
    return loader;
}

engine::Image& LoadingScene::AddFadeOverlay(engine::Transform& canvas, SceneLoader& loader,
                                            float startAlpha) {
    engine::RectTransform& rect = UiKit::AddStretched(canvas, "FadeOverlay");
    // The overlay never takes a pointer away from what lies beneath it.
    engine::Image& overlay = UiKit::AddImage(rect, "", engine::Color{0.0f, 0.0f, 0.0f, startAlpha});
    rect.gameObject().SetActive(false);
    loader.fadeOverlay = overlay;
    return overlay;
}

engine::RectTransform& LoadingScene::AddCoverPicture(engine::Transform& parent, std::string name,
                                                     const std::string& base, float aspect) {
    engine::RectTransform& rect = UiKit::AddRect(parent, std::move(name), {});
    rect.gameObject().AddComponent<engine::CoverFitter>().aspectRatio = aspect;
    constexpr float cols = kTileColumns;
    constexpr float rows = kTileRows;
    for (int row = 0; row < kTileRows; ++row) {
        for (int col = 0; col < kTileColumns; ++col) {
            const std::string tileName = base + "_" + std::to_string(col) + "_" + std::to_string(row);
            engine::RectTransform& tile =
                UiKit::AddRect(rect.transform(), "Tile", {{2.0f * kTileOverlap, 2.0f * kTileOverlap}});
            tile.SetAnchors({static_cast<float>(col) / cols, static_cast<float>(row) / rows},
                            {static_cast<float>(col + 1) / cols, static_cast<float>(row + 1) / rows});
            UiKit::AddImage(tile, tileName);
        }
    }
    return rect;
}

}  // namespace game
