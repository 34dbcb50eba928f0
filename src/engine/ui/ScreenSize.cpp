#include "engine/ui/ScreenSize.h"

#include <cmath>

#include "engine/render/Renderer2D.h"

namespace engine {

int ScreenSize::OutputWidth() const {
    if (explicitSize) return width;
    if (Renderer2D* r = owner.GetRenderer(); r && r->Width() > 0) return r->Width();
    return kDefaultWidth;
}

int ScreenSize::OutputHeight() const {
    if (explicitSize) return height;
    if (Renderer2D* r = owner.GetRenderer(); r && r->Height() > 0) return r->Height();
    return kDefaultHeight;
}

int ScreenSize::Width() const { return OutputWidth(); }

int ScreenSize::Height() const {
    const int w = OutputWidth(), h = OutputHeight();
    // Whole pixels, so that the band's edges fall on pixel edges.
    const int tallest = static_cast<int>(std::lround(static_cast<float>(w) / kMinAspect));
    return h > tallest ? tallest : h;
}

Vec2 ScreenSize::Origin() const {
    // Whole pixels for the same reason; an odd remainder leaves the lower bar one pixel taller.
    return {0.0f, static_cast<float>((OutputHeight() - Height()) / 2)};
}

void ScreenSize::Set(int w, int h) {
    // A non-positive size is ignored whole, leaving the previous size or renderer tracking in
    // force.
    if (w <= 0 || h <= 0) return;
    explicitSize = true;
    width = w;
    height = h;
}

Vec2 ScreenSize::Current() {
    if (!Engine::HasCurrent()) return {static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)};
    return Engine::Current().Module<ScreenSize>().Size();
}

}  // namespace engine
