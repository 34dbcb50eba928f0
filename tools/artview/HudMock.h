#pragma once
// HudMock: the level interface laid over a 1920 × 1080 screen the way a player sees it (one canvas
// pixel per picture pixel of the interface sprites): dashboard with needles, distance bar with its
// markers, pause button, bullet counter, a warning, and the driving buttons (one of them pressed).
// Only to judge sizes, colours and readability; the real layout is the interface scene's.
#include "engine/render/SpriteLibrary.h"

namespace artview {

class SheetCanvas;

class HudMock {
public:
    explicit HudMock(engine::SpriteLibrary& library) : library(library) {}
    // False when a sprite is missing.
    bool Draw(SheetCanvas& canvas);

private:
    engine::SpriteLibrary& library;
};

}  // namespace artview
