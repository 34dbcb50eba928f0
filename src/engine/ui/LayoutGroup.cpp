/*
 * Measures and places children along a main axis and a cross axis, so the same code serves rows
 * and columns. BlockSize and ArrangeChildren share one child list and one sizing rule, which keeps
 * the size a group reports in step with what it lays out. Nested groups are measured recursively
 * through LayoutUtility, but only direct children are placed, from the group's current rectangle,
 * so an outer group has to be arranged before the groups inside it.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Where the block sits in the free room: 0 start (left / top), 0.5 centre, 1 end.
float AlignFraction(LayoutGroup::Alignment a, int axis) {
    // The enumerators run row by row, three to a row, and this arithmetic relies on that order:
    // MiddleRight is 5, so column 2 and row 1, giving 1 horizontally and 0.5 vertically.
    int i = static_cast<int>(a);
    int column = i % 3, row = i / 3;
    return (axis == 0 ? column : row) * 0.5f;
}

float Get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform().Children()) {
        SceneObject& o = t->Owner();
        if (!o.activeSelf()) continue;
        RectTransform* rt = RectTransform::Of(o);
        if (rt && !LayoutUtility::IgnoresLayout(*rt)) out.push_back(rt);
    }
    return out;
}

float LayoutGroup::ChildSize(RectTransform& child, int axis, bool preferred) const {
    bool controlled = axis == 0 ? controlChildWidth : controlChildHeight;
    // A size the group does not control is read from the child's own rectangle, so minimum and
    // preferred come out the same.
    if (!controlled) return Get(child.rect().size(), axis);
    return preferred ? LayoutUtility::PreferredSize(child, axis) : LayoutUtility::MinSize(child, axis);
}

float LayoutGroup::BlockSize(int axis, bool preferred) {
    auto kids = Children();
    float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    float total = 0.0f;
    for (size_t i = 0; i < kids.size(); ++i) {
        float s = ChildSize(*kids[i], axis, preferred);
        // Sizes add up along the row, while across it the largest child decides.
        total = axis == MainAxis() ? total + s : std::max(total, s);
    }
    if (axis == MainAxis() && kids.size() > 1) total += spacing * static_cast<float>(kids.size() - 1);
    return pad + total;
}

float LayoutGroup::MinSize(int axis) { return BlockSize(axis, false); }
float LayoutGroup::PreferredSize(int axis) { return BlockSize(axis, true); }

void LayoutGroup::ArrangeChildren() {
    RectTransform* self = RectTransform::Of(gameObject());
    if (!self) return;
    auto kids = Children();
    // Past this point there is at least one child, so the unsigned size() - 1 below cannot wrap.
    if (kids.empty()) return;
    const Rect r = self->rect();
    const int main = MainAxis(), cross = 1 - main;
    const float availMain =
        (main == 0 ? r.width - padding.left - padding.right : r.height - padding.top - padding.bottom);
    const float availCross =
        (cross == 0 ? r.width - padding.left - padding.right : r.height - padding.top - padding.bottom);
    const bool controlMain = main == 0 ? controlChildWidth : controlChildHeight;
    const bool controlCross = cross == 0 ? controlChildWidth : controlChildHeight;
    const bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
    const bool expandCross = cross == 0 ? childForceExpandWidth : childForceExpandHeight;

    std::vector<float> sizes(kids.size()), crossSizes(kids.size());
    float total = spacing * static_cast<float>(kids.size() - 1);
    for (size_t i = 0; i < kids.size(); ++i) {
        sizes[i] = ChildSize(*kids[i], main, true);
        crossSizes[i] = (controlCross && expandCross) ? availCross : ChildSize(*kids[i], cross, true);
        total += sizes[i];
    }
    // Free room along the row: shared out when forced to expand, else the block is aligned in it.
    float extra =
        expandMain && total < availMain ? (availMain - total) / static_cast<float>(kids.size()) : 0.0f;
    // When the free room was shared out the block fills availMain and alignment has nothing left
    // to move. A block too large for the group starts at the padding and runs over the far end.
    float blockSize = total + extra * static_cast<float>(kids.size());
    float startMain = (main == 0 ? padding.left : padding.top) +
                      std::max(0.0f, availMain - blockSize) * AlignFraction(childAlignment, main);

    float pos = startMain;
    for (size_t i = 0; i < kids.size(); ++i) {
        RectTransform& c = *kids[i];
        float slot = sizes[i] + extra;
        // With size 50 and extra 20 the slot is 70: a controlled child grows to 70, any other
        // stays at 50 and moves 0, 10 or 20 within its slot.
        float sizeMain = controlMain ? slot : sizes[i];
        float offsetMain = pos + (slot - sizeMain) * AlignFraction(childAlignment, main);
        float offsetCross = (cross == 0 ? padding.left : padding.top) +
                            (availCross - crossSizes[i]) * AlignFraction(childAlignment, cross);
        Vec2 size = main == 0 ? Vec2{sizeMain, crossSizes[i]} : Vec2{crossSizes[i], sizeMain};
        // Offsets run right from the left edge and down from the top edge.
        Vec2 fromTopLeft = main == 0 ? Vec2{offsetMain, offsetCross} : Vec2{offsetCross, offsetMain};
        Vec2 pivot = c.pivot();
        // The anchored position goes to the pivot and y points up, hence the minus sign. A 100 by
        // 40 child with a centred pivot, 10 right and 20 down, lands at (60, -40).
        Vec2 anchored{fromTopLeft.x + pivot.x * size.x, -(fromTopLeft.y + (1.0f - pivot.y) * size.y)};
        c.Place({0, 1}, {0, 1}, size, anchored);
        pos += slot + spacing;
    }
}

}  // namespace engine
