/*
 * Makes sure that a group's object has a RectTransform once it wakes.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasGroup::Awake() {
    if (!RectTransform::Of(gameObject())) gameObject().AddComponent<RectTransform>();
}

}  // namespace engine
