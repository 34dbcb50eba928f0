#pragma once
// Synth: renders a sound recipe (layers of oscillators, or sequenced music) into an AudioClip.
// Deterministic: the same recipe always gives the same samples.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/RecipeError.h"
#include "engine/audio/SynthRecipe.h"

namespace engine {

class Synth {
public:
    static constexpr int kSampleRate = AudioClip::kSampleRate;

    // Throws RecipeError when the recipe renders silence.
    static AudioClip Render(const SynthRecipe& recipe);
    // Reads and renders the recipe file at `path`; `source` names it in messages.
    static AudioClip BuildFile(const std::string& path, const std::string& source);

private:
    // Adds one sounding of `layer` into `out` from sample `offset` on (growing `out` as needed).
    // noteFreq > 0 is the played note (instruments); pitchShift semitones come from repeats.
    static void RenderLayer(const SynthLayer& layer, float noteFreq, float gate, float gain, float pitchShift,
                            uint64_t seed, std::vector<float>& out, size_t offset);
    static std::vector<float> RenderLayers(const SynthRecipe& recipe);
    static std::vector<float> RenderMusic(const SynthRecipe& recipe);
    static void Finish(const SynthRecipe& recipe, std::vector<float>& samples);
};

}  // namespace engine
