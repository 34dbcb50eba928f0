#pragma once
// LayoutUtility: the minimum and preferred sizes of an element on one axis (0 horizontal, 1 vertical),
// from its LayoutElement, else its own layout group, text or sprite; what layout groups and
// content size fitters size things by.
#include "engine/ui/RectTransform.h"

namespace engine {

class LayoutUtility {
public:
    static float MinSize(RectTransform& rt, int axis);
    // Never below the minimum size.
    static float PreferredSize(RectTransform& rt, int axis);
    static bool IgnoresLayout(RectTransform& rt);
};

}  // namespace engine
