/*
 * Draws interface mock-ups given in units of a 1920 wide reference and turns them into pixels of a
 * canvas of another size. Layout y runs downwards: sprites and slices are flipped to the canvas's
 * upward y, while fills, text, lines and clips keep it. TopBar and Paragraph are built from the
 * simpler calls, and Car places its parts through a transform of its own. A missing sprite, a
 * failed label or an unknown car clears one shared flag and drawing carries on, so the flag is
 * worth reading once everything is drawn.
 */
#include "MockScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "CarLayouts.h"
#include "engine/render/Affine2D.h"

namespace artview {
namespace {

constexpr float kReferenceWidth = 1920.0f;
constexpr float kReferenceHeight = 1080.0f;
constexpr float kUnit = 100.0f;  // canvas units per world unit of an interface sprite (sizes are px / 100)
constexpr float kPictureHeight = 1440.0f;  // full-screen pictures cover 4:3 too
const engine::Color kCream = engine::Color::FromHex(0xfff1d6);
const engine::Color kInk = engine::Color::FromHex(0x1c1a24);

}  // namespace

// The width alone sets the scale, and the height then decides how many units fit below each other.
// 1440 × 1080 gives scale 0.75 and 1440 units, 1920 × 1080 gives 1 and 1080.
MockScreen::MockScreen(engine::SpriteLibrary& library, int width, int height, engine::FontFace face)
    : library(library), canvas(width, height, engine::Color::FromHex(0x102e34)), text(face) {
    scale = static_cast<float>(width) / kReferenceWidth;
    unitsHigh = static_cast<float>(height) / scale;
}

// Returns null for a missing sprite after clearing `ok`, which is not set again here; callers skip
// the sprite and go on, so one run reports all the gaps it meets.
const engine::Sprite* MockScreen::Get(const std::string& name) {
    const engine::Sprite* s = library.Get(name);
    if (!s) {
        std::fprintf(stderr, "artview: missing %s\n", name.c_str());
        ok = false;
    }
    return s;
}

// Moves a y of the 1080 high layout to the real height. With 1440 units, Middle adds 180 and
// Bottom 360, while at 1080 the three anchors agree.
float MockScreen::Y(float y, Anchor anchor) const {
    switch (anchor) {
        case Anchor::Top: return y;
        case Anchor::Middle: return y + (unitsHigh - kReferenceHeight) * 0.5f;
        case Anchor::Bottom: return y + (unitsHigh - kReferenceHeight);
    }
    return y;
}

void MockScreen::Sprite(const std::string& name, float x, float y, Anchor anchor, float size, float degrees,
                        engine::Color tint) {
    const engine::Sprite* s = Get(name);
    if (!s) return;
    const float px = x * scale, pyUp = static_cast<float>(canvas.Height()) - Y(y, anchor) * scale;
    canvas.SpriteAt(*s, engine::Affine2D::TRS({px, pyUp}, degrees, {kUnit * scale * size, kUnit * scale * size}),
                    tint);
}

// (x, y) is the centre, but NineSlice wants the lower left corner in upward pixels, hence the half
// width taken off and the half height added before the flip.
void MockScreen::Slice(const std::string& name, float x, float y, float w, float h, Anchor anchor) {
    const engine::Sprite* s = Get(name);
    if (!s) return;
    const float left = (x - w * 0.5f) * scale;
    const float bottomUp = static_cast<float>(canvas.Height()) - (Y(y, anchor) + h * 0.5f) * scale;
    canvas.NineSlice(*s, left, bottomUp, w * scale, h * scale, scale);
}

void MockScreen::Picture(const std::string& base) {
    // Cover the screen keeping the picture's shape: 1920 wide, and taller than any screen we match.
    const float pictureScale = std::max(1.0f, unitsHigh / kPictureHeight);
    const float w = kReferenceWidth * pictureScale, h = kPictureHeight * pictureScale;
    // At 1080 units high the 1440 high picture starts at −180, so 180 units are cut off at top and
    // bottom. Beyond 1440 it grows and is cut at the sides instead.
    const float left = (kReferenceWidth - w) * 0.5f, top = (unitsHigh - h) * 0.5f;
    for (int c = 0; c < 2; ++c) {
        for (int r = 0; r < 2; ++r) {
            // c counts columns from the left and r rows from the bottom: at 1080 units, row 0 is
            // centred at y 900 and row 1 at 180.
            const std::string name = base + "_" + std::to_string(c) + "_" + std::to_string(r);
            const engine::Sprite* s = Get(name);
            if (!s) continue;
            // The tile's pivot is its centre; tiles reach past their quarter by the same overlap.
            const float cx = left + (c + 0.5f) * w * 0.5f, cy = top + h - (r + 0.5f) * h * 0.5f;
            canvas.SpriteAt(*s, engine::Affine2D::TRS({cx * scale, static_cast<float>(canvas.Height()) - cy * scale}, 0.0f,
                                                      {kUnit * scale * pictureScale, kUnit * scale * pictureScale}));
        }
    }
}

// Takes no anchor, so y is measured from the screen's top edge. The rectangle holds for later
// drawing until the next call.
void MockScreen::Clip(float x, float y, float w, float h) {
    canvas.Draw().renderer().SetClip(static_cast<int>(x * scale), static_cast<int>(y * scale),
                                     static_cast<int>(w * scale), static_cast<int>(h * scale));
}

void MockScreen::Fill(float x, float y, float w, float h, engine::Color color, Anchor anchor) {
    canvas.FillRect(x * scale, Y(y, anchor) * scale, w * scale, h * scale, color);
}

void MockScreen::Text(const std::string& utf8, float x, float y, float size, Anchor anchor, float maxWidth,
                      bool ink, float alpha) {
    MockText::Style style;
    style.pixelSize = size * scale;
    // Text may shrink to 70% of its size but not below 14 pixels: size 44 at scale 1 stops at
    // 30.8, size 30 at scale 0.5 stops at 14.
    style.minPixelSize = std::max(14.0f, size * scale * 0.7f);
    style.maxWidth = maxWidth * scale;
    style.fill = ink ? kInk : kCream;
    style.outline = ink ? engine::Color{1, 1, 1, 0.0f} : kInk;
    style.outlinePixels = ink ? 0 : std::max(2, static_cast<int>(std::lround(4.0f * scale)));
    // Applied to the style's own copies, after the colours are chosen; fill and outline fade
    // together.
    style.fill.a *= alpha;
    style.outline.a *= alpha;
    if (!text.Draw(canvas, utf8, x * scale, Y(y, anchor) * scale, style)) ok = false;
}

void MockScreen::Polyline(const std::vector<engine::Vec2>& points, float thickness, engine::Color color,
                          Anchor anchor) {
    // Each segment as a quad with round joints made of a small disc fan, as a thick line renderer does.
    std::vector<engine::Vertex2D> v;
    std::vector<int> idx;
    const float h = thickness * 0.5f * scale;
    auto screen = [&](engine::Vec2 p) { return engine::Vec2{p.x * scale, Y(p.y, anchor) * scale}; };
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const engine::Vec2 a = screen(points[i]), b = screen(points[i + 1]);
        engine::Vec2 d = b - a;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // Coinciding points have no direction, and dividing by their length would spoil the normal
        // below.
        if (len < 1e-3f) continue;
        const engine::Vec2 n{-d.y / len * h, d.x / len * h};
        const int base = static_cast<int>(v.size());
        for (engine::Vec2 p : {a + n, b + n, b - n, a - n}) v.push_back({p, color, {0, 0}});
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    }
    // Discs go on the inner points, so the line's two ends stay square. Writing i + 1 < size, not
    // i < size − 1, keeps an empty list from wrapping the unsigned count.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const engine::Vec2 c = screen(points[i]);
        const int base = static_cast<int>(v.size());
        v.push_back({c, color, {0, 0}});
        constexpr int kSteps = 16;
        for (int k = 0; k <= kSteps; ++k) {
            const float a = 6.2831853f * k / kSteps;
            v.push_back({{c.x + std::cos(a) * h, c.y + std::sin(a) * h}, color, {0, 0}});
            if (k > 0) {
                // Rim point k is stored at base + 1 + k, so this joins the centre with rim points
                // k − 1 and k. The last rim point repeats the first, which closes the disc.
                idx.push_back(base);
                idx.push_back(base + k);
                idx.push_back(base + k + 1);
            }
        }
    }
    canvas.Triangles(0, v, idx);
}

// Puts a space before each group of three digits counted from the right: 12500 becomes "12 500"
// and 900 stays as it is. The value must not be negative, as the sign would count as a digit.
std::string MockScreen::Grouped(int value) {
    std::string digits = std::to_string(value), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return out;
}

void MockScreen::TopBar(int coins, const std::string& stage) {
    constexpr float kY = 62.0f;  // the bar's middle, 124 high
    Slice("menu/top_bar", 960, kY, 1940, 124);
    Sprite("menu/button_settings", 80, kY);
    Slice("menu/coin_plate", 340, kY, 360, 96);
    Text(Grouped(coins), 322, kY, 44, Anchor::Top, 230);
    Sprite("ui/coin_icon", 472, kY, Anchor::Top, 0.52f);
    Slice("menu/stage_plate", 1500, kY, 440, 96);
    Text(stage, 1531, kY, 42, Anchor::Top, 270);
}

// Fills lines greedily and centres the block of lines on y. A single space anywhere makes the
// whole text break at spaces only.
void MockScreen::Paragraph(const std::string& utf8, float x, float y, float size, float width, Anchor anchor) {
    // Break at spaces, and between any two characters of a text without spaces (Chinese).
    std::vector<std::string> tokens;
    const bool spaced = utf8.find(' ') != std::string::npos;
    std::string cur;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the character's length, so the text must be valid UTF-8: 0xd0 starts
        // two bytes, 0xe4 three.
        const size_t len = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
        const std::string ch = utf8.substr(i, len);
        i += len;
        if (spaced) {
            if (ch == " ") {
                if (!cur.empty()) tokens.push_back(cur);
                cur.clear();
            } else {
                cur += ch;
            }
        } else {
            tokens.push_back(ch);
        }
    }
    if (!cur.empty()) tokens.push_back(cur);
    const std::string gap = spaced ? " " : "";
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& t : tokens) {
        const std::string trial = line.empty() ? t : line + gap + t;
        // An empty line takes its token whatever the width, so a word that is too long gets a line
        // of its own and no blank line is produced.
        if (!line.empty() && text.Width(trial, size * scale) > width * scale) {
            lines.push_back(line);
            line = t;
        } else {
            line = trial;
        }
    }
    if (!line.empty()) lines.push_back(line);
    const float lineHeight = size * 1.25f;
    // Three lines of size 40 are 50 apart, so the first is at y − 50 and the last at y + 50.
    const float top = y - lineHeight * (static_cast<float>(lines.size()) - 1.0f) * 0.5f;
    for (size_t i = 0; i < lines.size(); ++i) Text(lines[i], x, top + lineHeight * static_cast<float>(i), size, anchor);
}

// Stands the car with its lowest wheel point on y and returns the y of the body's origin, already
// freed of the anchor's shift. The caller can pass that back with the same anchor, as MapMock does
// for the sheet and the lock.
float MockScreen::Car(int carId, float x, float y, Anchor anchor, float size, int armor, bool turbo, bool gun,
                      int tyre) {
    const std::vector<CarLayout>& cars = CarLayouts();
    if (carId < 0 || carId >= static_cast<int>(cars.size())) {
        ok = false;
        return y;
    }
    const CarLayout& car = cars[static_cast<size_t>(carId)];
    float lowest = 0.0f;
    for (engine::Vec2 w : car.wheels) lowest = std::min(lowest, w.y - car.wheelRadius);
    const float ppu = kUnit * size * scale;  // screen pixels per metre of the car's art
    const float groundUp = static_cast<float>(canvas.Height()) - Y(y, anchor) * scale;
    const engine::Affine2D place = engine::Affine2D::TRS({x * scale, groundUp - lowest * ppu}, 0.0f, {ppu, ppu});
    // `at` is in the car's own metres; multiplying by `place` scales and moves it with the body.
    // The calls below run from back to front: booster, body, plates, gun, wheels.
    auto draw = [&](const std::string& name, engine::Vec2 at, float spin = 0.0f) {
        if (const engine::Sprite* s = Get(name)) canvas.SpriteAt(*s, place * engine::Affine2D::TRS(at, spin, {1, 1}));
    };
    if (turbo) draw("cars/turbo_booster", car.turbo);
    draw(car.prefix + "_body", {0, 0});
    static const char* const kPlates[] = {"_armor1_front", "_armor2_roof", "_armor3_back"};
    // Plates add up with the level: armor 2 shows the front and the roof, and levels past 3 add
    // nothing.
    for (int i = 0; i < std::min(armor, 3); ++i) draw(car.prefix + kPlates[i], {0, 0});
    if (gun) draw("cars/roof_gun", car.gun);
    float spin = 17.0f;
    for (engine::Vec2 w : car.wheels) {
        draw(car.prefix + "_wheel" + std::to_string(std::clamp(tyre, 0, 3)), w, spin);
        spin += 41.0f;
    }
    // Turns the origin back into layout units. At scale 1 and 1080 high, y 660 with the origin 120
    // pixels above the ground gives 1080 − (420 + 120) = 540.
    return (static_cast<float>(canvas.Height()) - (groundUp - lowest * ppu)) / scale - (Y(y, anchor) - y);
}

// Reports just whether the file was saved; missing sprites and failed labels do not count here, so
// the caller has to combine both results.
bool MockScreen::Write(const std::string& path) {
    if (!canvas.WritePng(path)) return false;
    std::printf("wrote %s\n", path.c_str());
    return true;
}

}  // namespace artview
