#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RichText.h"

namespace engine {
namespace {

LayoutElement* ElementOf(RectTransform& rt) {
    auto* e = rt.gameObject().GetComponent<LayoutElement>();
    return e && e->enabled() ? e : nullptr;
}

LayoutGroup* GroupOf(RectTransform& rt) {
    auto* g = rt.gameObject().GetComponent<LayoutGroup>();
    return g && g->enabled() ? g : nullptr;
}

float IntrinsicPreferred(RectTransform& rt, int axis) {
    if (LayoutGroup* g = GroupOf(rt)) return g->PreferredSize(axis);
    if (auto* t = rt.gameObject().GetComponent<RichText>(); t && t->enabled()) {
        return axis == 0 ? t->preferredWidth() : t->preferredHeight();
    }
    if (auto* i = rt.gameObject().GetComponent<Image>(); i && i->enabled() && i->sprite()) {
        return static_cast<float>(axis == 0 ? i->sprite()->pixelWidth : i->sprite()->pixelHeight);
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
    return std::max(MinSize(rt, axis), pref);
}

}  // namespace engine
