#pragma once
// NoiseGenerator: seeded white, pink and brown noise, so every render of a recipe is the same.
#include <cstdint>

namespace engine {

class NoiseGenerator {
public:
    explicit NoiseGenerator(uint64_t seed = 1);

    // Uniform in [-1, 1).
    float White();
    // About -3 dB an octave (a filtered sum after Paul Kellet), scaled to roughly the white level.
    float Pink();
    // About -6 dB an octave: leaky integral of white noise, scaled to roughly the white level.
    float Brown();

    // Mixes seed parts into one well-spread seed.
    static uint64_t Mix(uint64_t a, uint64_t b);

private:
    uint64_t state;
    float p0 = 0.0f, p1 = 0.0f, p2 = 0.0f, p3 = 0.0f, p4 = 0.0f, p5 = 0.0f, p6 = 0.0f;
    float brown = 0.0f;
};

}  // namespace engine
