#pragma once
// RotationFix: keeps an object's world rotation as it was when the object was made, whatever its parent
// does (snow under the shaking camera keeps falling straight down).
#include "engine/core/Behaviour.h"

namespace game {

// RotationFix: holds its object's world rotation fixed.
class RotationFix : public engine::Behaviour {
public:
    float rotation = 0.0f;  // world rotation captured at creation, degrees

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace game
