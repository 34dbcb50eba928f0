#pragma once
// UpgradeRowBuilder: the garage's row of eight upgrade items along the foot of the screen, one per upgrade
// kind in CarUpgrade order, with the panel that owns them and the icons' sprites manager. Each item is a
// button (so taps, keys and pads reach it) holding its icon, a segment per level, its price strip with the
// video badge and the MAX plate, and the glow of a purchase. The Fuel item carries the garage tutorial's
// arrow.
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class UpgradePanelController;

// UpgradeRowBuilder: builds the upgrade panel and its items.
class UpgradeRowBuilder {
public:
    struct Built {
        engine::Ref<UpgradePanelController> panel;
        // The arrows pointing at the Fuel item (hidden).
        engine::Ref<engine::SceneObject> fuelArrows;
    };

    // Under `layer`, which spans the screen.
    static Built Build(engine::Transform& layer);

    // Object names of the items, in CarUpgrade order ("UpgradeTurbo" … "UpgradeTransmission").
    static const char* ItemName(int kind);
};

}  // namespace game
