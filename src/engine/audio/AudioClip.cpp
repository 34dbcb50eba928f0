/*
 * Holds a sound's samples and derives its length and peak from them; an empty clip gives 0 for
 * both.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <utility>

namespace engine {

// A rate of zero or less becomes kSampleRate, so Length never divides by zero.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name(std::move(name)), samples(std::move(samples)), sampleRate(sampleRate > 0 ? sampleRate : kSampleRate) {}

double AudioClip::Length() const { return static_cast<double>(samples.size()) / sampleRate; }

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (float s : samples) peak = std::fmax(peak, std::fabs(s));
    return peak;
}

}  // namespace engine
