#pragma once
// CollisionLayers: the names of the 32 object layers and the symmetric 32 × 32 matrix that says which
// layers' colliders touch. A new matrix collides every pair; unnamed layers have an empty name.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/physics/PhysicsMath.h"

namespace engine {

class CollisionLayers {
public:
    CollisionLayers();

    bool Collides(int a, int b) const;
    // Sets both a×b and b×a; layers outside 0–31 are ignored.
    void SetCollides(int a, int b, bool collide);
    // Bit j set when `layer` collides with layer j.
    uint32_t CollisionMask(int layer) const;

    const std::string& Name(int layer) const;
    void SetName(int layer, std::string name);
    // Index of the layer with this name, or -1.
    int IndexOf(std::string_view name) const;

    bool operator==(const CollisionLayers&) const = default;

private:
    std::array<uint32_t, kLayerCount> rows;
    std::array<std::string, kLayerCount> names;
};

}  // namespace engine
