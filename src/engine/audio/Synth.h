#pragma once
// Synth: renders a sound recipe (layers of oscillators, or sequenced music) into an AudioClip.
// Deterministic: the same recipe always gives the same samples.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/RecipeError.h"
#include "engine/audio/SynthRecipe.h"

namespace engine {

// Thrown out of a render whose cancel flag was raised.
struct SynthCancelled {};

class Synth {
public:
    static constexpr int kSampleRate = AudioClip::kSampleRate;

    // Throws RecipeError when the recipe renders silence, and SynthCancelled as soon as `cancel` (when
    // given) reads true: a long piece being built on a worker need not hold up the program's end.
    static AudioClip Render(const SynthRecipe& recipe, const std::atomic<bool>* cancel = nullptr);
    // Reads and renders the recipe file at `path`; `source` names it in messages.
    static AudioClip BuildFile(const std::string& path, const std::string& source,
                               const std::atomic<bool>* cancel = nullptr);

private:
    // Adds one sounding of `layer` into `out` from sample `offset` on (growing `out` as needed).
    // noteFreq > 0 is the played note (instruments); pitchShift semitones come from repeats.
    static void RenderLayer(const SynthLayer& layer, float noteFreq, float gate, float gain, float pitchShift,
                            uint64_t seed, std::vector<float>& out, size_t offset);
    static std::vector<float> RenderLayers(const SynthRecipe& recipe);
    static std::vector<float> RenderMusic(const SynthRecipe& recipe, const std::atomic<bool>* cancel);
    static void Finish(const SynthRecipe& recipe, std::vector<float>& samples);
};

}  // namespace engine
