#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactor(Vec2 screen) const {
    if (mode == Mode::ConstantPixelSize) return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f) {
        return 1.0f;
    }
    // Blending logarithms keeps the result between the two ratios in a way that treats halving and
    // doubling alike: match 0.5 of ratios 0.5 and 2 gives 1.
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(math::Lerp(logWidth, logHeight, match));
}

}  // namespace engine
