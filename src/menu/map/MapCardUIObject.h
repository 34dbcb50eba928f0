#pragma once
// MapCardUIObject: one level's card on the progress map: the level's car picture (map form), three marker
// points where its checkpoints go (sections 1, 2, 3) and its own layout parts.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class LayoutElement;
class RectTransform;
class Transform;
class VerticalLayoutGroup;
}  // namespace engine

namespace game {

class CarUIObject;

// MapCardUIObject: a level card of the map.
class MapCardUIObject : public engine::Behaviour {
public:
    // Screens with height ÷ width up to this (every landscape screen) widen the background; it then
    // reaches kWideBackgroundReach canvas units beyond the card on each side, under its neighbours' edges.
    static constexpr float kWideScreenMaxHeightRatio = 1.6f;
    static constexpr float kWideBackgroundReach = 100.0f;

    int levelID = 1;
    int carId = 0;
    engine::Ref<CarUIObject> carUIObject;
    std::vector<engine::Ref<engine::RectTransform>> checkpointMarkers;
    std::vector<engine::Ref<engine::LayoutElement>> layoutElements;
    engine::Ref<engine::VerticalLayoutGroup> verticalLayoutGroup;
    engine::Ref<engine::RectTransform> topPartRT;
    engine::Ref<engine::RectTransform> background;

    // The car picture's full redraw (lock marks, upgrade parts).
    void Set();
    // Widens the background on landscape screens (the map calls it for the cards of levels 5–8).
    void SetBackground();
    void DisableLayouts();
    void HideCheckpointMarkers();
    void SetTopPartOrder();
};

}  // namespace game
