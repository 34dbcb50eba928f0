/*
 * Draws all numbers from one shared Mersenne Twister, so a result depends on the seed and the
 * draws before it.
 */
#include "engine/core/Random.h"

namespace engine {

std::mt19937_64& Random::Generator() {
    static std::mt19937_64 generator(0x5eed5eedULL);
    return generator;
}

void Random::Seed(uint64_t seed) { Generator().seed(seed); }

int Random::Range(int min, int max) {
    // Returns without drawing, so the sequence does not advance.
    if (max <= min) return min;
    // This distribution includes both ends: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(Generator());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // uniform_real_distribution is half-open; drawing on a grid of 2^24 + 1 points includes both ends.
    constexpr uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<uint32_t> d(0, kSteps);
    float t = static_cast<float>(d(Generator())) / static_cast<float>(kSteps);
    float v = min + (max - min) * t;
    // Rounding in the sum can land just above max.
    return v > max ? max : v;
}

float Random::Value() { return Range(0.0f, 1.0f); }

uint64_t Random::NextSeed() { return Generator()(); }

}  // namespace engine
