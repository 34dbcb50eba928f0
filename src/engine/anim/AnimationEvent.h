#pragma once
// AnimationEvent: a named moment of an animation (a foot fall, a swing) with optional payload values,
// handed to the event listeners of the animation state when playback passes its time.
#include <string>

namespace engine {

struct AnimationEvent {
    std::string name;
    float time = 0.0f;  // seconds from the start of the animation
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

}  // namespace engine
