#pragma once
// LevelHud: builds the level's interface canvas: the distance bar with its flags, car and best-distance
// markers; the dashboard with fuel, speed and turbo needles; the four driving buttons bound to the keys
// and pad buttons of their actions; the bullet counter; two warning slots; the tutorial dimmer, the
// fader and the more-fuel window; and the LevelUIController wired to all of it. Laid out for 1920 × 1080
// canvas units with every piece anchored to an edge or corner, so wider and 4:3 screens keep it whole.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

class LevelUIController;
class MoreFuelWindow;

// What the build made, for the level set-up and for tests.
struct LevelHudParts {
    engine::Ref<engine::SceneObject> canvas;
    engine::Ref<LevelUIController> ui;
    engine::Ref<MoreFuelWindow> moreFuelWindow;
    engine::Ref<engine::Button> gasButton;
    engine::Ref<engine::Button> turboButton;
    engine::Ref<engine::Button> tiltLeftButton;
    engine::Ref<engine::Button> tiltRightButton;
};

// LevelHud: builder of the level interface canvas.
class LevelHud {
public:
    static constexpr int kWarningSlots = 2;
    // Drawn over the level's world and over any other canvas of the scene.
    static constexpr int kSortingOrder = 10;

    // Builds the canvas as a root object of `scene`. The interface starts with the fader black and
    // the more-fuel window hidden; LevelUIController::Init (run by the level set-up) does the rest.
    static LevelHudParts Build(engine::Scene& scene);
};

}  // namespace game
