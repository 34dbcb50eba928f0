#pragma once
// CarAssembly: every car put together from its sprites the way the game places them (body, wheels of
// one tyre level, and with `equip` the three armour plates, turbo booster, roof gun and muzzle flash),
// one cell per car with a ground line under the wheels.
#include <string>
#include <vector>

#include "CarLayouts.h"
#include "engine/render/SpriteLibrary.h"

namespace artview {

class SheetCanvas;

class CarAssembly {
public:
    explicit CarAssembly(engine::SpriteLibrary& library) : library(library) {}

    // `only`: car prefixes or labels to draw (all when empty). False when a part is missing.
    bool Render(int tyre, bool equip, const std::vector<std::string>& only, float pixelsPerUnit,
                const std::string& outPath);

    // Draws one car with its body pivot at (x, yUp) canvas pixels, turned by `degrees`. Returns false
    // when a sprite is missing.
    static bool DrawCar(SheetCanvas& canvas, engine::SpriteLibrary& library, const CarLayout& car, float x,
                        float yUp, float pixelsPerUnit, float degrees, int tyre, bool equip);

private:
    engine::SpriteLibrary& library;
};

}  // namespace artview
