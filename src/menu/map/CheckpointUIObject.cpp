/*
 * Draws one checkpoint of the map and, once the game is finished, turns a tap on it into a choice
 * of section. Set stores the level and section and passes on to SetUI, which picks the open or
 * locked picture and wires the button. UnlockAnimation swaps in the open picture between its
 * shrink and its spring back. A tap writes level, section and car to the shared game data first,
 * and only then tells the menu, the upgrade panel and the map to update.
 */
#include "menu/map/CheckpointUIObject.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "menu/MenuController.h"
#include "menu/MenuMusicController.h"
#include "menu/garage/UpgradePanelController.h"
#include "menu/map/MapController.h"
#include "state/GameDataManager.h"

namespace game {
namespace {

bool GameFinished() { return GameDataManager::I && GameDataManager::I->GameFinished(); }

}  // namespace

void CheckpointUIObject::Set(int level, int section) {
    levelId = level;
    sectionId = section;
    SetUI();
}

void CheckpointUIObject::SetUI() {
    if (checkpointButton) {
        checkpointButton->SetInteractable(false);
        // SetUI runs again on every map reset, so old listeners go first; otherwise one tap would
        // call OnClick several times.
        checkpointButton->onClick.RemoveAllListeners();
    }
    const bool unlocked = GameDataManager::I && GameDataManager::I->IsSectionUnlocked(levelId, sectionId);
    if (unlocked) {
        // Sections count from 1 and pictures from 0: section 2 shows picture 1.
        ShowSprite(sectionId - 1);
    } else {
        SetLockImg();
    }
    // Before the game is finished the button stays as set above, switched off and without a
    // listener.
    if (!GameFinished() || !checkpointButton) return;
    engine::Ref<CheckpointUIObject> self(this);
    checkpointButton->onClick.AddListener([self] {
        if (self) self->OnClick();
    });
    checkpointButton->SetInteractable(true);
}

void CheckpointUIObject::SetLockImg() { ShowSprite(sectionId == 3 ? kLockedLastSprite : kLockedSprite); }

void CheckpointUIObject::ShowSprite(int index) {
    if (!checkpointImg) return;
    const engine::Sprite* sprite =
        index >= 0 && index < static_cast<int>(checkpointSprites.size()) ? checkpointSprites[index] : nullptr;
    if (!sprite) {
        // A section outside 1–3 or a missing picture: the checkpoint keeps what it shows.
        engine::Log::Warning("CheckpointUIObject: no checkpoint sprite {} for level {}, section {}", index,
                             levelId, sectionId);
        return;
    }
    checkpointImg->SetSprite(sprite);
    checkpointImg->SetNativeSize();
}

void CheckpointUIObject::UnlockAnimation(float delay, std::function<void()> onComplete) {
    engine::Transform& picture = checkpointImg ? checkpointImg->transform() : transform();
    // The tween outlives this call, so its callback checks that the checkpoint still exists before
    // touching it.
    engine::Ref<CheckpointUIObject> self(this);
    auto& tweens = engine::TweenManager::Get();
    engine::Sequence sequence = tweens.NewSequence();
    sequence
        .Append(engine::TweenShortcuts::DoScale(picture, kUnlockSmallScale, kUnlockStepSeconds)
                    .OnComplete([self] {
                        if (self) self->ShowSprite(self->sectionId - 1);
                    }))
        .Append(
            engine::TweenShortcuts::DoScale(picture, 1.0f, kUnlockStepSeconds).SetEase(engine::Ease::OutBack))
        .SetDelay(delay)
        .SetTarget(engine::Ref<engine::Object>(picture.Owner()));
    // Runs after both steps: with a delay of 0.5 s, about 0.9 s after the call.
    if (onComplete) sequence.OnComplete(std::move(onComplete));
}

void CheckpointUIObject::SetAnchoredPosition(engine::Vec2 position) {
    if (rect) rect->SetAnchoredPosition(position);
}

void CheckpointUIObject::OnClick() {
    if (!GameFinished()) return;
    if (MenuMusicController::I) MenuMusicController::I->PlayClickSound();
    GameDataManager& data = *GameDataManager::I;
    data.SetActualLevelID(levelId);
    data.SetActualSectionID(sectionId);
    // Level L is driven with car L − 1.
    data.SetCarID(levelId - 1);
    if (MenuController::I) {
        MenuController::I->SetActualCar();
        MenuController::I->SetStageName();
    }
    if (UpgradePanelController::I) UpgradePanelController::I->SetUpgradeUIObjects();
    if (MapController::I)
        MapController::I->SetActualCheckpointMarkerPosition(CheckpointIndex(levelId, sectionId));
}

}  // namespace game
