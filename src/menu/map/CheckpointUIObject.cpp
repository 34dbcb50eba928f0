#include "menu/map/CheckpointUIObject.h"

namespace game {

void CheckpointUIObject::Set(int level, int section) {
    levelId = level;
    sectionId = section;
    SetUI();
}

// stand-in until the map is built: the operations below do nothing yet.
void CheckpointUIObject::SetUI() {}
void CheckpointUIObject::SetLockImg() {}
void CheckpointUIObject::UnlockAnimation(float, std::function<void()> onComplete) {
    if (onComplete) onComplete();
}
void CheckpointUIObject::SetAnchoredPosition(engine::Vec2) {}
void CheckpointUIObject::OnClick() {}

}  // namespace game
