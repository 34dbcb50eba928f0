/*
 * Reads the waveform at the current phase and then advances it, so a new frequency changes the
 * slope without a jump in phase. Saw and square correct the samples beside their steps. Noise
 * ignores the phase and draws from the seeded generator.
 */
#include "engine/audio/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Smooths the jump of a step at phase 0 over one sample on each side.
float PolyBlep(float t, float dt) {
    // At t = 0 this gives -1, which pulls a square's +1 to 0, the middle of its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

}  // namespace

Oscillator::Oscillator(SynthWave wave, float duty, uint64_t seed, float sampleRate, float noiseRate)
    : wave(wave), duty(std::clamp(duty, 0.02f, 0.98f)), sampleRate(sampleRate), noise(seed),
      holdStep(noiseRate > 0.0f ? noiseRate / sampleRate : 0.0f) {}

float Oscillator::Next(float freq) {
    if (wave == SynthWave::Noise || wave == SynthWave::PinkNoise || wave == SynthWave::BrownNoise) {
        auto draw = [this] {
            if (wave == SynthWave::Noise) return noise.White();
            if (wave == SynthWave::PinkNoise) return noise.Pink();
            return noise.Brown();
        };
        if (holdStep <= 0.0f) return draw();
        holdPhase += holdStep;
        // holdPhase starts at 1, so the first call draws at once instead of returning the initial
        // 0.
        if (holdPhase >= 1.0f) {
            holdPhase -= std::floor(holdPhase);
            held = draw();
        }
        return held;
    }
    // Below 0.5 the two zones of PolyBlep cannot overlap, and one subtraction is enough to wrap
    // the phase.
    float dt = std::clamp(freq / sampleRate, 0.0f, 0.49f);
    float out = Tone(dt);
    phase += dt;
    if (phase >= 1.0f) phase -= 1.0f;
    return out;
}

float Oscillator::Tone(float dt) {
    switch (wave) {
        case SynthWave::Sine:
            return std::sin(2.0f * std::numbers::pi_v<float> * phase);
        case SynthWave::Saw:
            return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
        case SynthWave::Square: {
            float v = phase < duty ? 1.0f : -1.0f;
            v += PolyBlep(phase, dt);
            // Measures phase from the falling edge: with duty 0.25, phase 0.2 becomes 0.95, just
            // ahead of it.
            float shifted = phase - duty;
            if (shifted < 0.0f) shifted += 1.0f;
            v -= PolyBlep(shifted, dt);
            // Centre a narrow pulse so it carries no offset.
            return v - (2.0f * duty - 1.0f);
        }
        case SynthWave::Triangle:
        default:
            // Its harmonics fall at 12 dB an octave, so the plain shape aliases little.
            return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    }
}

}  // namespace engine
