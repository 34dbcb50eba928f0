/*
 * Turns a corner frequency into the smoothing factor Process uses, leaving lowState alone so
 * retuning keeps the signal continuous.
 */
#include "engine/audio/OnePoleFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void OnePoleFilter::Set(bool high, float freq, float sampleRate) {
    highPass = high;
    float f = std::clamp(freq, 1.0f, sampleRate * 0.45f);
    coefficient = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * f / sampleRate);
}

}  // namespace engine
