#pragma once
// Image: draws a sprite (or a plain colour without one) in its rectangle, tinted by its colour.
// preserveAspect fits the picture inside the rectangle without stretching it; the Filled type draws
// only fillAmount (0–1) of the width, from the left or the right edge. The Sliced type keeps the
// sprite's nine-slice border: corners at their size, edges stretched along their side, the centre both
// ways; it honours fillAmount too, cutting the laid-out picture without squashing its ends (bars).
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillOrigin { Left, Right };

    const Sprite* sprite() const { return spriteValue; }
    void SetSprite(const Sprite* s) { spriteValue = s; }  // not owning; the sprite library keeps it
    bool preserveAspect = false;
    Type type = Type::Simple;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount() const { return fill; }
    void SetFillAmount(float value) { fill = math::Clamp01(value); }

    // Sizes the rectangle to the sprite's picture (one canvas unit per picture pixel).
    void SetNativeSize();

    // Canvas units per picture pixel of a sliced border: one, as SetNativeSize, so at the reference
    // resolution a corner shows pixel for pixel. A rectangle narrower (or lower) than its two borders
    // shrinks both in proportion so they meet.
    static constexpr float kBorderUnitsPerPixel = 1.0f;

    void Populate(UiMesh& mesh, const UiDrawContext& context) override;
    // The sprite's picture size.
    bool PreferredSize(int axis, float& size) override;

private:
    // The sliced picture over `r`, cut to the horizontal span [cutLo, cutHi].
    void PopulateSliced(UiMesh& mesh, const Rect& r, float cutLo, float cutHi) const;

    const Sprite* spriteValue = nullptr;  // not owning
    float fill = 1.0f;
};

}  // namespace engine
