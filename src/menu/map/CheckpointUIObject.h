#pragma once
// CheckpointUIObject: one section's checkpoint on the progress map, made by the map from a template at a
// card's marker. It shows an open or a locked picture by the player's progress, plays an unlock animation
// when the section has just been reached and, once the game is finished, lets the player choose it.
#include <array>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class RectTransform;
struct Sprite;
}  // namespace engine

namespace game {

// CheckpointUIObject: a checkpoint's picture, unlock animation and section choice.
class CheckpointUIObject : public engine::Behaviour {
public:
    // The unlock animation: the picture shrinks to kUnlockSmallScale in kUnlockStepSeconds, turns open,
    // and springs back to full size in as long again.
    static constexpr float kUnlockSmallScale = 0.2f;
    static constexpr float kUnlockStepSeconds = 0.2f;
    // Where the open pictures of sections 1–3 and the two locked ones sit in checkpointSprites.
    static constexpr int kLockedSprite = 3;
    static constexpr int kLockedLastSprite = 4;

    engine::Ref<engine::Image> checkpointImg;
    // 0–2: open checkpoint of section 1–3; 3: locked; 4: locked last checkpoint of a level.
    std::array<const engine::Sprite*, 5> checkpointSprites{};  // not owning
    engine::Ref<engine::Button> checkpointButton;
    engine::Ref<engine::RectTransform> rect;

    // The checkpoint's place in the map's list and in its numbering: S + 3 × L − 4.
    static int CheckpointIndex(int levelId, int sectionId) { return sectionId + 3 * levelId - 4; }

    void Set(int levelId, int sectionId);
    void SetUI();
    void SetLockImg();
    void UnlockAnimation(float delay, std::function<void()> onComplete);
    void SetAnchoredPosition(engine::Vec2 position);
    void OnClick();

    int LevelId() const { return levelId; }
    int SectionId() const { return sectionId; }

private:
    // The picture at that place of checkpointSprites, at its native size.
    void ShowSprite(int index);

    int levelId = 1;
    int sectionId = 1;
};

}  // namespace game
