#include "menu/LineAnimator.h"

namespace game {

// Stand-ins until step 2 of the menu.
engine::UiLine* LineAnimator::SetLine(const std::vector<engine::Vec3>&) { return nullptr; }
void LineAnimator::AnimateLineSegment(const std::vector<engine::Vec3>&, float,
                                      std::function<void()> onComplete) {
    if (onComplete) onComplete();
}
void LineAnimator::ClearLines() {}

}  // namespace game
