#pragma once
// MenuBuildContext: what the menu scene's build has made so far, handed to each part's builder in turn
// (backdrop, garage, top bar, buttons, map, windows, tutorial picture, faders). Every builder places its
// objects under the canvases here and fills in the references the later parts and the menu controller
// need; the controller's own fields are set by the builder of the part that makes them.
//
// The canvases, bottom first (later ones draw over and are hit before earlier ones):
//   car      the garage backdrop, its bulbs and the showcase cars (carCanvas of the controller);
//   bars     the upgrade row and window (under garageLayer), the top bar, Play and Map
//            (topBottomAndBottomBarCanvas);
//   map      the progress map; it leaves the top bar's height uncovered at the top of the screen, so the
//            bars canvas's top bar (coins, stage name, settings) shows over it (mapCanvasScaling);
//   windows  the window faders, the settings, quit, reset, game-finished and rate-us windows, the
//            tutorial picture and, last, the top fader (windowCanvasScaling);
//   focus    the keyboard and gamepad focus ring, over everything and never hit.
#include "engine/core/Ref.h"

namespace engine {
class Camera2D;
class CanvasScaler;
class FocusNavigator;
class RectTransform;
class Scene;
class SpriteLibrary;
}  // namespace engine

namespace game {

class MapController;
class MenuAdController;
class MenuController;
class MenuMusicController;
class MenuTextController;
class UpgradePanelController;
class UpgradeWindow;

struct MenuBuildContext {
    // Sorting orders of the canvases.
    static constexpr int kCarCanvasOrder = 0;
    static constexpr int kBarsCanvasOrder = 10;
    static constexpr int kMapCanvasOrder = 20;
    static constexpr int kWindowCanvasOrder = 30;
    static constexpr int kFocusCanvasOrder = 40;

    engine::Scene* scene = nullptr;            // not owning
    engine::SpriteLibrary* sprites = nullptr;  // not owning: the current sprite library
    engine::Ref<engine::Camera2D> uiCam;

    // Each canvas's root rectangle (stretched over the screen) and scaler.
    engine::Ref<engine::RectTransform> carCanvas, barsCanvas, mapCanvas, windowCanvas, focusCanvas;
    engine::Ref<engine::CanvasScaler> carScaler, barsScaler, mapScaler, windowScaler;
    // Stretched over the bars canvas below the top bar and the Play and Map buttons: the garage's upgrade
    // row and window go here, so the window drops in from behind the top bar.
    engine::Ref<engine::RectTransform> garageLayer;

    // Made before any part is built.
    engine::Ref<MenuController> controller;
    engine::Ref<MenuTextController> texts;
    engine::Ref<MenuMusicController> music;
    engine::Ref<engine::FocusNavigator> focus;

    // Filled by the parts as they are built.
    engine::Ref<engine::RectTransform> menuTopBar;  // top bar (its height places the upgrade window)
    engine::Ref<MenuAdController> adController;     // top bar
    engine::Ref<UpgradePanelController> panel;      // garage
    engine::Ref<UpgradeWindow> upgradeWindow;       // garage
    engine::Ref<MapController> map;                 // map
};

}  // namespace game
