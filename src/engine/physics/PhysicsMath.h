#pragma once
// Conversions between the engine's vectors and Box2D's, and the layer-mask helpers of the physics layer.
#include <box2d/b2_math.h>

#include <cstdint>
#include <initializer_list>

#include "engine/core/Math.h"

namespace engine {

inline constexpr int kLayerCount = 32;
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// Mask with one bit per listed layer (0–31); layers outside the range are ignored.
inline constexpr uint32_t LayerMask(std::initializer_list<int> layers) {
    uint32_t mask = 0;
    for (int layer : layers) {
        if (layer >= 0 && layer < kLayerCount) mask |= 1u << layer;
    }
    return mask;
}

inline constexpr bool MaskHasLayer(uint32_t mask, int layer) {
    return layer >= 0 && layer < kLayerCount && (mask & (1u << layer)) != 0;
}

}  // namespace engine
