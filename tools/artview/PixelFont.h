#pragma once
// PixelFont: a tiny built-in 5 × 7 bitmap font for the labels of contact sheets, drawn as plain-colour
// quads, so the viewer needs no font file. Knows a–z (shown in capitals), 0–9 and _ - / . : ( ) # x.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer2D.h"

namespace artview {

class PixelFont {
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;
    static constexpr int kAdvance = 6;  // glyph width plus one pixel of spacing

    // Width in screen pixels of `text` at `scale` screen pixels per font pixel.
    static int TextWidth(const std::string& text, int scale);
    // Appends the quads of `text` with its top-left corner at (x, y) (screen pixels, y down).
    static void Append(const std::string& text, float x, float y, int scale, engine::Color color,
                       std::vector<engine::Vertex2D>& vertices, std::vector<int>& indices);
};

}  // namespace artview
