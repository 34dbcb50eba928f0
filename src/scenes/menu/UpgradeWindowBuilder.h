#pragma once
// UpgradeWindowBuilder: the garage's upgrade window (UpgradeWindow) under the garage layer: the
// see-through catcher behind it that closes it on a tap beside it, and the window panel waiting above the
// screen with the kind's name in its header band, the close button at the band's right end, the
// description, and the buy button with its label, its video badge and the tutorial's arrow.
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class MenuController;
class UpgradeWindow;

// UpgradeWindowBuilder: builds the upgrade window.
class UpgradeWindowBuilder {
public:
    struct Built {
        engine::Ref<UpgradeWindow> window;
        // The catcher, built first so that it lies under everything else of the garage layer.
        engine::Ref<engine::SceneObject> catcher;
        // The arrows pointing at the buy button (hidden).
        engine::Ref<engine::SceneObject> buyButtonArrows;
    };

    // Under `layer`, which spans the screen; the catcher and the close button are the menu's close action.
    static Built Build(engine::Transform& layer, const engine::Ref<MenuController>& menu);
};

}  // namespace game
