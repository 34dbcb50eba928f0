#pragma once
// Place: where an interface rectangle sits in its parent's rectangle. An anchor point of the parent
// (0–1 of its size), the rectangle's pivot (0–1 of its own size) and the canvas units from the one to the
// other; a size in canvas units. Anchors that span (a strip along an edge, a panel filling its parent)
// add the parent's span to the size. Written with the parent's reference layout in mind (1920 × 1080
// for a full-screen canvas), so a piece anchored to an edge or a corner keeps to it on any screen shape.
#include <optional>

#include "engine/core/Math.h"

namespace engine {

struct Place {
    Vec2 size;                // canvas units (added to the anchors' span where they span)
    Vec2 anchor{0.5f, 0.5f};  // the parent's point the position counts from (the span's lower corner)
    Vec2 position;            // canvas units from the anchor point to the pivot
    Vec2 pivot{0.5f, 0.5f};   // the rectangle's own point that stands at the position
    // Where set, the anchors span from `anchor` to this point of the parent.
    std::optional<Vec2> anchorMax;

    // Fills the parent's rectangle exactly.
    static Place Fill() { return Place{.anchor = {0.0f, 0.0f}, .anchorMax = Vec2{1.0f, 1.0f}}; }
};

}  // namespace engine
