#pragma once
// LoadingScene: builds the two loading scenes ("menuToGameLoadingScene", "gameToMenuLoadingScene"): the
// persistent root, a canvas with the loading screen (background, tyre icon, text, progress bar) and the
// full-screen fade overlay, and the SceneLoader that loads SceneController::sceneToLoad when the scene
// starts. The splash scene builds the same screen under its splash picture.
#include <string>

#include "engine/core/SceneManager.h"

namespace engine {
class Image;
class RectTransform;
class Scene;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class SceneLoader;

// LoadingScene: the builder of the loading scenes and of the loading screen they share with the splash.
class LoadingScene {
public:
    // Full-screen pictures come as 2 × 2 tiles whose art reaches 6 canvas units into the neighbours; the
    // whole picture is drawn for 16:9.
    static constexpr int kTileColumns = 2;
    static constexpr int kTileRows = 2;
    static constexpr float kTileOverlap = 6.0f;
    static constexpr float kPictureAspect = 16.0f / 9.0f;

    // Registers the builder under both loading scene names.
    static void Register();
    // Builds in steps, so a background load of a loading scene reports progress as well.
    static void Build(engine::SceneBuild& build);

    // The main camera (only its clear colour shows) and the screen-filling canvas; returns the canvas.
    static engine::SceneObject& AddCameraAndCanvas(engine::Scene& scene);
    // Background, icon, text and progress bar under `canvas`, and the SceneLoader wired to them.
    static SceneLoader& AddLoadingScreen(engine::Scene& scene, engine::Transform& canvas);
    // The black overlay over everything built so far, hidden until the loader shows it; `startAlpha`
    // is its opacity when it is shown (1: the screen fades in from black).
    static engine::Image& AddFadeOverlay(engine::Transform& canvas, SceneLoader& loader, float startAlpha);

    // A full-screen picture under `parent` from the tiles named base + "_" + column + "_" + row (column 0
    // on the left, row 0 at the bottom), each reaching kTileOverlap canvas units into its neighbours so
    // that filtered tile edges meet over opaque picture. The picture keeps its shape (16:9 unless told;
    // the menu's pictures are 4:3) and covers the whole screen: on a narrower screen its sides are
    // cropped, on a wider one its top and bottom, so wheels and sun stay round. Pictures are tiled because
    // the software renderer fails on one texture stretched over the whole screen.
    static engine::RectTransform& AddCoverPicture(engine::Transform& parent, std::string name,
                                                  const std::string& base, float aspect = kPictureAspect);
};

}  // namespace game
