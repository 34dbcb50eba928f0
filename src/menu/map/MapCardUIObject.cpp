/*
 * Adjusts one level card of the map, with each method doing a single step that the map controller
 * calls in its own order. The layouts have to be switched off before the top part changes its
 * place among its siblings, or the vertical layout would lay the parts out in the new order.
 */
#include "menu/map/MapCardUIObject.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSize.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "menu/garage/CarUIObject.h"

namespace game {

void MapCardUIObject::Set() {
    if (carUIObject) carUIObject->Set();
}

void MapCardUIObject::SetBackground() {
    if (!background) return;
    const engine::Vec2 screen = engine::ScreenSize::Current();
    // A 1920 × 1080 screen gives 0.56 and is widened; 1080 × 1920 gives 1.78 and is left alone.
    if (screen.x <= 0.0f || screen.y / screen.x > kWideScreenMaxHeightRatio) return;
    // Left and right offsets from the anchors' span (bottom and top stay): the size grows by both and the
    // pivot keeps its share of the growth.
    engine::RectTransform& rect = *background;
    const engine::Vec2 size = rect.sizeDelta(), position = rect.anchoredPosition(), pivot = rect.pivot();
    const float left = -kWideBackgroundReach, right = kWideBackgroundReach;
    rect.SetSizeDelta({right - left, size.y});
    // With a reach of 100 the width offset is 200; a pivot of 0.5 gives x = −100 + 200 × 0.5 = 0,
    // and a pivot of 0 gives −100.
    rect.SetAnchoredPosition({left + (right - left) * pivot.x, position.y});
}

void MapCardUIObject::DisableLayouts() {
    for (const auto& element : layoutElements) {
        if (element) element->SetEnabled(false);
    }
    if (verticalLayoutGroup) verticalLayoutGroup->SetEnabled(false);
}

void MapCardUIObject::HideCheckpointMarkers() {
    for (const auto& marker : checkpointMarkers) {
        if (marker) marker->gameObject().SetActive(false);
    }
}

void MapCardUIObject::SetTopPartOrder() {
    if (!topPartRT) return;
    engine::Transform& top = topPartRT->transform();
    // Moves one place further on each call, so it is meant to run once per card.
    top.SetSiblingIndex(top.GetSiblingIndex() + 1);
}

}  // namespace game
