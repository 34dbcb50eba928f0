/*
 * Each layer has one 32-bit row, and bit j of row i says whether layers i and j touch. Writes set
 * both mirrored bits, so a lookup gives the same answer from either row. Layers out of range never
 * index the arrays: reads fall back to false, zero or an empty name.
 */
#include "engine/physics/CollisionLayers.h"

namespace engine {

namespace {
bool InRange(int layer) { return layer >= 0 && layer < kLayerCount; }
const std::string kNoName;
}  // namespace

CollisionLayers::CollisionLayers() { rows.fill(kAllLayers); }

bool CollisionLayers::Collides(int a, int b) const {
    if (!InRange(a) || !InRange(b)) return false;
    return (rows[static_cast<size_t>(a)] >> b) & 1u;
}

void CollisionLayers::SetCollides(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b)) return;
    // SetCollides(2, 5, false) clears bit 5 of row 2 and bit 2 of row 5.
    auto set = [collide](uint32_t& row, int bit) {
        if (collide) {
            row |= 1u << bit;
        } else {
            row &= ~(1u << bit);
        }
    };
    set(rows[static_cast<size_t>(a)], b);
    set(rows[static_cast<size_t>(b)], a);
}

uint32_t CollisionLayers::CollisionMask(int layer) const {
    return InRange(layer) ? rows[static_cast<size_t>(layer)] : 0u;
}

const std::string& CollisionLayers::Name(int layer) const {
    return InRange(layer) ? names[static_cast<size_t>(layer)] : kNoName;
}

void CollisionLayers::SetName(int layer, std::string name) {
    if (InRange(layer)) names[static_cast<size_t>(layer)] = std::move(name);
}

int CollisionLayers::IndexOf(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty query would otherwise match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i) {
        if (names[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

}  // namespace engine
