/*
 * Feeds the scaled input to the combs side by side, then sends their sum through the all-passes
 * one after another. Each line is a ring whose slot is read before it is overwritten, so its
 * length is the delay.
 */
#include "engine/audio/Reverb.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Delay lengths in samples at 44.1 kHz: mutually prime-ish so the echoes do not line up.
constexpr int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPassLengths[] = {556, 441, 341, 225};
constexpr float kInputGain = 0.015f;
constexpr float kWetGain = 3.0f;
}  // namespace

Reverb::Reverb(float room, float damping, float sampleRate) {
    float scale = sampleRate / 44100.0f;
    // Stays within 0.7 to 0.98: below 1 the combs die away, and the logarithm for decaySeconds is
    // not zero.
    feedback = 0.7f + 0.28f * std::clamp(room, 0.0f, 1.0f);
    damp = 0.4f * std::clamp(damping, 0.0f, 1.0f);
    for (int length : kCombLengths) {
        Comb c;
        c.line.assign(static_cast<size_t>(std::max(1.0f, length * scale)), 0.0f);
        combs.push_back(std::move(c));
    }
    for (int length : kAllPassLengths) {
        AllPass a;
        a.line.assign(static_cast<size_t>(std::max(1.0f, length * scale)), 0.0f);
        allPasses.push_back(std::move(a));
    }
    // Each pass round the longest comb loses -20 log10(feedback) dB; 60 dB takes this many rounds.
    float longest = static_cast<float>(kCombLengths[7]) / 44100.0f;
    // Room 0.5 gives feedback 0.84, so 39.6 rounds of 0.0367 s, about 1.45 s.
    decaySeconds = 3.0f * longest / -std::log10(feedback);
}

float Reverb::Process(float x) {
    float in = x * kInputGain;
    float out = 0.0f;
    for (Comb& c : combs) {
        float y = c.line[c.at];
        // A low-pass inside the loop, so highs lose more than lows on each round.
        c.store = y * (1.0f - damp) + c.store * damp;
        c.line[c.at] = in + c.store * feedback;
        c.at = c.at + 1 == c.line.size() ? 0 : c.at + 1;
        out += y;
    }
    for (AllPass& a : allPasses) {
        float delayed = a.line[a.at];
        a.line[a.at] = out + delayed * 0.5f;
        out = delayed - out;
        a.at = a.at + 1 == a.line.size() ? 0 : a.at + 1;
    }
    return out * kWetGain;
}

}  // namespace engine
