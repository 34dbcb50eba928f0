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

Envelope::Envelope(const SynthEnvelope& s, float g) : spec(s) {
    spec.attack = std::max(0.0f, spec.attack);
    spec.hold = std::max(0.0f, spec.hold);
    spec.decay = std::max(0.0f, spec.decay);
    spec.release = std::max(0.0f, spec.release);
    spec.sustain = std::clamp(spec.sustain, 0.0f, 1.0f);
    float percussive = spec.attack + spec.hold + spec.decay;
    if (spec.sustain <= 0.0f) {
        // A percussive sound ignores the gate: it is over when its decay is.
        gate = percussive;
        length = percussive;
        releaseFrom = 0.0f;
        return;
    }
    gate = std::max(0.0f, g);
    releaseFrom = Open(gate);
    length = gate + spec.release;
}

float Envelope::Open(float t) const {
    if (t < spec.attack) return t / spec.attack;
    t -= spec.attack;
    if (t < spec.hold) return 1.0f;
    t -= spec.hold;
    if (t < spec.decay) {
        float fall = Fall(t / spec.decay, spec.curve);
        return spec.sustain + (1.0f - spec.sustain) * fall;
    }
    return spec.sustain;
}

float Envelope::At(float t) const {
    if (t < 0.0f || t >= length) return 0.0f;
    if (t < gate) return Open(t);
    if (spec.release <= 0.0f) return 0.0f;
    float u = (t - gate) / spec.release;
    return releaseFrom * Fall(u, spec.curve);
}

}  // namespace engine
