/*
 * Resizes an element along its constrained axes to the size LayoutUtility measures, doing nothing
 * without a RectTransform.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Fit() {
    RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt) return;
    const FitMode fits[2] = {horizontalFit, verticalFit};
    // Width is applied before height is measured, so a height that depends on the width sees the
    // new one.
    for (int axis = 0; axis < 2; ++axis) {
        if (fits[axis] == FitMode::Unconstrained) continue;
        float size = fits[axis] == FitMode::MinSize ? LayoutUtility::MinSize(*rt, axis)
                                                    : LayoutUtility::PreferredSize(*rt, axis);
        rt->SetSizeWithCurrentAnchors(
            axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    }
}

}  // namespace engine
