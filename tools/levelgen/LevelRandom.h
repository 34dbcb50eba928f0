#pragma once
// LevelRandom: the level generator's own random numbers (xoshiro256** seeded through SplitMix64). It is
// independent of the game's generator and of the standard library's distributions, so a seed gives the
// same levels on every machine and compiler.
#include <cstdint>

namespace game {

// LevelRandom: small deterministic generator for building levels.
class LevelRandom {
public:
    explicit LevelRandom(uint64_t seed);

    uint64_t Next();
    // [0, 1).
    double Unit();
    // [min, max]; min when max <= min.
    double Range(double min, double max);
    // [min, max); min when max <= min.
    int Range(int min, int max);
    // True with probability p.
    bool Chance(double p);

private:
    uint64_t s[4];
};

}  // namespace game
