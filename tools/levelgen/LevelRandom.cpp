/*
 * Expands one 64-bit seed into four state words and draws integers, fractions and ranges from
 * them. Every draw goes through Next, so the same calls in the same order repeat the same values.
 */
#include "levelgen/LevelRandom.h"

namespace game {
namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

LevelRandom::LevelRandom(uint64_t seed) {
    // Each call advances seed by an odd constant and mixes it one-to-one, so the four words differ
    // and the state cannot be all zero, where Next would return only zeros.
    for (uint64_t& word : s) word = SplitMix(seed);
}

uint64_t LevelRandom::Next() {
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

double LevelRandom::Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

double LevelRandom::Range(double min, double max) {
    if (max <= min) return min;
    // Unit() never reaches 1; scale by the next double above 1 so that max itself can come out.
    const double u = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740991.0);
    return min + (max - min) * u;
}

int LevelRandom::Range(int min, int max) {
    // An empty range returns without a draw, so the sequence does not move on.
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

bool LevelRandom::Chance(double p) { return Unit() < p; }

}  // namespace game
