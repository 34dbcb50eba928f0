#pragma once
// ObstacleRecord: what one kind of crate or wood plank is made of: its picture and size, its crate kind
// (the weight table's index), and its break pieces with the place of each piece's centre relative to the
// whole obstacle's centre (metres), as the art draws them.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game {

// ObstacleRecord: the template of one crate or plank kind.
struct ObstacleRecord {
    struct Piece {
        std::string art;
        engine::Vec2 offset;  // metres from the obstacle's centre; the piece's size is its picture's
    };

    std::string name;  // object name of the obstacle
    std::string art;
    engine::Vec2 size;  // of the picture, metres; the collider is a little smaller (the outline)
    int id = 0;         // crate weight index
    std::vector<Piece> pieces;

    // Crate kinds: 0 light box, 1 large wooden crate, 2 reinforced crate, 3 metal crate.
    static constexpr int kCrateKinds = 4;
    // Plank sizes 1 (1.6 m), 2 (2.4 m) and 3 (3.2 m).
    static constexpr int kPlankSizes = 3;
    static const ObstacleRecord& Crate(int kind);      // kind outside 0–3: kind 0
    static const ObstacleRecord& WoodPlank(int size);  // size outside 1–3: size 1
};

}  // namespace game
