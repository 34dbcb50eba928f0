/*
 * Timing of one track entry: turns unwrapped play time into a position in the animation and a fade
 * fraction.
 */
#include "engine/anim/TrackEntry.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationState.h"

namespace engine {

TrackEntry::TrackEntry(int trackIndex, const Animation& animation, bool looping)
    : loop(looping), track(trackIndex), anim(&animation) {}

bool TrackEntry::IsEmptyAnimation() const { return anim == &AnimationState::EmptyAnimation(); }

float TrackEntry::AnimationTime() const {
    const double d = anim->duration;
    // Avoids fmod by zero. With a duration of 2, play time 5 gives 1 when looping and 2 otherwise.
    if (d <= 0.0) return 0.0f;
    if (!loop) return static_cast<float>(std::min(trackTime, d));
    return static_cast<float>(std::fmod(trackTime, d));
}

void TrackEntry::SetTrackTime(float seconds) {
    trackTime = std::max(0.0f, seconds);
    const double d = anim->duration;
    if (loop && d > 0.0) {
        // Loops jumped over count as completed already: time 5 of a 2-second loop sets 2.
        completions = static_cast<long long>(std::floor(trackTime / d));
    } else {
        completions = trackTime >= d && advanced ? 1 : 0;
    }
}

float TrackEntry::MixProgress() const {
    // Also keeps a zero fade time out of the division.
    if (!mixingFrom || mixDuration <= 0.0f) return 1.0f;
    return std::min(1.0f, mixTime / mixDuration);
}

}  // namespace engine
