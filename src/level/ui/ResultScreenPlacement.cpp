/*
 * Reapplies the stored position to the object's rectangle on waking; an object without one is left
 * alone.
 */
#include "level/ui/ResultScreenPlacement.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ResultScreenPlacement::Awake() {
    if (engine::RectTransform* rect = engine::RectTransform::Of(gameObject()))
        rect->SetAnchoredPosition(anchoredPosition);
}

}  // namespace game
