#pragma once
// Reverb: a small mono room (parallel damped combs into all-passes, the classic Schroeder layout).
#include <cstddef>
#include <vector>

namespace engine {

class Reverb {
public:
    // room 0..1 sets the decay time (about 0.5 to 4 s), damping 0..1 how fast the highs die.
    Reverb(float room, float damping, float sampleRate);

    // Wet signal for one input sample.
    float Process(float x);
    // Seconds until the tail has fallen by 60 dB.
    float DecaySeconds() const { return decaySeconds; }

private:
    struct Comb {
        std::vector<float> line;
        std::size_t at = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t at = 0;
    };

    std::vector<Comb> combs;
    std::vector<AllPass> allPasses;
    float feedback;
    float damp;
    float decaySeconds;
};

}  // namespace engine
