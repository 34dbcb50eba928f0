#pragma once
// PerlinNoise: smooth 2D gradient noise (Ken Perlin's improved noise on a fixed permutation) mapped to
// [0, 1]. Neighbouring samples differ little; one unit along an axis is one "wave".
namespace game {

// PerlinNoise: deterministic 2D gradient noise in [0, 1].
class PerlinNoise {
public:
    static float Sample(float x, float y);
};

}  // namespace game
