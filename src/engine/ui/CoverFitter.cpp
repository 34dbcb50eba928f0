#include "engine/ui/CoverFitter.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Rect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CoverFitter::Fit() {
    RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt || !(aspectRatio > 0.0f)) return;
    const Rect parent = rt->ParentRect();
    // Whichever of the parent's sides is relatively longer decides; the other side overflows.
    const Vec2 size{std::max(parent.width, parent.height * aspectRatio),
                    std::max(parent.height, parent.width / aspectRatio)};
    // Moving the focus to the centre, but never so far that an edge of the parent is left uncovered.
    const Vec2 slack = (size - parent.size()) * 0.5f;
    const Vec2 shift{std::clamp((0.5f - focus.x) * size.x, -slack.x, slack.x),
                     std::clamp((0.5f - focus.y) * size.y, -slack.y, slack.y)};
    rt->Place({0.5f, 0.5f}, {0.5f, 0.5f}, size, shift);
}

}  // namespace engine
