/*
 * Composes cars from their separate sprites and writes them as one PNG, up to three to a row.
 * Render picks the layouts, sizes the sheet and works out where each body pivot must sit for the
 * wheels to meet the ground line; DrawCar then places the parts relative to that pivot. DrawCar
 * counts y upwards from the canvas bottom, while cells and rectangles count it downwards from the
 * top, so Render has to convert between the two.
 */
#include "CarAssembly.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "SheetCanvas.h"
#include "engine/render/Affine2D.h"

namespace artview {
namespace {

constexpr float kCellW = 7.0f, kCellH = 4.6f;  // world units per car cell
constexpr int kColumns = 3;

}  // namespace

bool CarAssembly::DrawCar(SheetCanvas& canvas, engine::SpriteLibrary& library, const CarLayout& car, float x,
                          float yUp, float ppu, float degrees, int tyre, bool equip) {
    bool ok = true;
    // Maps metres around the body pivot to canvas pixels. Standing on the left of each part's own
    // matrix, it makes the part's offset turn and scale with the car.
    const engine::Affine2D place = engine::Affine2D::TRS({x, yUp}, degrees, {ppu, ppu});
    auto draw = [&](const std::string& name, engine::Vec2 at, float spin = 0.0f) {
        const engine::Sprite* s = library.Get(name);
        if (!s) {
            std::fprintf(stderr, "artview: missing %s\n", name.c_str());
            ok = false;
            return;
        }
        canvas.SpriteAt(*s, place * engine::Affine2D::TRS(at, spin, {1, 1}));
    };
    // Call order is depth: the booster goes first so the body covers it where they overlap, while
    // armour, gun and wheels land on top.
    if (equip) draw("cars/turbo_booster", car.turbo);
    draw(car.prefix + "_body", {0, 0});
    if (equip) {
        draw(car.prefix + "_armor1_front", {0, 0});
        draw(car.prefix + "_armor2_roof", {0, 0});
        draw(car.prefix + "_armor3_back", {0, 0});
        draw("cars/roof_gun", car.gun);
        const engine::Vec2 muzzle = GunMuzzle();
        draw("cars/roof_gun_flash", {car.gun.x + muzzle.x, car.gun.y + muzzle.y});
    }
    const std::string wheel = car.prefix + "_wheel" + std::to_string(std::clamp(tyre, 0, 3));
    // Each wheel gets another angle (17°, 58°, 99°), so the tyre art is seen in several positions.
    float spin = 17.0f;
    for (engine::Vec2 w : car.wheels) {
        draw(wheel, w, spin);
        spin += 41.0f;
    }
    return ok;
}

bool CarAssembly::Render(int tyre, bool equip, const std::vector<std::string>& only, float ppu,
                         const std::string& outPath) {
    std::vector<const CarLayout*> cars;
    for (const CarLayout& c : CarLayouts()) {
        const bool wanted = only.empty() || std::any_of(only.begin(), only.end(), [&](const std::string& n) {
                                return n == c.prefix || n == c.label;
                            });
        if (wanted) cars.push_back(&c);
    }
    if (cars.empty()) return false;
    const int columns = std::min<int>(kColumns, static_cast<int>(cars.size()));
    // Rounds up: 4 cars in 3 columns give (4 + 2) / 3 = 2 rows.
    const int rows = (static_cast<int>(cars.size()) + columns - 1) / columns;
    const int width = static_cast<int>(columns * kCellW * ppu),
              height = static_cast<int>(rows * kCellH * ppu);
    SheetCanvas canvas(width, height, engine::Color::FromHex(0x3a3d42));
    if (!canvas.IsValid()) return false;
    bool ok = true;
    for (size_t i = 0; i < cars.size(); ++i) {
        const CarLayout& car = *cars[i];
        const float cellX = static_cast<float>(i % columns) * kCellW * ppu;
        const float cellTop = static_cast<float>(i / columns) * kCellH * ppu;
        canvas.Checker(cellX + 6, cellTop + 6, kCellW * ppu - 12, kCellH * ppu - 12, 16.0f,
                       engine::Color::FromHex(0xa8aeb4), engine::Color::FromHex(0xbcc2c8));
        // Ground line under the lowest wheel, the body centred in the cell.
        float lowest = 0.0f;
        for (engine::Vec2 w : car.wheels) lowest = std::min(lowest, w.y - car.wheelRadius);
        // Height of the ground line above the canvas bottom, 0.9 units over the cell's lower edge.
        // For one car at 100 pixels per unit it is 90; the Mini's lowest point is -0.57 - 0.55 =
        // -1.12, so its pivot goes to 90 + 112 = 202.
        const float groundUp = static_cast<float>(height) - (cellTop + kCellH * ppu - 0.9f * ppu);
        canvas.FillRect(cellX + 6, static_cast<float>(height) - groundUp, kCellW * ppu - 12, 6,
                        engine::Color::FromHex(0x5a4634));
        const float x = cellX + kCellW * ppu * 0.5f;
        // DrawCar stands before "&& ok" so that later cars are still drawn, and their missing
        // sprites reported, after one has failed.
        ok = DrawCar(canvas, library, car, x, groundUp - lowest * ppu, ppu, 0.0f, tyre, equip) && ok;
        canvas.Label(car.label + "  " + car.prefix, cellX + 20, cellTop + 20, ppu >= 100 ? 3 : 2,
                     engine::Color::FromHex(0x202020));
    }
    if (!canvas.WritePng(outPath)) return false;
    std::printf("wrote %s\n", outPath.c_str());
    return ok;
}

}  // namespace artview
