/*
 * Finds an element's size on one axis by trying sources in order: an enabled LayoutElement with a
 * non-negative value, an enabled LayoutGroup on the same object, then, for preferred sizes, the
 * first enabled graphic that reports one, and finally 0. A group that controls its children's
 * sizes asks here again for each child, so nested layouts are measured recursively.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {
namespace {

LayoutElement* ElementOf(RectTransform& rt) {
    LayoutElement* e = rt.Parts().element.Get();
    return e && e->enabled() ? e : nullptr;
}

LayoutGroup* GroupOf(RectTransform& rt) {
    LayoutGroup* g = rt.Parts().layoutGroup.Get();
    return g && g->enabled() ? g : nullptr;
}

float IntrinsicPreferred(RectTransform& rt, int axis) {
    if (LayoutGroup* g = GroupOf(rt)) return g->PreferredSize(axis);
    float size = 0.0f;
    for (const Ref<Graphic>& ref : rt.Parts().graphics) {
        Graphic* g = ref.Get();
        if (g && g->enabled() && g->PreferredSize(axis, size)) return size;
    }
    return 0.0f;
}

}  // namespace

bool LayoutUtility::IgnoresLayout(RectTransform& rt) {
    LayoutElement* e = ElementOf(rt);
    return e && e->ignoreLayout;
}

float LayoutUtility::MinSize(RectTransform& rt, int axis) {
    if (LayoutElement* e = ElementOf(rt)) {
        float v = axis == 0 ? e->minWidth : e->minHeight;
        if (v >= 0.0f) return v;
    }
    if (LayoutGroup* g = GroupOf(rt)) return g->MinSize(axis);
    return 0.0f;
}

float LayoutUtility::PreferredSize(RectTransform& rt, int axis) {
    float pref = -1.0f;
    if (LayoutElement* e = ElementOf(rt)) pref = axis == 0 ? e->preferredWidth : e->preferredHeight;
    if (pref < 0.0f) pref = IntrinsicPreferred(rt, axis);
    // The minimum wins over a smaller preference: minWidth 80 with preferredWidth 50 gives 80.
    return std::max(MinSize(rt, axis), pref);
}

}  // namespace engine
