#pragma once
// UIAnimation: the menu's four standard window and fader motions, 0.4 s each: moving a window in (out-back
// easing, activated when it starts moving) and out (in-back easing, deactivated at the end), and fading an
// image in to an alpha (activated when the fade starts) and out to nothing (deactivated at the end). The
// target is moved or faded, never made or destroyed. The motions run on game time, so an advertisement
// that pauses the game holds them too.
#include <functional>

#include "engine/core/Math.h"

namespace engine {
class Image;
class Object;
class RectTransform;
}  // namespace engine

namespace game {

// UIAnimation: stateless window and fader motions.
class UIAnimation {
public:
    static constexpr float kDuration = 0.4f;  // seconds of every motion

    // Moves the anchored position to moveTo after delay; the object is activated when it starts moving.
    // Tagged with the object, so IsTweening(object) sees it.
    static void MoveInRect(engine::RectTransform& transformToMove, engine::Vec2 moveTo, float delay);
    // Moves the anchored position to moveTo after delay; at the end onComplete runs, then the object is
    // deactivated.
    static void MoveOutRect(engine::Vec2 moveTo, engine::RectTransform& transformToMove, float delay,
                            std::function<void()> onComplete = {});
    // Sets the colour to colorToFade's red, green and blue at alpha 0 at once, then fades to colorAlpha
    // after delay (colorToFade's own alpha is not used); activated when the fade starts.
    static void FadeInImage(engine::Image& image, engine::Color colorToFade, float delay, float colorAlpha,
                            std::function<void()> OnTweenEnd = {});
    // Fades to colorToFade's red, green and blue at alpha 0 after delay; at the end the object is
    // deactivated, then OnTweenEnd runs.
    static void FadeOutImage(engine::Image& image, engine::Color colorToFade, float delay,
                             std::function<void()> OnTweenEnd = {});

    // Whether a motion whose target is this object (or one of its components) still runs.
    static bool IsTweening(const engine::Object& target);
};

}  // namespace game
