#pragma once
// TrackEntry: one animation played on one track of an AnimationState: its playback time, looping, the
// delay before a queued entry begins, its cross-fade in, and listeners of its own. The state owns it;
// keep a Ref<TrackEntry> to hold on to one (it reads null once the entry has ended and gone).
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/ListenerList.h"
#include "engine/core/Object.h"

namespace engine {

class AnimationState;

class TrackEntry : public Object {
public:
    TrackEntry(int track, const Animation& animation, bool loop);

    const Animation& animation() const { return *anim; }
    const std::string& AnimationName() const { return anim->name; }
    int TrackIndex() const { return track; }
    bool IsEmptyAnimation() const;

    bool loop = false;
    // Seconds (of the previous entry's track time) before a queued entry begins.
    float delay = 0.0f;
    float timeScale = 1.0f;
    // Weight of the whole entry over the tracks below it (0–1).
    float alpha = 1.0f;
    // Seconds over which this entry fades in over the one it replaces.
    float mixDuration = 0.0f;

    // Seconds played since the entry began (not wrapped by loops).
    float TrackTime() const { return static_cast<float>(trackTime); }
    // Jumps to a play time; events between are not told.
    void SetTrackTime(float seconds);
    // Time in the animation now: wrapped for a loop, held at the end otherwise.
    float AnimationTime() const;
    float MixTime() const { return mixTime; }
    // How far the fade-in has come (1 when there is no fade or it is done).
    float MixProgress() const;
    // A non-looping entry that has played to its end.
    bool IsComplete() const { return !loop && trackTime >= anim->duration; }
    // The entry this one fades in over, and the entry queued after it (null when none).
    TrackEntry* MixingFrom() const { return mixingFrom.get(); }  // not owning
    TrackEntry* Next() const { return next.get(); }              // not owning

    ListenerList<TrackEntry&> onStart;
    ListenerList<TrackEntry&> onInterrupt;  // another entry replaced it
    ListenerList<TrackEntry&> onEnd;        // it is no longer applied (replaced and faded out, or cleared)
    ListenerList<TrackEntry&> onComplete;   // it reached its end (each loop, or once)
    ListenerList<TrackEntry&, const AnimationEvent&> onEvent;

private:
    friend class AnimationState;

    int track;
    const Animation* anim;  // not owning: the figure's data outlives the state
    double trackTime = 0.0;
    bool advanced = false;      // has been through an update (events at time 0 are told on the first)
    long long completions = 0;  // loops (or the single play) completed
    float mixTime = 0.0f;
    bool started = false;  // its start has been announced
    bool ended = false;    // its end has been announced; nothing more is told about it
    std::unique_ptr<TrackEntry> mixingFrom;
    std::unique_ptr<TrackEntry> next;
};

}  // namespace engine
