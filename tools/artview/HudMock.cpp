#include "HudMock.h"

#include <cstdio>
#include <string>

#include "SheetCanvas.h"
#include "engine/render/Affine2D.h"

namespace artview {
namespace {

constexpr float kUnit = 100.0f;  // canvas pixels per world unit of an interface sprite (sizes are px / 100)

// Dial centres on the dashboard, pixels from its pivot (see the HUD table in STYLE.md).
constexpr float kFuelX = -218.0f, kFuelY = -30.0f;
constexpr float kSpeedX = 0.0f, kSpeedY = 0.0f;
constexpr float kTurboX = 218.0f, kTurboY = -30.0f;
// Needle angles (degrees, counter-clockwise from straight up) at zero and at full.
constexpr float kZero = 120.0f, kFull = -120.0f;

}  // namespace

bool HudMock::Draw(SheetCanvas& canvas) {
    bool ok = true;
    const float h = static_cast<float>(canvas.Height());
    auto get = [&](const char* name) {
        const engine::Sprite* s = library.Get(name);
        if (!s) {
            std::fprintf(stderr, "artview: missing %s\n", name);
            ok = false;
        }
        return s;
    };
    // (x, y) in screen pixels from the top-left, the sprite's pivot placed there.
    auto put = [&](const char* name, float x, float y, float degrees = 0.0f, float scale = 1.0f) {
        if (const engine::Sprite* s = get(name)) {
            canvas.SpriteAt(*s, engine::Affine2D::TRS({x, h - y}, degrees, {kUnit * scale, kUnit * scale}));
        }
    };
    // A nine-sliced sprite stretched over a rectangle given by its top-left corner and size.
    auto slice = [&](const char* name, float x, float y, float w, float hh) {
        if (const engine::Sprite* s = get(name)) canvas.NineSlice(*s, x, h - y - hh, w, hh, 1.0f);
    };
    auto needle = [](float share) { return kZero + (kFull - kZero) * share; };

    // Dashboard, top-left, with fuel at 70 %, speed at 45 %, turbo at 30 %.
    const float dx = 410.0f, dy = 170.0f;
    put("ui/hud_dashboard", dx, dy);
    put("ui/hud_needle_small", dx + kFuelX, dy - kFuelY, needle(0.7f));
    put("ui/hud_needle_speed", dx + kSpeedX, dy - kSpeedY, needle(0.45f));
    put("ui/hud_needle_small", dx + kTurboX, dy - kTurboY, needle(0.3f));

    // Distance bar, top middle: three sections, the car at 42 %, the best at 60 %.
    const float bx = 820.0f, by = 86.0f, bw = 760.0f, bh = 64.0f;
    slice("ui/distance_bar_frame", bx, by, bw, bh);
    if (const engine::Sprite* fill = get("ui/distance_bar_fill")) {
        // The fill image cut from the left at 42 % (the interface's Filled type).
        const float share = 0.42f;
        canvas.SpritePart(*fill, bx, h - by - bh, bw * share, bh, 0.0f, share, 0.0f, 1.0f);
    }
    const float groove = bx + 16.0f, grooveW = bw - 32.0f, barBase = by + bh - 18.0f;
    put("ui/distance_marker_start", groove, barBase, 0.0f, 0.7f);
    put("ui/distance_marker_section", groove + grooveW * 0.3f, barBase, 0.0f, 0.7f);
    put("ui/distance_marker_section", groove + grooveW * 0.68f, barBase, 0.0f, 0.7f);
    put("ui/distance_marker_finish", groove + grooveW, barBase, 0.0f, 0.7f);
    put("ui/distance_marker_best", groove + grooveW * 0.6f, by + 20.0f, 180.0f, 0.7f);
    put("ui/distance_marker_car", groove + grooveW * 0.42f, by + bh + 4.0f, 0.0f, 0.8f);

    // Pause button and the music and sound buttons of the pause window, top-right.
    put("ui/button_pause", 1820.0f, 90.0f);

    // Bullet counter under the bar.
    slice("ui/bullet_panel", 900.0f, 190.0f, 200.0f, 90.0f);
    put("ui/icon_bullet", 950.0f, 235.0f, 0.0f, 0.8f);

    // A warning in the middle of the screen.
    slice("ui/warning_panel", 660.0f, 330.0f, 600.0f, 110.0f);
    put("ui/icon_warning", 730.0f, 385.0f, 0.0f, 0.8f);

    // Coins collected, under the dashboard.
    put("ui/coin_icon", 90.0f, 360.0f, 0.0f, 0.8f);

    // Driving buttons: tilt at the bottom-left, turbo and gas at the bottom-right (gas pressed).
    put("ui/button_tilt_left", 170.0f, 920.0f);
    put("ui/button_tilt_right", 430.0f, 920.0f);
    put("ui/button_turbo", 1490.0f, 920.0f);
    put("ui/button_gas_pressed", 1750.0f, 920.0f);
    put("ui/tutorial_arrow", 1750.0f, 720.0f);
    return ok;
}

}  // namespace artview
