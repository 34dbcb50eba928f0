/*
 * Runs a list of effects over a whole buffer in place, each one working on the output of the one
 * before. Filter states, delay lines and reverbs are created inside Apply, so every Process call
 * starts from silence and a sound cannot be processed in pieces without losing its ringing. The
 * buffer is never lengthened: a caller that wants the tail adds TailSeconds of zeros first, as
 * Synth does. startSeconds only shifts the time at which cutoff curves are read.
 */
#include "engine/audio/SynthEffectChain.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Biquad.h"
#include "engine/audio/OnePoleFilter.h"
#include "engine/audio/Reverb.h"

namespace engine {

namespace {
// A sweeping filter recomputes its coefficients this often (samples): fine enough to sound smooth.
constexpr size_t kCurveUpdateSamples = 16;
// Caps a single delay's share of the tail, not the sum over the chain.
constexpr float kMaxDelayTail = 6.0f;  // seconds
}  // namespace

SynthEffectChain::SynthEffectChain(const std::vector<SynthEffect>& effects, float sampleRate)
    : effects(effects), sampleRate(sampleRate) {}

float SynthEffectChain::TailSeconds() const {
    // Tails add up because each effect also rings on what the one before it still puts out.
    float tail = 0.0f;
    for (const SynthEffect& e : effects) {
        if (e.type == SynthEffectType::Delay) {
            // Echoes until they are 60 dB down.
            float repeats = e.feedback > 0.001f ? std::ceil(std::log(0.001f) / std::log(e.feedback)) : 1.0f;
            // With time 0.25 s and feedback 0.5 the echoes need 10 repeats to fall 60 dB, so 2.5
            // s. Feedback 0.9 needs 66, or 16.5 s, and is cut to the cap. Almost no feedback
            // leaves a single echo.
            tail += std::min(kMaxDelayTail, e.time * repeats);
        } else if (e.type == SynthEffectType::Reverb) {
            // Built only to ask for its decay time; it must get the same settings as the one in
            // Apply for the tail to fit.
            tail += Reverb(e.room, e.damping, sampleRate).DecaySeconds();
        } else if (e.type != SynthEffectType::Drive && e.type != SynthEffectType::Bitcrush) {
            tail += 0.01f;  // filters ring a little
        }
    }
    return tail;
}

void SynthEffectChain::Process(std::vector<float>& buffer, float startSeconds) const {
    for (const SynthEffect& e : effects) Apply(e, buffer, startSeconds);
}

void SynthEffectChain::Apply(const SynthEffect& e, std::vector<float>& buffer, float startSeconds) const {
    const size_t n = buffer.size();
    auto timeOf = [&](size_t i) { return startSeconds + static_cast<float>(i) / sampleRate; };
    switch (e.type) {
        case SynthEffectType::LowPass:
        case SynthEffectType::HighPass:
        case SynthEffectType::BandPass:
        case SynthEffectType::LowShelf:
        case SynthEffectType::HighShelf: {
            Biquad::Kind kind = e.type == SynthEffectType::LowPass     ? Biquad::Kind::LowPass
                                : e.type == SynthEffectType::HighPass  ? Biquad::Kind::HighPass
                                : e.type == SynthEffectType::LowShelf  ? Biquad::Kind::LowShelf
                                : e.type == SynthEffectType::HighShelf ? Biquad::Kind::HighShelf
                                                                       : Biquad::Kind::BandPass;
            Biquad f;
            // Serves the whole buffer when the cutoff is constant; a sweep sets the filter again
            // from sample 0 on.
            f.Set(kind, e.cutoff.At(startSeconds), e.q, sampleRate, e.gainDb);
            bool sweeps = !e.cutoff.IsConstant();
            for (size_t i = 0; i < n; ++i) {
                if (sweeps && i % kCurveUpdateSamples == 0) {
                    f.Set(kind, e.cutoff.At(timeOf(i)), e.q, sampleRate, e.gainDb);
                }
                buffer[i] = f.Process(buffer[i]);
            }
            break;
        }
        case SynthEffectType::LowPass1:
        case SynthEffectType::HighPass1: {
            bool high = e.type == SynthEffectType::HighPass1;
            OnePoleFilter f;
            f.Set(high, e.cutoff.At(startSeconds), sampleRate);
            bool sweeps = !e.cutoff.IsConstant();
            for (size_t i = 0; i < n; ++i) {
                if (sweeps && i % kCurveUpdateSamples == 0) f.Set(high, e.cutoff.At(timeOf(i)), sampleRate);
                buffer[i] = f.Process(buffer[i]);
            }
            break;
        }
        case SynthEffectType::Formants: {
            // The bands run side by side on the same input, so the sample may be overwritten only
            // after all have read it. With no formants the result is silence.
            std::vector<Biquad> bands(e.formants.size());
            for (size_t b = 0; b < bands.size(); ++b) {
                bands[b].Set(Biquad::Kind::BandPass, e.formants[b].freq, e.formants[b].q, sampleRate);
            }
            for (size_t i = 0; i < n; ++i) {
                float sum = 0.0f;
                for (size_t b = 0; b < bands.size(); ++b)
                    sum += bands[b].Process(buffer[i]) * e.formants[b].gain;
                buffer[i] = sum;
            }
            break;
        }
        case SynthEffectType::Drive: {
            // Normalised so a full-scale input still comes out at full scale.
            float norm = 1.0f / std::tanh(e.amount);
            // Lifts quiet parts more than loud ones: with amount 3 an input of 0.5 comes out near
            // 0.91 while 1 stays 1. The amount must not be 0, as the norm divides by its tanh.
            for (float& s : buffer) s = std::tanh(s * e.amount) * norm;
            break;
        }
        case SynthEffectType::Bitcrush: {
            // Steps on each side of zero: 4 bits give 8, so 0.3 becomes round(2.4) / 8 = 0.25.
            // Each rounded value is then held for `downsample` samples, which must be at least 1
            // to serve as a divisor.
            float levels = std::pow(2.0f, static_cast<float>(e.bits - 1));
            float held = 0.0f;
            for (size_t i = 0; i < n; ++i) {
                if (i % static_cast<size_t>(e.downsample) == 0)
                    held = std::round(buffer[i] * levels) / levels;
                buffer[i] = held;
            }
            break;
        }
        case SynthEffectType::Delay: {
            // A time shorter than one sample still gets a line of one, since the loop reads
            // line[0] at once.
            size_t length = std::max<size_t>(1, static_cast<size_t>(e.time * sampleRate));
            std::vector<float> line(length, 0.0f);
            size_t at = 0;
            for (size_t i = 0; i < n; ++i) {
                // Read before the slot is overwritten, which makes the delay exactly `length`
                // samples. A single 1 with feedback 0.5 and mix 0.4 returns as 0.4, 0.2, 0.1; the
                // dry sound keeps its full level.
                float echo = line[at];
                line[at] = buffer[i] + echo * e.feedback;
                at = at + 1 == length ? 0 : at + 1;
                buffer[i] += echo * e.mix;
            }
            break;
        }
        case SynthEffectType::Reverb: {
            Reverb room(e.room, e.damping, sampleRate);
            for (float& s : buffer) s += room.Process(s) * e.mix;
            break;
        }
    }
}

}  // namespace engine
