#pragma once
// MockText: words on a mock-up screen, set with the game's own font (Noto Sans CJK through SDL_ttf)
// in cream or ink with an ink or light outline, so a mock-up shows how the labels sit on the plates
// in every language. A label too wide for its box shrinks, down to a readable floor.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/FontFace.h"

namespace artview {

class SheetCanvas;

class MockText {
public:
    struct Style {
        float pixelSize = 40.0f;       // screen pixels
        engine::Color fill{1, 1, 1, 1};
        engine::Color outline{0, 0, 0, 1};
        int outlinePixels = 3;         // 0: none
        bool bold = true;
        float maxWidth = 0.0f;         // screen pixels; 0: no limit
        float minPixelSize = 18.0f;    // the floor a long label may shrink to
    };

    explicit MockText(engine::FontFace face) : face(face) {}

    // Draws `utf8` centred on (x, y) (screen pixels, y down). Returns false, and says so on stderr,
    // when the label does not fit its width even at the floor (or no font could be opened).
    bool Draw(SheetCanvas& canvas, const std::string& utf8, float x, float y, const Style& style) const;

    // Width in screen pixels of `utf8` at `pixelSize` (bold), 0 without a font.
    float Width(const std::string& utf8, float pixelSize) const;

private:
    engine::FontFace face;
};

}  // namespace artview
