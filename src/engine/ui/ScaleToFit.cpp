/*
 * Pins the element to its parent's centre and applies one scale, the smallest of 1 and both
 * parent-to-size ratios: 960 × 1080 gives 0.5 for the default size.
 */
#include "engine/ui/ScaleToFit.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Rect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ScaleToFit::Fit() {
    RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt || !(size.x > 0.0f) || !(size.y > 0.0f)) return;
    const Rect parent = rt->ParentRect();
    float scale = std::min({1.0f, parent.width / size.x, parent.height / size.y});
    // An empty parent would give 0 and make the element vanish.
    if (!(scale > 0.0f)) scale = 1.0f;
    rt->Place({0.5f, 0.5f}, {0.5f, 0.5f}, size, {});
    transform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace engine
