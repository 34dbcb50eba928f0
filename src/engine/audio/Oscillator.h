#pragma once
// Oscillator: one waveform at a changing frequency; band-limited steps (polyBLEP) keep saw and
// square from aliasing badly at high notes.
#include <cstdint>

#include "engine/audio/NoiseGenerator.h"
#include "engine/audio/SynthRecipe.h"

namespace engine {

class Oscillator {
public:
    Oscillator(SynthWave wave, float duty, uint64_t seed, float sampleRate, float noiseRate = 0.0f);

    // The next sample; `freq` in Hz (ignored by noise).
    float Next(float freq);

private:
    float Tone(float dt);

    SynthWave wave;
    float duty;
    float sampleRate;
    float phase = 0.0f;        // 0..1
    NoiseGenerator noise;
    float holdStep;            // noise sample-and-hold, phase per sample (0 = off)
    float holdPhase = 1.0f;
    float held = 0.0f;
};

}  // namespace engine
