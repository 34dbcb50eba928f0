/*
 * Sets a line of text with SDL_ttf and lays it on the canvas as tinted quads, centred on a point.
 * Drawing first picks a font size by measuring and shrinking, then rasterises the words in white,
 * once plain and, if an outline is wanted, once thickened. Each picture becomes a texture whose
 * colour comes from the quad's vertices, the rim going down before the fill.
 */
#include "MockText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "SheetCanvas.h"
#include "engine/ui/FontLibrary.h"

namespace artview {
namespace {

// The text's picture as straight-alpha RGBA pixels (white, the coverage in alpha), or empty.
struct TextPicture {
    int width = 0, height = 0;
    std::vector<uint32_t> rgba;
};

TextPicture Render(TTF_Font* font, const std::string& utf8, int outline) {
    TextPicture out;
    // The outline is state kept on the font, so it is put back to 0 after rendering; otherwise
    // later measurements with this font would include the rim.
    TTF_SetFontOutline(font, outline);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_SetFontOutline(font, 0);
    if (!surface) return out;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!converted) return out;
    out.width = converted->w;
    out.height = converted->h;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        // Copied row by row because the surface's pitch may be longer than width × 4 bytes.
        std::memcpy(&out.rgba[static_cast<size_t>(y) * out.width],
                    static_cast<const uint8_t*>(converted->pixels) + static_cast<size_t>(y) * converted->pitch,
                    static_cast<size_t>(out.width) * 4);
    }
    SDL_FreeSurface(converted);
    return out;
}

void Quad(SheetCanvas& canvas, const TextPicture& picture, float left, float top, engine::Color color) {
    if (picture.rgba.empty()) return;
    const engine::TextureId texture =
        canvas.Draw().renderer().CreateTexture(picture.width, picture.height, picture.rgba);
    if (texture == 0) return;
    const float w = static_cast<float>(picture.width), h = static_cast<float>(picture.height);
    const std::vector<engine::Vertex2D> v = {{{left, top}, color, {0, 0}},
                                             {{left + w, top}, color, {1, 0}},
                                             {{left + w, top + h}, color, {1, 1}},
                                             {{left, top + h}, color, {0, 1}}};
    canvas.Triangles(texture, v, {0, 1, 2, 0, 2, 3});
}

}  // namespace

float MockText::Width(const std::string& utf8, float pixelSize) const {
    TTF_Font* font = engine::FontLibrary::Instance().Get(face, true, static_cast<int>(pixelSize + 0.5f));
    int width = 0;
    if (font) TTF_SizeUTF8(font, utf8.c_str(), &width, nullptr);
    return static_cast<float>(width);
}

bool MockText::Draw(SheetCanvas& canvas, const std::string& utf8, float x, float y, const Style& style) const {
    if (utf8.empty()) return true;
    engine::FontLibrary& fonts = engine::FontLibrary::Instance();
    float size = style.pixelSize;
    bool fits = true;
    TTF_Font* font = nullptr;
    int width = 0;
    for (;;) {
        font = fonts.Get(face, style.bold, static_cast<int>(size + 0.5f));
        if (!font) {
            std::fprintf(stderr, "artview: no font for \"%s\"\n", utf8.c_str());
            return false;
        }
        TTF_SizeUTF8(font, utf8.c_str(), &width, nullptr);
        // The rim adds its thickness on both sides: 300 px of text with a 3 px outline needs 306.
        if (style.maxWidth <= 0.0f || width + 2 * style.outlinePixels <= style.maxWidth) break;
        if (size <= style.minPixelSize) {
            fits = false;
            break;
        }
        // Steps down one pixel but lands exactly on the floor: 18.5 becomes 18, which is measured
        // once more before giving up. A label that still does not fit is drawn anyway, at that
        // size.
        size = std::max(style.minPixelSize, size - 1.0f);
    }
    if (!fits) std::fprintf(stderr, "artview: \"%s\" does not fit %.0f px\n", utf8.c_str(), style.maxWidth);
    const TextPicture plain = Render(font, utf8, 0);
    const float left = x - plain.width * 0.5f, top = y - plain.height * 0.5f;
    if (style.outlinePixels > 0) {
        const TextPicture rim = Render(font, utf8, style.outlinePixels);
        // The outlined picture is larger by the outline on every side, so it starts that much
        // further up and left to stay centred behind the fill.
        Quad(canvas, rim, left - style.outlinePixels, top - style.outlinePixels, style.outline);
    }
    Quad(canvas, plain, left, top, style.fill);
    return fits;
}

}  // namespace artview
