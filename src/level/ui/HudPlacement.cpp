/*
 * Applies the stored position once on waking; an object without a rectangle is left alone.
 */
#include "level/ui/HudPlacement.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void HudPlacement::Awake() {
    if (engine::RectTransform* rect = engine::RectTransform::Of(gameObject())) {
        rect->SetAnchoredPosition(anchoredPosition);
    }
}

}  // namespace game
