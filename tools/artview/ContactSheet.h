#pragma once
// ContactSheet: draws named sprites in a grid on a neutral checkerboard, each with its name, its bounds
// and a cross at its pivot. Repeating pictures (wrap "x"/"y") are shown as 3 × 2 copies so seams
// show; nine-sliced pictures also appear stretched; a strip lays the sprites edge to edge.
#include <string>
#include <vector>

#include "engine/render/SpriteLibrary.h"

namespace artview {

class ContactSheet {
public:
    struct Options {
        float pixelsPerUnit = 100.0f;  // screen pixels per world unit
        int maxWidth = 2400;           // of the sheet, pixels; a wider sprite is scaled down
        bool tileRepeating = true;     // wrap sprites as several copies
        bool stretchSliced = true;     // nine-sliced sprites also stretched
        bool strip = false;            // edge to edge in one row, no gaps
        bool labels = true;
    };

    ContactSheet(engine::SpriteLibrary& library, Options options);
    // Writes the sheet; false when a sprite is missing (it is drawn as a red cell) or the file fails.
    bool Render(const std::vector<std::string>& names, const std::string& outPath);

private:
    struct Item {
        std::string name;
        const engine::Sprite* sprite = nullptr;  // not owning; null when missing
        int tilesX = 1, tilesY = 1;
        float scale = 1.0f;           // extra shrink for sprites wider than the sheet
        float width = 0, height = 0;  // drawn picture area in pixels (all copies, plus a stretched copy)
        float x = 0, y = 0;           // cell's top-left (y down)
    };

    static std::string LabelOf(const Item& item);  // name and size in world units
    void Measure(Item& item) const;
    void DrawItem(class SheetCanvas& canvas, const Item& item) const;

    engine::SpriteLibrary& library;
    Options options;
};

}  // namespace artview
