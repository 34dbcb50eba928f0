#include "engine/audio/Envelope.h"

#include <algorithm>
#include <cmath>

namespace engine {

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
        float fall = std::pow(1.0f - t / spec.decay, spec.curve);
        return spec.sustain + (1.0f - spec.sustain) * fall;
    }
    return spec.sustain;
}

float Envelope::At(float t) const {
    if (t < 0.0f || t >= length) return 0.0f;
    if (t < gate) return Open(t);
    if (spec.release <= 0.0f) return 0.0f;
    float u = (t - gate) / spec.release;
    return releaseFrom * std::pow(1.0f - u, spec.curve);
}

}  // namespace engine
