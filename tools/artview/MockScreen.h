#pragma once
// MockScreen: one screen of the menu scene laid out on the 1920-wide reference canvas the way the
// game's canvas scaler matches width on these screens (1080 units high at 16:9, 1440 at 4:3), for
// mock-ups of the menu, garage and map art. Positions are canvas units from the top-left, y down, of
// the 1920 × 1080 layout; `Anchor` says whether a thing keeps its distance to the top, the middle or
// the bottom of a taller screen.
#include <string>

#include "MockText.h"
#include "SheetCanvas.h"
#include "engine/render/SpriteLibrary.h"

namespace artview {

class MockScreen {
public:
    enum class Anchor { Top, Middle, Bottom };

    MockScreen(engine::SpriteLibrary& library, int width, int height, engine::FontFace face);
    bool IsValid() const { return canvas.IsValid(); }
    // Canvas units high (1080 at 16:9).
    float Height() const { return unitsHigh; }
    // Screen pixels per canvas unit.
    float Scale() const { return scale; }
    // False once any sprite was missing or any label did not fit.
    bool Ok() const { return ok; }

    // The sprite with its pivot at (x, y), `size` times its native size.
    void Sprite(const std::string& name, float x, float y, Anchor anchor = Anchor::Top, float size = 1.0f,
                float degrees = 0.0f, engine::Color tint = {1, 1, 1, 1});
    // A sliced sprite over the rectangle centred on (x, y), w × h canvas units.
    void Slice(const std::string& name, float x, float y, float w, float h, Anchor anchor = Anchor::Top);
    // A full-screen picture of 2 × 2 tiles `base_C_R` (1920 × 1440), centred and covering the screen.
    void Picture(const std::string& base);
    // Clips what follows to a rectangle (top-anchored canvas units); a zero width clears the clip.
    void Clip(float x, float y, float w, float h);
    // A plain-colour rectangle (a fader, a backdrop).
    void Fill(float x, float y, float w, float h, engine::Color color, Anchor anchor = Anchor::Top);
    // A label centred on (x, y); `size` and `maxWidth` in canvas units.
    void Text(const std::string& utf8, float x, float y, float size, Anchor anchor = Anchor::Top,
              float maxWidth = 0.0f, bool ink = false, float alpha = 1.0f);
    // "12 500": groups of three digits split by a space, as the game writes coin amounts.
    static std::string Grouped(int value);
    // The garage's top bar with the settings button, the coin balance and the stage name.
    void TopBar(int coins, const std::string& stage);
    // A paragraph broken into lines no wider than `width`, centred on (x, y).
    void Paragraph(const std::string& utf8, float x, float y, float size, float width,
                   Anchor anchor = Anchor::Top);
    // A car of the showcase put together from its sprites with its equipment (armour plates 0 to
    // armor − 1, booster, gun, the wheels of a tyre level), its wheels standing on (x, y), `size`
    // canvas units per picture pixel. Returns the canvas y of the body's pivot.
    float Car(int carId, float x, float y, Anchor anchor, float size, int armor, bool turbo, bool gun,
              int tyre);
    // A polyline of canvas points (a map road), `thickness` canvas units wide.
    void Polyline(const std::vector<engine::Vec2>& points, float thickness, engine::Color color,
                  Anchor anchor = Anchor::Top);

    SheetCanvas& Canvas() { return canvas; }
    engine::SpriteLibrary& Library() { return library; }
    // Canvas y of a point of the 1080 layout under `anchor`.
    float Y(float y, Anchor anchor) const;
    bool Write(const std::string& path);

private:
    const engine::Sprite* Get(const std::string& name);

    engine::SpriteLibrary& library;
    SheetCanvas canvas;
    MockText text;
    float scale = 1.0f;
    float unitsHigh = 1080.0f;
    bool ok = true;
};

}  // namespace artview
