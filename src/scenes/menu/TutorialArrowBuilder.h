#pragma once
// TutorialArrowBuilder: the garage tutorial's swinging arrow that points at a button (Play, the Fuel item,
// the buy button): a holder stretched over the button, hidden until the tutorial shows it.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/kit/Place.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

// The holder, inactive; the arrow sits at `arrow` in it and swings `swing` canvas units up and down.
engine::SceneObject& AddTutorialArrows(engine::Transform& button, const std::string& name, const engine::Place& arrow,
                                       float swing);

}  // namespace game
