/*
 * Computes a note's level directly from the time, with no state carried between calls, so times
 * may be asked for in any order. The constructor cleans the shape and fixes the gate, the total
 * length and the level at which release begins; At then picks the open part or the release.
 */
#include "engine/audio/Envelope.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// (1 - u)^curve; the common whole-number curves skip pow, which dominates long renders otherwise.
float Fall(float u, float curve) {
    float x = 1.0f - u;
    if (curve == 3.0f) return x * x * x;
    if (curve == 2.0f) return x * x;
    if (curve == 4.0f) return (x * x) * (x * x);
    if (curve == 1.0f) return x;
    return std::pow(x, curve);
}
}  // namespace

Envelope::Envelope(const SynthEnvelope& s, float g) : shape(s) {
    shape.attack = std::max(0.0f, shape.attack);
    shape.hold = std::max(0.0f, shape.hold);
    shape.decay = std::max(0.0f, shape.decay);
    shape.release = std::max(0.0f, shape.release);
    shape.sustain = std::clamp(shape.sustain, 0.0f, 1.0f);
    float percussive = shape.attack + shape.hold + shape.decay;
    if (shape.sustain <= 0.0f) {
        // A percussive sound ignores the gate: it is over when its decay is.
        gate = percussive;
        length = percussive;
        releaseFrom = 0.0f;
        return;
    }
    gate = std::max(0.0f, g);
    // A gate shorter than the attack releases from the level reached: attack 0.2 s with gate 0.1 s
    // starts the release at 0.5.
    releaseFrom = Open(gate);
    length = gate + shape.release;
}

float Envelope::Open(float t) const {
    // A stage of zero length fails its test, so its division is never reached.
    if (t < shape.attack) return t / shape.attack;
    t -= shape.attack;
    if (t < shape.hold) return 1.0f;
    t -= shape.hold;
    if (t < shape.decay) {
        float fall = Fall(t / shape.decay, shape.curve);
        // With sustain 0.5 and curve 2, halfway through the decay gives 0.5 + 0.5 * 0.25 = 0.625.
        return shape.sustain + (1.0f - shape.sustain) * fall;
    }
    return shape.sustain;
}

float Envelope::At(float t) const {
    if (t < 0.0f || t >= length) return 0.0f;
    if (t < gate) return Open(t);
    if (shape.release <= 0.0f) return 0.0f;
    float u = (t - gate) / shape.release;
    return releaseFrom * Fall(u, shape.curve);
}

}  // namespace engine
