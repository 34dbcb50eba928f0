#include "MapMock.h"

#include <algorithm>
#include <string>
#include <vector>

#include "MockScreen.h"
#include "localization/TextManager.h"

namespace artview {
namespace {

using Anchor = MockScreen::Anchor;

// The map's layout, canvas units of the 1920 × 1080 reference (see content/art/menu/README.md).
constexpr int kCards = 8;
constexpr float kCardW = 640.0f;
constexpr float kStripTop = 124.0f;   // under the top bar
constexpr float kHeaderH = 120.0f;
constexpr float kPictureH = 710.0f;
constexpr float kCarFeet = 700.0f;    // from the card's top
constexpr float kCarSize = 0.6f;      // canvas units per picture pixel of a card's car
constexpr float kBottomLine = 800.0f;
constexpr float kMarkerX[3] = {130.0f, 320.0f, 510.0f};  // sections 1–3, from the card's left
constexpr float kMarkerY[3] = {300.0f, 360.0f, 300.0f};  // from the card's top
constexpr float kButtonFaceRise = 7.0f;

// The roads: an ink line under a surface line of the same points.
const engine::Color kInk = engine::Color::FromHex(0x1c1a24);
const engine::Color kOpen = engine::Color::FromHex(0xf2c27a);
const engine::Color kClosedUnder = engine::Color::FromHex(0x3a3842);
const engine::Color kClosed = engine::Color::FromHex(0x6b6878);

}  // namespace

void MapMock::Draw(MockScreen& s, int checkpoint, bool finished, int unlocking) {
    const int c = std::clamp(checkpoint, 0, kCards * 3 - 1);
    const int level = c / 3 + 1, section = c % 3 + 1, carId = level - 1;
    // The card before the current car's is the leftmost one shown; the scroll view keeps its content
    // on the screen, so the last cards stop at the right edge.
    const float scroll = std::min(carId >= 2 ? kCardW * static_cast<float>(carId - 1) : 0.0f, kCardW * kCards - 1920.0f);
    const Anchor m = Anchor::Middle;
    s.Fill(0, 0, 1920, s.Height(), engine::Color::FromHex(0x102e34));
    std::vector<engine::Vec2> points;
    for (int i = 0; i < kCards; ++i) {
        const float left = static_cast<float>(i) * kCardW - scroll, cx = left + kCardW / 2;
        s.Sprite("map/card_level" + std::to_string(i + 1), cx, kStripTop + kHeaderH + kPictureH / 2, m);
        s.Slice("map/card_header", cx, kStripTop + kHeaderH / 2, kCardW, kHeaderH, m);
        s.Sprite("map/level_badge" + std::to_string(i + 1), cx, kStripTop + 62, m);
        const bool locked = !finished && i > carId;
        const bool half = i == unlocking;
        const float pivot = s.Car(i, cx, kStripTop + kCarFeet, m, kCarSize, 0, false, false, 0);
        if (locked || half) {
            const float a = half ? 0.45f : 1.0f;
            s.Sprite("map/car_sheet" + std::to_string(i), cx, pivot, m, kCarSize, 0.0f, {1, 1, 1, a});
            s.Sprite("map/car_lock", cx, pivot - (half ? 50.0f : 10.0f), m, 1.0f, 0.0f, {1, 1, 1, a});
        }
        for (int k = 0; k < 3; ++k) points.push_back({left + kMarkerX[k], kStripTop + kMarkerY[k]});
    }
    if (s.Height() > 1081.0f) s.Slice("map/strip_line", 960, kStripTop + kHeaderH, 1960, 30, m);
    s.Slice("map/strip_line", 960, kStripTop + kBottomLine, 1960, 30, m);
    const int n = static_cast<int>(points.size());
    const std::vector<engine::Vec2> open(points.begin(), points.begin() + (finished ? n : c + 1));
    const std::vector<engine::Vec2> closed(points.begin() + c, points.end());
    if (!finished && c < n - 1) {
        s.Polyline(closed, 32, kClosedUnder, m);
        s.Polyline(closed, 18, kClosed, m);
    }
    if (finished || c >= 1) {
        s.Polyline(open, 38, kInk, m);
        s.Polyline(open, 24, kOpen, m);
    }
    for (int j = 0; j < n; ++j) {
        const int sec = j % 3 + 1;
        std::string name;
        if (finished || j <= c) {
            name = "map/checkpoint_open" + std::to_string(sec);
        } else {
            name = sec == 3 ? "map/checkpoint_locked_final" : "map/checkpoint_locked";
        }
        s.Sprite(name, points[static_cast<size_t>(j)].x, points[static_cast<size_t>(j)].y, m);
    }
    const engine::Vec2 here = points[static_cast<size_t>(c)];
    s.Sprite("map/marker_glow", here.x, here.y, m, 1.12f, 0.0f, {1, 1, 1, 0.8f});
    s.Sprite("map/marker", here.x, here.y, m);
    s.TopBar(12500, game::TextManager::stageText + " " + std::to_string(level) + "-" + std::to_string(section));
    s.Slice("map/bottom_bar", 960, 1020, 1940, 120, Anchor::Bottom);
    s.Slice("map/button_garage", 960, 1010, 440, 150, Anchor::Bottom);
    s.Text(game::TextManager::garageText, 1005, 1010 - kButtonFaceRise, 54, Anchor::Bottom, 220);
}

}  // namespace artview
