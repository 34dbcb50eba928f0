#pragma once
// Random: the one seedable generator of the game. Integer ranges exclude max, float ranges include both.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    // [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // [min, max], both ends included.
    static float Range(float min, float max);
    // [0, 1].
    static float Value();
    // A whole 64-bit draw, to seed the generator again with later (a recorded run starts from one).
    static uint64_t NextSeed();

private:
    static std::mt19937_64& Generator();
};

}  // namespace engine
