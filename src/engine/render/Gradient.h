#pragma once
// Gradient: a colour over a 0–1 range from colour keys and alpha keys, blended or stepped; particles
// take their start colour from it, fixed or at a random point.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The red, green and blue of a Gradient at a time in [0, 1] (the key colour's alpha is not used).
struct GradientColorKey {
    Color color;
    float time = 0.0f;
};

// The alpha of a Gradient at a time in [0, 1].
struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

class Gradient {
public:
    // Blend: linear between keys. Fixed: each key's value holds from the previous key's time up to its own.
    enum class Mode { Blend, Fixed };

    // Opaque white everywhere.
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             Mode mode = Mode::Blend);
    // From a at 0 to b at 1, alpha included.
    static Gradient Between(Color a, Color b);

    // Keys in any order; they are kept sorted by time.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    void SetMode(Mode m) { mode = m; }
    Mode GetMode() const { return mode; }
    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys; }

    // t is clamped to [0, 1]; no colour keys reads white, no alpha keys reads opaque.
    Color Evaluate(float t) const;
    // The colour at a point drawn with Random::Value() (uniform over the range).
    Color RandomColor() const;

private:
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    Mode mode = Mode::Blend;
};

}  // namespace engine
