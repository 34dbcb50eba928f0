/*
 * Holds the fixed tables of crate and plank templates and looks them up by kind or size. Make
 * fills in each record, and the two lookups turn any out-of-range request into the first entry, so
 * callers get a valid record.
 */
#include "hazards/ObstacleRecord.h"

#include <array>

namespace game {

namespace {

ObstacleRecord Make(std::string name, std::string art, engine::Vec2 size, int id,
                    std::vector<engine::Vec2> pieces) {
    ObstacleRecord r;
    r.name = std::move(name);
    r.art = "obstacles/" + art;
    r.size = size;
    r.id = id;
    // The order of the offsets decides the picture: for "plank1" the first offset goes with
    // "obstacles/plank1_piece1" and the second with "obstacles/plank1_piece2".
    for (size_t i = 0; i < pieces.size(); ++i) {
        r.pieces.push_back({r.art + "_piece" + std::to_string(i + 1), pieces[i]});
    }
    return r;
}

// Piece centres and sizes follow the pieces' view boxes in content/art/obstacles (100 pixels a metre):
// each piece's box centre minus the whole picture's centre.
const std::array<ObstacleRecord, ObstacleRecord::kCrateKinds>& Crates() {
    // Built on the first call and kept until the program ends, so references handed out stay
    // valid. An entry's position must equal its id, as Crate indexes by kind.
    static const std::array<ObstacleRecord, ObstacleRecord::kCrateKinds> crates = {
        Make("Crate0", "crate0_light", {0.8f, 0.8f}, 0,
             {{-0.15f, -0.145f}, {0.14f, -0.125f}, {-0.135f, 0.135f}, {0.145f, 0.17f}}),
        Make("Crate1", "crate1_wooden", {1.3f, 1.3f}, 1,
             {{-0.36f, -0.29f}, {0.02f, -0.285f}, {0.38f, -0.255f}, {-0.205f, 0.23f}, {0.305f, 0.28f}}),
        Make("Crate2", "crate2_reinforced", {1.2f, 1.2f}, 2,
             {{-0.31f, -0.34f},
              {0.17f, -0.315f},
              {-0.345f, 0.015f},
              {0.14f, 0.04f},
              {-0.175f, 0.35f},
              {0.29f, 0.335f}}),
        Make("Crate3", "crate3_metal", {1.1f, 1.1f}, 3,
             {{-0.325f, -0.275f}, {0.01f, -0.26f}, {0.335f, -0.24f}, {-0.19f, 0.23f}, {0.265f, 0.265f}}),
    };
    return crates;
}

// Planks weigh like the crate kind of their size's order: a longer plank is heavier.
const std::array<ObstacleRecord, ObstacleRecord::kPlankSizes>& Planks() {
    // The id is one less than the size in the name: "WoodPlank3" carries 2.
    static const std::array<ObstacleRecord, ObstacleRecord::kPlankSizes> planks = {
        Make("WoodPlank1", "plank1", {1.6f, 0.26f}, 0, {{-0.38f, 0.0f}, {0.33f, 0.0f}}),
        Make("WoodPlank2", "plank2", {2.4f, 0.26f}, 1, {{-0.8f, 0.0f}, {-0.01f, 0.0f}, {0.775f, 0.0f}}),
        Make("WoodPlank3", "plank3", {3.2f, 0.26f}, 2,
             {{-1.2f, 0.0f}, {-0.435f, 0.0f}, {0.365f, 0.0f}, {1.14f, 0.0f}}),
    };
    return planks;
}

}  // namespace

const ObstacleRecord& ObstacleRecord::Crate(int kind) {
    return Crates()[static_cast<size_t>(kind >= 0 && kind < kCrateKinds ? kind : 0)];
}

const ObstacleRecord& ObstacleRecord::WoodPlank(int size) {
    // Sizes count from 1 and the array from 0: size 3 reads index 2, while 0 or 4 reads index 0.
    return Planks()[static_cast<size_t>(size >= 1 && size <= kPlankSizes ? size - 1 : 0)];
}

}  // namespace game
