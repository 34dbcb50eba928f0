#pragma once
// MapController: the progress map, a horizontally scrolling strip of level cards with three checkpoints
// each, a road through them (open up to the current checkpoint, closed beyond) and a marker with a
// pulsing glow on the current one. It builds itself over four frames when the menu starts (the layout
// settles between the steps) and then raises OnMapInit, one of the menu's two initialisation signals.
// Coming back from a completed section it unlocks the new checkpoint with an animation. Published as I.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Button;
class Camera2D;
class ContentSizeFitter;
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class SceneObject;
class ScrollView;
class UiLine;
}  // namespace engine

namespace game {

class CheckpointUIObject;
class MapCardUIObject;

// MapController: the map's build, roads, marker and progress animation.
class MapController : public engine::Behaviour {
public:
    static inline engine::Ref<MapController> I;
    // Invoked once when the map is ready, then cleared.
    static inline engine::UiEvent OnMapInit;

    engine::Ref<engine::Camera2D> uiCam;
    engine::Ref<engine::SceneObject> map;
    int itemsVisibleAtOnce = 3;
    std::vector<engine::Ref<MapCardUIObject>> mapCardUIObjects;
    engine::Ref<engine::ScrollView> mapCardsScrollView;
    engine::Ref<engine::HorizontalLayoutGroup> cardListHLG;
    engine::Ref<engine::ContentSizeFitter> cardListCSF;
    engine::Ref<engine::Button> mapGarageBtn;
    engine::Ref<engine::RectTransform> topLine, bottomLine;
    engine::Ref<engine::RectTransform> checkpointsParent;
    engine::Prefab checkpointTemplate;
    engine::Ref<engine::RectTransform> actualCheckpointMarker;
    engine::Ref<engine::Image> actualCheckpointGlowImg;
    engine::Ref<engine::UiLine> unlockedRoadLR, closedRoadLR, roadForAnimaionLR;
    engine::Ref<engine::RectTransform> canvas;
    std::vector<engine::Ref<CheckpointUIObject>> checkpointUIObjects;

    void Awake() override;
    void OnDestroy() override;

    void Init();
    void ShowMap(bool show);
    void SetMapBeforeAnimation();
    void AnimateMap(float delay);
    void ResetMap();
    void SetMapCarUIObject(int cardId);
    void SetActualCheckpointMarkerPosition(int checkpointIdx);
    void AnimatePositionMarker(engine::Vec2 position, float delay, std::function<void()> onComplete);
    void AnimateCurrentPositionGlow(bool animate);
    static float GetLineLength(const engine::UiLine& line);
};

}  // namespace game
