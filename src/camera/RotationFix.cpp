/*
 * Reads the rotation once in Awake and writes it back in each LateUpdate, undoing turns made
 * earlier in the frame.
 */
#include "camera/RotationFix.h"

#include "engine/core/Transform.h"

namespace game {

void RotationFix::Awake() { rotation = transform().Rotation(); }

void RotationFix::LateUpdate() { transform().SetRotation(rotation); }

}  // namespace game
