#pragma once
// UiKit: builds the pieces of the canvas screens under a parent: rectangles placed by anchors (Place),
// pictures from the sprite library, labels that fit their boxes (LabelStyle), picture buttons with their
// pressed picture, icon and label (ButtonArt), see-through hit areas, and the drawing-order moves that
// slot a piece in among pieces built earlier. Every piece is a child object of the parent with a
// RectTransform; a rectangle keeps the place it is given even when it wakes later (a scene built in
// steps, a window that starts hidden).
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/kit/ButtonArt.h"
#include "engine/ui/kit/LabelStyle.h"
#include "engine/ui/kit/Place.h"

namespace engine {

class Transform;

// What AddButton made; icon and label are null where the art has none.
struct ButtonParts {
    Button& button;
    Image& image;
    RectTransform* icon = nullptr;  // not owning
    RichText* label = nullptr;      // not owning
};

// UiKit: static builders of interface pieces.
class UiKit {
public:
    // An empty rectangle at `place` in `parent`.
    static RectTransform& AddRect(Transform& parent, std::string name, const Place& place);
    // A rectangle filling its parent.
    static RectTransform& AddStretched(Transform& parent, std::string name);

    // The sprite library's sprite (null for an empty name or a missing picture). Not owning.
    static const Sprite* SpriteNamed(const std::string& name);
    // A picture on the rectangle, tinted `color` (a plain colour without a sprite); pointers pass
    // through it.
    static Image& AddImage(RectTransform& rect, const std::string& sprite, Color color = {});
    // A rectangle with a picture kept to its shape.
    static RectTransform& AddPicture(Transform& parent, std::string name, const std::string& sprite,
                                     const Place& place);

    // The label on the rectangle, in `style`, showing `text`.
    static RichText& AddLabel(RectTransform& rect, const LabelStyle& style, std::string text = {});
    // A rectangle at `place` holding a label.
    static RichText& AddText(Transform& parent, std::string name, const Place& place, const LabelStyle& style,
                             std::string text = {});

    // A picture button: its picture is the hit area and shows the pressed and disabled looks; with a
    // pressed sprite it changes picture while held instead of darkening. The icon ("Icon") and the label
    // ("Label") are its children, in that order.
    static ButtonParts AddButton(Transform& parent, std::string name, const Place& place,
                                 const ButtonArt& art);
    // A see-through button over the whole parent (skip areas): it keeps its look pressed or disabled.
    static Button& AddHitArea(Transform& parent, std::string name);

    // Moves `piece` among its siblings so that it draws just before `sibling` (or just after it); a piece
    // that is not a sibling stays where it is.
    static void PlaceBefore(Transform& piece, const Transform& sibling);
    static void PlaceAfter(Transform& piece, const Transform& sibling);
};

}  // namespace engine
