/*
 * Works out the five coefficients that Process uses for each sample, all divided by the leading
 * denominator term beforehand so that Process needs no division. The filter's memory is left
 * alone, so Set can retune a running filter without restarting it.
 */
#include "engine/audio/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void Biquad::Set(Kind kind, float freq, float q, float sampleRate, float gainDb) {
    // At 44100 Hz the upper bound is 19845 Hz.
    float f = std::clamp(freq, 10.0f, sampleRate * 0.45f);
    float w = 2.0f * std::numbers::pi_v<float> * f / sampleRate;
    float cosw = std::cos(w);
    // The floor on q keeps alpha finite when q is 0 or negative.
    float alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
    if (kind == Kind::LowShelf || kind == Kind::HighShelf) {
        // Divided by 40, not 20, as a is the square root of the shelf's gain: 6 dB gives a = 1.41,
        // and the shelf lifts by a * a = 2. At 0 dB a is 1, numerator and denominator match, and
        // the signal passes unchanged.
        const float a = std::pow(10.0f, gainDb / 40.0f);
        const float root = 2.0f * std::sqrt(a) * alpha;
        // The high shelf is the low shelf with the cosine's sign turned.
        const float c = kind == Kind::LowShelf ? cosw : -cosw;
        const float s = kind == Kind::LowShelf ? 1.0f : -1.0f;
        const float d0 = (a + 1.0f) + (a - 1.0f) * c + root;
        b0 = a * ((a + 1.0f) - (a - 1.0f) * c + root) / d0;
        b1 = s * 2.0f * a * ((a - 1.0f) - (a + 1.0f) * c) / d0;
        b2 = a * ((a + 1.0f) - (a - 1.0f) * c - root) / d0;
        a1 = s * -2.0f * ((a - 1.0f) + (a + 1.0f) * c) / d0;
        a2 = ((a + 1.0f) + (a - 1.0f) * c - root) / d0;
        return;
    }
    float a0 = 1.0f + alpha;
    float n0, n1, n2;
    switch (kind) {
        case Kind::LowPass:
            n0 = (1.0f - cosw) * 0.5f;
            n1 = 1.0f - cosw;
            n2 = n0;
            break;
        case Kind::HighPass:
            n0 = (1.0f + cosw) * 0.5f;
            n1 = -(1.0f + cosw);
            n2 = n0;
            break;
        case Kind::BandPass:
        default:
            // Peak gain 1 at the centre, whatever the q.
            n0 = alpha;
            n1 = 0.0f;
            n2 = -alpha;
            break;
    }
    b0 = n0 / a0;
    b1 = n1 / a0;
    b2 = n2 / a0;
    a1 = -2.0f * cosw / a0;
    a2 = (1.0f - alpha) / a0;
}

}  // namespace engine
