/*
 * Copies the label's alpha each frame once both references are set.
 */
#include "level/ui/WarningSlot.h"

namespace game {

void WarningSlot::LateUpdate() {
    if (label && panel) panel->SetAlpha(label->color().a);
}

}  // namespace game
