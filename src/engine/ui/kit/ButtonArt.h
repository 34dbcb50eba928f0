#pragma once
// ButtonArt: how a picture button looks: its picture (also its hit area), the picture it shows while
// held, and what stands on it: an icon and a label, each placed in the button's rectangle.
#include <optional>
#include <string>

#include "engine/ui/kit/LabelStyle.h"
#include "engine/ui/kit/Place.h"

namespace engine {

struct ButtonArt {
    std::string sprite;  // the sprite library's name of the button's picture
    // Shown while the button is held, in place of the darker tint; empty: the tint shows the press.
    std::string pressedSprite;
    bool preserveAspect = false;  // the picture keeps its shape inside the button's rectangle

    // A picture on the button, kept to its shape (empty: none), drawn under the label.
    std::string icon;
    Place iconPlace;
    // A label on the button (unset: none), with its first text.
    std::optional<LabelStyle> label;
    Place labelPlace;
    std::string text;
};

}  // namespace engine
