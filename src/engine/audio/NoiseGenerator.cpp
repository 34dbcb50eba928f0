#include "engine/audio/NoiseGenerator.h"

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
}  // namespace

NoiseGenerator::NoiseGenerator(uint64_t seed) : state(seed) {}

uint64_t NoiseGenerator::Mix(uint64_t a, uint64_t b) {
    uint64_t x = a * 0x2545f4914f6cdd1dULL + b;
    return SplitMix(x);
}

float NoiseGenerator::White() {
    // Top 24 bits give an exact float in [0, 1).
    uint32_t bits = static_cast<uint32_t>(SplitMix(state) >> 40);
    return static_cast<float>(bits) * (2.0f / 16777216.0f) - 1.0f;
}

float NoiseGenerator::Pink() {
    float w = White();
    p0 = 0.99886f * p0 + w * 0.0555179f;
    p1 = 0.99332f * p1 + w * 0.0750759f;
    p2 = 0.96900f * p2 + w * 0.1538520f;
    p3 = 0.86650f * p3 + w * 0.3104856f;
    p4 = 0.55000f * p4 + w * 0.5329522f;
    p5 = -0.7616f * p5 - w * 0.0168980f;
    float out = p0 + p1 + p2 + p3 + p4 + p5 + p6 + w * 0.5362f;
    p6 = w * 0.115926f;
    return out * 0.2f;
}

float NoiseGenerator::Brown() {
    // The leak keeps it from wandering off; 0.02 per sample is about 140 Hz corner at 44.1 kHz.
    brown = brown * 0.98f + White() * 0.2f;
    return brown * 0.7f;
}

}  // namespace engine
