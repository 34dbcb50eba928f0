/*
 * Gives the object a rectangle to clip to if it lacks one.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask::Awake() {
    if (!RectTransform::Of(gameObject())) gameObject().AddComponent<RectTransform>();
}

}  // namespace engine
