#pragma once
// LayoutGroup: places its active children in a row (horizontal) or a column (vertical), in sibling
// order, with padding, spacing and an alignment for the block when it is smaller than the group.
// With controlChildWidth/Height it also sizes them to their preferred sizes (or, with
// childForceExpand, shares out the free room); otherwise it keeps their sizes. Children end up
// anchored to the group's top-left corner, and keep their places when the group is disabled.
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Behaviour {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    struct Padding {
        float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    };

    Padding padding;
    float spacing = 0.0f;
    Alignment childAlignment = Alignment::UpperLeft;
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    // Sets the children's anchors, sizes and places in the group's current rectangle.
    void ArrangeChildren();
    // Sizes of the whole block on an axis (0 horizontal, 1 vertical), padding included.
    float MinSize(int axis);
    float PreferredSize(int axis);

protected:
    // 0 for a row, 1 for a column.
    virtual int MainAxis() const = 0;

private:
    std::vector<RectTransform*> Children() const;  // not owning
    float ChildSize(RectTransform& child, int axis, bool preferred) const;
    float BlockSize(int axis, bool preferred);
};

}  // namespace engine
