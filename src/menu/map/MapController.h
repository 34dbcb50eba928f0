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
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/FocusNavigator.h"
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
    // The top line shows while the map canvas matches its width this much or less (near-square screens,
    // where the strip has room above it).
    static constexpr float kTopLineMaxMatch = 0.2f;
    // The marker slides to a new checkpoint in kMarkerSlideSeconds (linear), kMarkerSlideDelay after the
    // checkpoint's unlock animation.
    static constexpr float kMarkerSlideSeconds = 0.5f;
    static constexpr float kMarkerSlideDelay = 0.3f;
    // The game-finished window comes in this long after the map's animation starts.
    static constexpr float kGameFinishedWindowDelay = 0.5f;
    // The glow pulses between its resting look (kGlowRestScale, kGlowRestAlpha) and kGlowScale,
    // kGlowAlpha, kGlowSeconds each way.
    static constexpr float kGlowScale = 1.15f;
    static constexpr float kGlowAlpha = 0.9f;
    static constexpr float kGlowSeconds = 0.5f;
    static constexpr float kGlowRestScale = 1.1f;
    static constexpr float kGlowRestAlpha = 0.5f;
    // Keys and the pad move the strip by one card in this long (unscaled seconds).
    static constexpr float kStripStepSeconds = 0.25f;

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
    // The menu's keyboard and gamepad focus: the map asks it whether a checkpoint has the focus.
    engine::Ref<engine::FocusNavigator> focusNavigator;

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

    // The current checkpoint index (S + 3 × L − 4 of the stored level and section).
    static int CurrentCheckpointIndex();
    bool Shown() const;
    // Moves the strip by whole cards (negative: back towards the first), never past its ends.
    void ScrollStrip(int cards);
    // The focus navigator's arrows: while the map is shown and none of its checkpoints has the focus,
    // left and right move the strip instead of the focus. True when the map took the direction.
    bool TakeFocusMove(engine::FocusNavigator::Direction direction);
    void Update() override;

private:
    engine::Routine Build();
    void SetMapCardUIObjects();
    void UpdateListItemsSize();
    void SetLines();
    void CreateCheckpoints();
    void SetRoadLines();
    void SetScrollViewPosition();
    void DisableLayouts();
    void SetTopCardOrder();
    // The anchored position of checkpoint i (i within the list).
    engine::Vec2 CheckpointPosition(int index) const;
    bool FocusInStrip() const;
};

}  // namespace game
