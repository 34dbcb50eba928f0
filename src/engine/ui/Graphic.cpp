/*
 * Ties a drawable to the RectTransform on its own object, adding one in Awake or on first use when
 * it is missing, and hit-tests local points against that rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const {
    if (RectTransform* rt = rectCache.Get()) return *rt;
    RectTransform* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) rt = &gameObject().AddComponent<RectTransform>();
    rectCache = rt;
    return *rt;
}

bool Graphic::HitTest(Vec2 local) const { return rectTransform().rect().Contains(local); }

}  // namespace engine
