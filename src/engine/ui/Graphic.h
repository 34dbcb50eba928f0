#pragma once
// Graphic: base of everything a canvas draws (images, rich texts, lines). It has a colour with alpha,
// a tint that buttons lay over it for their pressed and disabled looks, and a raycast-target flag
// that decides whether pointers can hit it.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class RectTransform;

class Graphic : public Behaviour {
public:
    // Adds a RectTransform to the object when it has none.
    void Awake() override;

    Color color() const { return colorValue; }
    virtual void SetColor(Color c) { colorValue = c; }
    void SetAlpha(float alpha) { colorValue.a = alpha; }
    Color tint() const { return tintValue; }
    void SetTint(Color c) { tintValue = c; }

    bool raycastTarget = true;

    RectTransform& rectTransform() const;
    // Fills `mesh` with this graphic's triangles in local canvas units, colours before tint and alpha.
    virtual void Populate(UiMesh& mesh, const UiDrawContext& context) = 0;
    // Whether a point in local canvas units hits the graphic (its rectangle by default).
    virtual bool HitTest(Vec2 local) const;
    // The size its content asks of a layout on an axis (0 horizontal, 1 vertical); false for none.
    virtual bool PreferredSize(int /*axis*/, float& /*size*/) { return false; }

private:
    Color colorValue;
    Color tintValue;
    mutable Ref<RectTransform> rectCache;
};

}  // namespace engine
