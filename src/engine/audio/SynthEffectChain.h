#pragma once
// SynthEffectChain: runs a recipe's effect stages (filters, formants, drive, bitcrush, delay, reverb)
// over a rendered buffer in order.
#include <vector>

#include "engine/audio/SynthRecipe.h"

namespace engine {

class SynthEffectChain {
public:
    SynthEffectChain(const std::vector<SynthEffect>& effects, float sampleRate);

    // Seconds of sound the chain adds after its input has gone quiet (echoes, reverb).
    float TailSeconds() const;
    // In place; filter curves are read at `startSeconds` + the sample's own time.
    void Process(std::vector<float>& buffer, float startSeconds = 0.0f) const;

private:
    void Apply(const SynthEffect& effect, std::vector<float>& buffer, float startSeconds) const;

    const std::vector<SynthEffect>& effects;  // not owning: the recipe outlives the chain
    float sampleRate;
};

}  // namespace engine
