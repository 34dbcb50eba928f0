#pragma once
// GraphicTweens: the colour and alpha tweens of an interface graphic (an image, a label) through its
// colour setter: fades of faders, backdrops, warnings and texts. The graphic is the tween's target, so
// destroying it ends the tween and Kill(graphic) finds it.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Graphic.h"

namespace engine {

class GraphicTweens {
public:
    // Red, green, blue and alpha to `to`.
    static Tween Tint(Graphic& graphic, Color to, float seconds) {
        Graphic* target = &graphic;  // not owning; the tween ends with its target
        return TweenShortcuts::DoColor(
            graphic, [target] { return target->color(); }, [target](Color c) { target->SetColor(c); }, to,
            seconds);
    }
    // Alpha only; red, green and blue stay as they are at each step.
    static Tween Fade(Graphic& graphic, float alpha, float seconds) {
        Graphic* target = &graphic;  // not owning; the tween ends with its target
        return TweenShortcuts::DoFade(
            graphic, [target] { return target->color(); }, [target](Color c) { target->SetColor(c); }, alpha,
            seconds);
    }
};

}  // namespace engine
