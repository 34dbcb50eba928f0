/*
 * Renders a recipe to mono samples in two stages. Layers or music notes are first summed by
 * RenderLayer, each sounding with its own envelope and effects, and the recipe's effects then run
 * over the sum. Finish removes the offset, folds a loop's overhang back, scales to the wanted peak
 * and trims or fades one-shots, in that order, because each step changes what the next one
 * measures. Every random seed derives from the recipe's seed and the position of the layer, repeat
 * or note, so soundings differ from each other but not between renders.
 */
#include "engine/audio/Synth.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/Envelope.h"
#include "engine/audio/NoiseGenerator.h"
#include "engine/audio/OnePoleFilter.h"
#include "engine/audio/Oscillator.h"
#include "engine/audio/SynthEffectChain.h"
#include "engine/audio/SynthRecipeReader.h"

namespace engine {

namespace {

constexpr float kRate = static_cast<float>(Synth::kSampleRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kEndFadeSeconds = 0.005f;  // one-shots end with this fade, so a cut tail cannot click
constexpr float kSilence = 3e-4f;          // about -70 dBFS: quieter tail ends of one-shots are trimmed
constexpr float kDcCornerHz = 12.0f;       // removes offset that drive and narrow pulses leave
// Moving pitches (sweeps, vibrato, jitter) are worked out every this many samples (about 5.5 kHz):
// the oscillator's phase stays continuous, so the steps cannot be heard, and long renders get cheaper.
constexpr size_t kPitchControlSamples = 8;

// Rounds up so that a started sample still gets a slot. Negative times become 0, which also keeps
// the cast to an unsigned type defined.
size_t Samples(float seconds) { return static_cast<size_t>(std::max(0.0f, std::ceil(seconds * kRate))); }

void AddInto(std::vector<float>& out, size_t offset, const std::vector<float>& in, float gain) {
    if (out.size() < offset + in.size()) out.resize(offset + in.size(), 0.0f);
    for (size_t i = 0; i < in.size(); ++i) out[offset + i] += in[i] * gain;
}

// Smooth random wobble: a new target every 1/rate s, eased in between; -1..1.
class Wobble {
public:
    Wobble(float rate, uint64_t seed) : step(rate / kRate), noise(seed) {
        from = noise.White();
        to = noise.White();
    }
    float Next() {
        phase += step;
        if (phase >= 1.0f) {
            phase -= 1.0f;
            from = to;
            to = noise.White();
        }
        // A raised cosine: phase 0 gives 0, 0.5 gives 0.5 and 1 gives 1, flat at both ends, so
        // successive targets join without a kink.
        float u = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * phase);
        return from + (to - from) * u;
    }

private:
    float step;
    float phase = 0.0f;
    float from = 0.0f;
    float to = 0.0f;
    NoiseGenerator noise;
};

}  // namespace

void Synth::RenderLayer(const SynthLayer& layer, float noteFreq, float gate, float gain, float pitchShift,
                        uint64_t seed, std::vector<float>& out, size_t offset) {
    Envelope envelope(layer.envelope, gate);
    SynthEffectChain chain(layer.effects, kRate);
    // The oscillator runs only for the envelope's length; the zeros behind it are room for the
    // layer's own effects to ring out, as the chain never lengthens a buffer.
    const size_t sounding = Samples(envelope.Length());
    std::vector<float> buffer(sounding + Samples(chain.TailSeconds()), 0.0f);

    // Sub-seeds 1 and 2 keep the oscillator's noise and the jitter from following the same random
    // sequence.
    Oscillator osc(layer.wave, layer.duty, NoiseGenerator::Mix(seed, 1), kRate, layer.noiseRate);
    Wobble wobble(std::max(layer.jitter.rate, 0.01f), NoiseGenerator::Mix(seed, 2));
    // A played note replaces the layer's own frequency unless the layer is fixed. RenderLayers
    // passes 0, so its layers use their own curve.
    const bool useNote = noteFreq > 0.0f && !layer.fixedFreq;
    // Detune is in cents, 1200 to the octave: ratio 2 with detune 1200 gives a factor of 4.
    const float fixedFactor = layer.ratio * std::exp2(layer.detune / 1200.0f);
    const bool pitchMoves = !layer.pitch.IsConstant() || layer.vibrato.depth > 0.0f ||
                            layer.jitter.depth > 0.0f || !layer.freq.IsConstant();
    // When nothing moves the pitch, this value serves the whole sounding; otherwise the loop
    // replaces it from sample 0 on.
    float freq = (useNote ? noteFreq : layer.freq.At(0.0f)) * fixedFactor *
                 std::exp2((layer.pitch.At(0.0f) + pitchShift) / 12.0f);

    for (size_t i = 0; i < sounding; ++i) {
        float t = static_cast<float>(i) / kRate;
        if (pitchMoves && i % kPitchControlSamples == 0) {
            float semis = layer.pitch.At(t) + pitchShift;
            if (layer.vibrato.depth > 0.0f)
                semis += layer.vibrato.depth * std::sin(kTwoPi * layer.vibrato.rate * t);
            if (layer.jitter.depth > 0.0f) semis += layer.jitter.depth * wobble.Next();
            freq = (useNote ? noteFreq : layer.freq.At(t)) * fixedFactor * std::exp2(semis / 12.0f);
        }
        float level = envelope.At(t);
        if (layer.tremolo.depth > 0.0f) {
            // Swings between full level and 1 - depth, starting at full: depth 0.4 gives 1 at time
            // 0 and 0.6 half a period later.
            level *= 1.0f - layer.tremolo.depth * (0.5f - 0.5f * std::cos(kTwoPi * layer.tremolo.rate * t));
        }
        buffer[i] = osc.Next(freq) * level;
    }
    chain.Process(buffer);
    AddInto(out, offset, buffer, layer.gain * gain);
}

std::vector<float> Synth::RenderLayers(const SynthRecipe& recipe) {
    const bool looping = recipe.loop != SynthLoop::None;
    // A crossfaded loop renders a little past its end: that part fades into the start.
    const float renderEnd = recipe.length + (recipe.loop == SynthLoop::Crossfade ? recipe.crossfade : 0.0f);
    // Only a starting size: AddInto grows the mix when a layer rings past it. With length 0 it
    // starts empty and the layers alone decide how long it gets.
    std::vector<float> mix(Samples(renderEnd), 0.0f);
    for (size_t li = 0; li < recipe.layers.size(); ++li) {
        const SynthLayer& layer = recipe.layers[li];
        for (int r = 0; r < layer.repeat.count; ++r) {
            float start = layer.start + layer.repeat.every * static_cast<float>(r);
            // Only a one-shot with a set length drops repeats that start at or past the end. A
            // Wrap loop needs them, since Finish folds them back onto the start.
            if (recipe.length > 0.0f && start >= renderEnd && !looping) break;
            // A negative duration means the gate is held until the render ends: starting at 0.5 s
            // of a 2 s render, it lasts 1.5 s.
            float gate = layer.duration >= 0.0f ? layer.duration : std::max(0.0f, renderEnd - start);
            // Repeats change geometrically: a repeat gain of 0.5 gives 1, 0.5, 0.25. The first is
            // always unchanged, while pitch moves by equal semitone steps.
            float gain = std::pow(layer.repeat.gain, static_cast<float>(r));
            uint64_t seed =
                NoiseGenerator::Mix(NoiseGenerator::Mix(recipe.seed, li + 1), static_cast<uint64_t>(r));
            RenderLayer(layer, 0.0f, gate, gain, layer.repeat.pitch * static_cast<float>(r), seed, mix,
                        Samples(start));
        }
    }
    SynthEffectChain chain(recipe.effects, kRate);
    if (!looping) mix.resize(mix.size() + Samples(chain.TailSeconds()), 0.0f);
    chain.Process(mix);
    return mix;
}

std::vector<float> Synth::RenderMusic(const SynthRecipe& recipe, const std::atomic<bool>* cancel) {
    const float stepSeconds = recipe.StepSeconds();
    std::vector<float> mix(Samples(recipe.length), 0.0f);
    for (size_t ti = 0; ti < recipe.tracks.size(); ++ti) {
        const SynthTrack& track = recipe.tracks[ti];
        const SynthInstrument& instrument = recipe.instruments.at(track.instrument);
        // Each track is summed in its own lane so that its effects hear only that track.
        std::vector<float> lane(mix.size(), 0.0f);
        for (size_t ni = 0; ni < track.notes.size(); ++ni) {
            const SynthNote& note = track.notes[ni];
            // Tested before each note; relaxed order is enough because only the flag's own value
            // matters here.
            if (cancel && cancel->load(std::memory_order_relaxed)) throw SynthCancelled{};
            float start = static_cast<float>(note.step) * stepSeconds;
            // Odd steps come late by a share of a step: at 0.125 s a step and swing 0.2, step 3
            // starts at 0.4 s instead of 0.375 s. The gate is not shortened to match.
            if (note.step % 2 == 1) start += recipe.swing * stepSeconds;
            float gate = static_cast<float>(note.steps) * stepSeconds * track.legato;
            for (size_t fi = 0; fi < note.freqs.size(); ++fi) {
                for (size_t li = 0; li < instrument.layers.size(); ++li) {
                    // Numbers each sounding within its track: note 2, frequency 1, layer 3 gives
                    // 128 + 8 + 3 = 139. The numbers stay distinct while a note has at most 8
                    // frequencies and an instrument at most 8 layers.
                    uint64_t seed =
                        NoiseGenerator::Mix(NoiseGenerator::Mix(recipe.seed, ti + 1), ni * 64 + fi * 8 + li);
                    RenderLayer(instrument.layers[li], note.freqs[fi], gate, note.velocity * instrument.gain,
                                0.0f, seed, lane, Samples(start));
                }
            }
        }
        SynthEffectChain chain(track.effects, kRate);
        lane.resize(lane.size() + Samples(chain.TailSeconds()), 0.0f);
        chain.Process(lane);
        AddInto(mix, 0, lane, track.gain);
    }
    SynthEffectChain chain(recipe.effects, kRate);
    mix.resize(mix.size() + Samples(chain.TailSeconds()), 0.0f);
    chain.Process(mix);
    return mix;
}

void Synth::Finish(const SynthRecipe& recipe, std::vector<float>& s) {
    OnePoleFilter dc;
    dc.Set(true, kDcCornerHz, kRate);
    for (float& v : s) v = dc.Process(v);

    const size_t n = Samples(recipe.length);
    if (recipe.loop == SynthLoop::Crossfade) {
        // The part rendered past the end continues the sound seamlessly from the last sample; it takes
        // over the start and hands back to it linearly over the crossfade.
        size_t fade = std::min(Samples(recipe.crossfade), s.size() - std::min(s.size(), n));
        for (size_t i = 0; i < fade; ++i) {
            // The weight starts at 0, so s[0] becomes s[n], the sample that follows s[n - 1] where
            // the loop jumps back. If nothing was rendered past the end, fade is 0 and this
            // division is never reached.
            float w = static_cast<float>(i) / static_cast<float>(fade);
            s[i] = s[i] * w + s[n + i] * (1.0f - w);
        }
        s.resize(n);
    } else if (recipe.loop == SynthLoop::Wrap) {
        // What rings on past the end (releases, echoes) sounds over the next time round.
        for (size_t i = n; i < s.size(); ++i) s[i % n] += s[i];
        // The modulo lets a tail longer than the loop go round more than once: with n = 1000,
        // samples 1200 and 2200 both land on 200. Only then can the overhang be cut.
        s.resize(n);
    }

    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    // An empty buffer leaves the peak at 0 and throws here too, so the division below never meets
    // zero.
    if (!(peak > 1e-6f)) throw RecipeError(fmt::format("{}: renders silence", recipe.source));
    // Measured after folding, which can raise the peak: a wanted 0.8 over a measured 2.0 scales by
    // 0.4.
    float scale = recipe.peak / peak;
    for (float& v : s) v *= scale;

    if (recipe.loop == SynthLoop::None) {
        // A set length is kept exactly, by cutting or by padding with zeros; length 0 lets the
        // sound end where it falls silent.
        if (recipe.length > 0.0f) {
            s.resize(n, 0.0f);
        } else {
            // Runs after scaling, so the silence threshold applies to the final level.
            size_t last = s.size();
            while (last > 0 && std::fabs(s[last - 1]) < kSilence) --last;
            s.resize(last);
        }
        // Counted from the end: the last sample is multiplied by 0, the one before by 1/fade. A
        // clip shorter than the fade is faded over its whole length.
        size_t fade = std::min(s.size(), Samples(kEndFadeSeconds));
        for (size_t i = 0; i < fade; ++i)
            s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
}

AudioClip Synth::Render(const SynthRecipe& recipe, const std::atomic<bool>* cancel) {
    std::vector<float> samples = recipe.music ? RenderMusic(recipe, cancel) : RenderLayers(recipe);
    Finish(recipe, samples);
    return AudioClip(recipe.name, std::move(samples), kSampleRate);
}

AudioClip Synth::BuildFile(const std::string& path, const std::string& source,
                           const std::atomic<bool>* cancel) {
    return Render(SynthRecipeReader::ReadFile(path, source), cancel);
}

}  // namespace engine
