/*
 * Resolves the screen size at each query instead of caching it, so without an explicit size a
 * renderer's new output size is picked up at once.
 */
#include "engine/ui/ScreenSize.h"

#include "engine/render/Renderer2D.h"

namespace engine {

int ScreenSize::Width() const {
    if (explicitSize) return width;
    if (Renderer2D* r = owner.GetRenderer(); r && r->Width() > 0) return r->Width();
    return kDefaultWidth;
}

int ScreenSize::Height() const {
    if (explicitSize) return height;
    if (Renderer2D* r = owner.GetRenderer(); r && r->Height() > 0) return r->Height();
    return kDefaultHeight;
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
