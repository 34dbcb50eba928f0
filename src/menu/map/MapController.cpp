/*
 * Builds the progress map and runs its level-up animation and scrolling. Init fills and sizes the
 * cards, then Build spreads the steps that depend on layout over several frames and ends by hiding
 * the map. The checkpoints are kept in one list in card order, and the marker, the roads and the
 * animations all find their place in it by the index worked out from level and section. After a
 * level-up, SetMapBeforeAnimation puts the map back to its earlier look, and AnimateMap then plays
 * the change. Scrolling moves the strip's content by whole cards.
 */
#include "menu/map/MapController.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera2D.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiLine.h"
#include "menu/MenuController.h"
#include "menu/Utilities.h"
#include "menu/garage/CarUIObject.h"
#include "menu/map/CheckpointUIObject.h"
#include "menu/map/MapCardUIObject.h"
#include "services/SDKManager.h"
#include "startup/GameController.h"
#include "state/GameDataManager.h"

namespace game {
namespace {

bool GameFinished() { return GameDataManager::I && GameDataManager::I->GameFinished(); }
// Without game data the map falls back to level 1, section 1, which is checkpoint 0.
int LevelID() { return GameDataManager::I ? GameDataManager::I->LevelID() : 1; }
int SectionID() { return GameDataManager::I ? GameDataManager::I->SectionID() : 1; }

void SetResolution(engine::UiLine* line) {
    if (line && line->thickness > 0.0f)
        line->resolution = MapController::GetLineLength(*line) / line->thickness;
}

engine::RectTransform* RectOf(const engine::Behaviour& behaviour) {
    return engine::RectTransform::Of(behaviour.gameObject());
}

// The y of a card part as the card's vertical layout placed it.
float PartY(const engine::Transform& card, int sibling) {
    const auto& parts = card.Children();
    // A card with too few parts gives 0 instead of reading past its children.
    if (sibling >= static_cast<int>(parts.size())) return 0.0f;
    const engine::RectTransform* rect =
        engine::RectTransform::Of(parts[static_cast<size_t>(sibling)]->Owner());
    return rect ? rect->anchoredPosition().y : 0.0f;
}

}  // namespace

void MapController::Awake() {
    // A later instance does not replace the first, and OnDestroy clears the slot only for the
    // instance that holds it.
    if (!I) I = this;
}

void MapController::OnDestroy() {
    if (I == this) I = nullptr;
}

int MapController::CurrentCheckpointIndex() {
    // Level 3, section 2 gives 2 + 9 − 4 = 7, the eighth checkpoint in the list.
    return CheckpointUIObject::CheckpointIndex(LevelID(), SectionID());
}

void MapController::Init() {
    SetMapCardUIObjects();
    // Widths are set before Build starts, so the first layout it waits for already uses them.
    UpdateListItemsSize();
    StartRoutine(Build());
}

engine::Routine MapController::Build() {
    // The engine's layout runs before the end of each frame; each step reads what the last one laid out.
    co_await engine::Wait::EndOfFrame();
    // Reads card parts by sibling index, so it has to run before SetTopCardOrder changes that
    // order.
    SetLines();
    // Marker positions mean something only once the cards are laid out, hence the wait above.
    CreateCheckpoints();
    co_await engine::Wait::EndOfFrame();
    SetScrollViewPosition();
    // Comes after every step that needed the layouts; from here on the cards and their parts keep
    // the places they have.
    DisableLayouts();
    co_await engine::Wait::EndOfFrame();
    // With the layouts off, the new sibling order changes what is drawn on top without moving the
    // parts.
    SetTopCardOrder();
    // Hidden only now, when the steps that measure the map are done.
    ShowMap(false);
    if (OnMapInit.ListenerCount() > 0) OnMapInit.Invoke();
    // Listeners are told once and then dropped, so each has to be added before the build ends.
    OnMapInit.RemoveAllListeners();
}

void MapController::SetMapCardUIObjects() {
    for (const auto& card : mapCardUIObjects) {
        if (!card) continue;
        card->Set();
        if (card->levelID > 4) card->SetBackground();
    }
}

void MapController::UpdateListItemsSize() {
    engine::RectTransform* view = mapCardsScrollView ? RectOf(*mapCardsScrollView) : nullptr;
    if (!view) return;
    // The canvas may not have been fitted to the screen since the menu changed its scaling.
    if (engine::Canvas* root = view->RootCanvas()) root->UpdateLayout();
    // A view 1200 wide with 3 cards visible gives 400 per card. A count of 0 or less is treated as
    // 1, which avoids dividing by zero.
    const float width = view->Width() / static_cast<float>(std::max(1, itemsVisibleAtOnce));
    for (const auto& card : mapCardUIObjects) {
        if (!card) continue;
        engine::SceneObject& object = card->gameObject();
        auto* element = object.GetComponent<engine::LayoutElement>();
        // Cards without a layout element get one, so that each card can carry the width.
        if (!element) element = &object.AddComponent<engine::LayoutElement>();
        element->minWidth = width;
    }
}

void MapController::SetLines() {
    if (mapCardUIObjects.empty() || !mapCardUIObjects.front()) return;
    // The first card stands for all of them: the lines take their heights from its second and
    // third parts.
    const engine::Transform& card = mapCardUIObjects.front()->transform();
    if (topLine) {
        const MenuController* menu = MenuController::I.Get();
        // Without a menu or its canvas scaling the top line is hidden.
        const bool show = menu && menu->mapCanvasScaling &&
                          menu->mapCanvasScaling->matchWidthOrHeight() <= kTopLineMaxMatch;
        if (show) topLine->SetAnchoredPosition({0.0f, PartY(card, 1)});
        topLine->gameObject().SetActive(show);
    }
    if (bottomLine) bottomLine->SetAnchoredPosition({0.0f, PartY(card, 2)});
}

void MapController::CreateCheckpoints() {
    // The list is filled card by card and section by section. Lookups by CheckpointIndex rely on
    // that: the cards must come in level order with three markers each, so that level 2, section 1
    // lands at index 3.
    checkpointUIObjects.clear();
    const engine::Canvas* mapCanvas = canvas ? canvas->gameObject().GetComponent<engine::Canvas>() : nullptr;
    if (!checkpointsParent || !checkpointTemplate || !mapCanvas) {
        engine::Log::Warning(
            "MapController: no checkpoint parent, template or canvas; the map has no checkpoints");
        return;
    }
    for (const auto& card : mapCardUIObjects) {
        if (!card) continue;
        int sectionId = 0;
        for (const auto& marker : card->checkpointMarkers) {
            // Counted before the null check, so a missing marker does not change the section
            // numbers of those after it.
            ++sectionId;
            if (!marker) continue;
            // The marker sits inside its card while the checkpoint gets another parent, so the
            // position has to be converted into that parent's space.
            const engine::Vec2 position = Utilities::GetAnchoredPositionInNewParent(
                *marker, *checkpointsParent, *mapCanvas, uiCam.Get());
            engine::SceneObject& object =
                engine::Instantiate(checkpointTemplate, &checkpointsParent->transform());
            auto* checkpoint = object.GetComponent<CheckpointUIObject>();
            if (!checkpoint) {
                engine::Log::Warning("MapController: the checkpoint template has no CheckpointUIObject");
                engine::Destroy(object);
                continue;
            }
            checkpoint->SetAnchoredPosition(position);
            checkpoint->Set(card->levelID, sectionId);
            checkpointUIObjects.emplace_back(*checkpoint);
        }
        // The markers only give positions, and those have now been read.
        card->HideCheckpointMarkers();
    }
    // Needs the filled list, as it takes its position from the checkpoint at that index.
    SetActualCheckpointMarkerPosition(CurrentCheckpointIndex());
    // Drawn over the checkpoints.
    if (actualCheckpointMarker) actualCheckpointMarker->transform().SetAsLastSibling();
    SetRoadLines();
}

engine::Vec2 MapController::CheckpointPosition(int index) const {
    // The index is not checked here; callers keep it within the list. A checkpoint that is gone,
    // or has no rect, counts as the origin.
    const auto& checkpoint = checkpointUIObjects[static_cast<size_t>(index)];
    return checkpoint && checkpoint->rect ? checkpoint->rect->anchoredPosition() : engine::Vec2{};
}

void MapController::SetRoadLines() {
    const int n = static_cast<int>(checkpointUIObjects.size());
    if (n == 0) return;
    int c = CurrentCheckpointIndex();
    if (c < 0 || c >= n) {
        engine::Log::Warning(
            "MapController: checkpoint {} of level {}, section {} is not on the map; roads from {}", c,
            LevelID(), SectionID(), std::clamp(c, 0, n - 1));
        // Keeps both roads within the list: with 24 checkpoints, −1 becomes 0 and 30 becomes 23.
        c = std::clamp(c, 0, n - 1);
    }
    // Both ends are included, so the two roads meet at the current checkpoint: with 24 checkpoints
    // and c = 4 the open road takes 0 to 4 and the closed one 4 to 23.
    auto points = [this](int from, int to) {
        std::vector<engine::Vec2> out;
        for (int i = from; i <= to; ++i) out.push_back(CheckpointPosition(i));
        return out;
    };
    // A road whose rule does not apply keeps the points it had; the closed road draws over the open one,
    // so what it covers is never shown as open.
    if (GameFinished()) {
        if (unlockedRoadLR) {
            unlockedRoadLR->SetPoints(points(0, n - 1));
            SetResolution(unlockedRoadLR.Get());
        }
        return;
    }
    // A road needs two points, so the open one is left alone at the first checkpoint and the
    // closed one at the last.
    if (c >= 1 && unlockedRoadLR) unlockedRoadLR->SetPoints(points(0, c));
    if (c < n - 1 && closedRoadLR) closedRoadLR->SetPoints(points(c, n - 1));
    SetResolution(unlockedRoadLR.Get());
    SetResolution(closedRoadLR.Get());
    SetResolution(roadForAnimaionLR.Get());
}

void MapController::SetScrollViewPosition() {
    if (!mapCardsScrollView || !mapCardsScrollView->content || mapCardUIObjects.empty() ||
        !mapCardUIObjects.front())
        return;
    const engine::RectTransform* first = RectOf(*mapCardUIObjects.front());
    const float w = first ? first->Width() : 0.0f;
    const int k = GameDataManager::I ? GameDataManager::I->CarID() : 0;
    // The card before the current car's is the leftmost shown, so the current one is in the middle.
    engine::RectTransform& content = *mapCardsScrollView->content;
    // Negative x moves the strip left. With cards 400 wide, car 3 gives −800, which puts card 2 at
    // the left edge and card 3 next to it; cars 0 and 1 keep the strip at its start.
    content.SetAnchoredPosition(
        {k >= 2 ? -w * static_cast<float>(k - 1) : 0.0f, content.anchoredPosition().y});
}

void MapController::DisableLayouts() {
    if (cardListCSF) cardListCSF->SetEnabled(false);
    if (cardListHLG) cardListHLG->SetEnabled(false);
    for (const auto& card : mapCardUIObjects) {
        if (card) card->DisableLayouts();
    }
}

void MapController::SetTopCardOrder() {
    for (const auto& card : mapCardUIObjects) {
        if (card) card->SetTopPartOrder();
    }
}

void MapController::ShowMap(bool show) {
    // The glow loops without end, so hiding the map has to stop it as well as showing it has to
    // start it.
    AnimateCurrentPositionGlow(show);
    if (SDKManager::Instance) SDKManager::Instance->ShowBannerAble(show);
    if (map) map->SetActive(show);
}

// Asks for the state in the hierarchy, so the map also counts as hidden while one of its parents
// is inactive.
bool MapController::Shown() const { return map && map->activeInHierarchy(); }

void MapController::SetMapBeforeAnimation() {
    const int c = CurrentCheckpointIndex();
    if (!GameFinished()) {
        // The checkpoint just completed, and the new one still locked.
        SetActualCheckpointMarkerPosition(c - 1);
        // UnlockAnimation turns a locked picture into an open one, so the lock has to be showing
        // before it starts.
        if (c >= 0 && c < static_cast<int>(checkpointUIObjects.size()) &&
            checkpointUIObjects[static_cast<size_t>(c)])
            checkpointUIObjects[static_cast<size_t>(c)]->SetLockImg();
    }
    // A new level: its car is still to be unlocked.
    const int card = LevelID() - 1;
    if (SectionID() == 1 && card >= 0 && card < static_cast<int>(mapCardUIObjects.size()) &&
        mapCardUIObjects[static_cast<size_t>(card)] &&
        mapCardUIObjects[static_cast<size_t>(card)]->carUIObject)
        mapCardUIObjects[static_cast<size_t>(card)]->carUIObject->LockCar();
}

void MapController::AnimateMap(float delay) {
    if (mapGarageBtn) mapGarageBtn->SetInteractable(false);
    const int c = CurrentCheckpointIndex();
    if (!GameController::isLevelUp) return;
    engine::Ref<MapController> self(this);
    // Each branch below ends in this call. In the animated one it comes last, so the garage cannot
    // be opened from this button while the unlock is still playing.
    auto garageUsable = [self] {
        if (self && self->mapGarageBtn) self->mapGarageBtn->SetInteractable(true);
    };
    if (GameFinished()) {
        if (MenuController::I) MenuController::I->GameFinishedWindowIn(kGameFinishedWindowDelay);
        garageUsable();
    } else if (c >= 0 && c < static_cast<int>(checkpointUIObjects.size()) &&
               checkpointUIObjects[static_cast<size_t>(c)]) {
        // Worked out now and captured, so the later callbacks stay with the checkpoint the
        // animation began with even if the game data changes meanwhile.
        const bool newLevel = SectionID() == 1;
        const int card = LevelID() - 1;
        // Three steps run one after another, each started by the end of the one before: the
        // checkpoint opens, the marker slides to it and, at the first section of a level, that
        // level's car unlocks.
        checkpointUIObjects[static_cast<size_t>(c)]->UnlockAnimation(
            delay, [self, c, newLevel, card, garageUsable] {
                if (!self) return;
                self->AnimatePositionMarker(
                    self->CheckpointPosition(c), kMarkerSlideDelay, [self, newLevel, card, garageUsable] {
                        if (!self) return;
                        if (newLevel && card >= 0 && card < static_cast<int>(self->mapCardUIObjects.size())) {
                            const auto& mapCard = self->mapCardUIObjects[static_cast<size_t>(card)];
                            if (mapCard && mapCard->carUIObject) mapCard->carUIObject->UnlockAnimation();
                        }
                        garageUsable();
                    });
            });
    } else {
        engine::Log::Warning("MapController: checkpoint {} is not on the map; nothing to unlock", c);
        garageUsable();
    }
    // Cleared as soon as the animation is started, not when it ends, so a second call does not
    // play it again.
    GameController::isLevelUp = false;
}

// Brings the existing map in line with the current game data without creating checkpoints again,
// so it relies on Build having filled the list.
void MapController::ResetMap() {
    SetMapCardUIObjects();
    SetRoadLines();
    for (const auto& checkpoint : checkpointUIObjects) {
        if (checkpoint) checkpoint->SetUI();
    }
    // 0 is the left end of the strip, so the first card shows whatever the current car is.
    if (mapCardsScrollView) mapCardsScrollView->SetHorizontalNormalizedPosition(0.0f);
    SetActualCheckpointMarkerPosition(CurrentCheckpointIndex());
}

void MapController::SetMapCarUIObject(int cardId) {
    if (cardId < 0 || cardId >= static_cast<int>(mapCardUIObjects.size())) return;
    const auto& card = mapCardUIObjects[static_cast<size_t>(cardId)];
    if (card && card->carUIObject) card->carUIObject->SetUgrades();
}

void MapController::SetActualCheckpointMarkerPosition(int checkpointIdx) {
    if (!actualCheckpointMarker) return;
    if (checkpointIdx < 0 || checkpointIdx >= static_cast<int>(checkpointUIObjects.size())) {
        engine::Log::Warning("MapController: no checkpoint {} for the marker; it stays where it is",
                             checkpointIdx);
        return;
    }
    actualCheckpointMarker->SetAnchoredPosition(CheckpointPosition(checkpointIdx));
}

void MapController::AnimatePositionMarker(engine::Vec2 position, float delay,
                                          std::function<void()> onComplete) {
    if (!actualCheckpointMarker) {
        // The callback still runs without a marker; AnimateMap depends on it to unlock the car and
        // give back the garage button.
        if (onComplete) onComplete();
        return;
    }
    engine::Tween tween = engine::TweenShortcuts::DoProperty(
                              *actualCheckpointMarker, &engine::RectTransform::anchoredPosition,
                              &engine::RectTransform::SetAnchoredPosition, position, kMarkerSlideSeconds)
                              .SetEase(engine::Ease::Linear)
                              .SetDelay(delay);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

void MapController::AnimateCurrentPositionGlow(bool animate) {
    if (!actualCheckpointGlowImg) return;
    engine::Image& glow = *actualCheckpointGlowImg;
    auto& tweens = engine::TweenManager::Get();
    // Also when switching on: one pulse at a time.
    tweens.Kill(engine::TweenId(glow));
    // Tweens may be filed under the image or under its object, so both ids are cleared.
    tweens.Kill(engine::TweenId(glow.gameObject()));
    if (!animate) {
        // A killed pulse stops partway, so the resting alpha and scale are put back by hand.
        glow.SetAlpha(kGlowRestAlpha);
        glow.transform().SetLocalScale({kGlowRestScale, kGlowRestScale, 1.0f});
        return;
    }
    engine::Graphic* graphic = &glow;  // not owning; the tween ends with its target
    // Scale and fade run side by side, and the yoyo loop plays them forwards and then backwards,
    // so one full pulse lasts twice kGlowSeconds.
    tweens.NewSequence()
        .Append(engine::TweenShortcuts::DoScale(glow.transform(), kGlowScale, kGlowSeconds))
        .Join(engine::TweenShortcuts::DoFade(
            glow, [graphic] { return graphic->color(); },
            [graphic](engine::Color c) { graphic->SetColor(c); }, kGlowAlpha, kGlowSeconds))
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetId(engine::TweenId(glow))
        .SetTarget(engine::Ref<engine::Object>(glow));
}

float MapController::GetLineLength(const engine::UiLine& line) { return line.Length(); }

// True only when the focused button belongs to a checkpoint; nothing focused counts as outside the
// strip.
bool MapController::FocusInStrip() const {
    const engine::FocusNavigator* navigator = focusNavigator.Get();
    const engine::Button* focused = navigator ? navigator->focused() : nullptr;
    if (!focused) return false;
    for (const auto& checkpoint : checkpointUIObjects) {
        if (checkpoint && checkpoint->checkpointButton.Get() == focused) return true;
    }
    return false;
}

bool MapController::TakeFocusMove(engine::FocusNavigator::Direction direction) {
    using Direction = engine::FocusNavigator::Direction;
    if (!Shown() || (direction != Direction::Left && direction != Direction::Right)) return false;
    // With the focus on a checkpoint the move is not taken, which leaves left and right free to
    // step between checkpoints.
    if (FocusInStrip()) return false;
    ScrollStrip(direction == Direction::Right ? 1 : -1);
    // True tells the caller that the move was used up by scrolling, even if the strip was already
    // at its end.
    return true;
}

void MapController::ScrollStrip(int cards) {
    if (!mapCardsScrollView || !mapCardsScrollView->content || mapCardUIObjects.empty() ||
        !mapCardUIObjects.front())
        return;
    engine::RectTransform* view = RectOf(*mapCardsScrollView);
    const engine::RectTransform* first = RectOf(*mapCardUIObjects.front());
    engine::RectTransform& content = *mapCardsScrollView->content;
    const float w = first ? first->Width() : 0.0f;
    // A card width of 0, as before the first layout, would be divided by below.
    if (!view || w <= 0.0f) return;
    // The furthest the content may move left: a view of 1200 and content of 3200 give −2000.
    // Content narrower than the view gives 0, so it does not scroll at all.
    const float far = std::min(0.0f, view->Width() - content.Width());
    // From the card nearest the left edge, so presses in quick succession add up.
    const float from = std::round(-content.anchoredPosition().x / w);
    // With cards 400 wide and the content at −390, from is 1; one card on gives −800, and one card
    // back gives 0. The clamp stops the strip at either end.
    const float x = std::clamp(-(from + static_cast<float>(cards)) * w, far, 0.0f);
    // Movement left over from a drag, and a step still running, would both go on changing the
    // position that the new tween sets.
    mapCardsScrollView->StopMovement();
    auto& tweens = engine::TweenManager::Get();
    tweens.Kill(engine::TweenId(content));
    engine::TweenShortcuts::DoProperty(content, &engine::RectTransform::anchoredPosition,
                                       &engine::RectTransform::SetAnchoredPosition,
                                       engine::Vec2{x, content.anchoredPosition().y}, kStripStepSeconds)
        .SetUpdate(true);
}

void MapController::Update() {
    // Keeps these keys from scrolling the strip while the map is hidden.
    if (!Shown()) return;
    const engine::Input& input = engine::Input::Get();
    // Shoulder buttons and page keys page through the strip whatever has the focus.
    if (input.GetPadButtonDown(SDL_CONTROLLER_BUTTON_LEFTSHOULDER) || input.GetKeyDown(SDLK_PAGEUP))
        ScrollStrip(-1);
    if (input.GetPadButtonDown(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) || input.GetKeyDown(SDLK_PAGEDOWN))
        ScrollStrip(1);
}

}  // namespace game
