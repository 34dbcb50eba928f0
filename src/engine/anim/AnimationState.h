#pragma once
// AnimationState: plays a figure's animations on numbered tracks and poses a Skeleton from them.
// Higher tracks are applied over lower ones. Setting an animation on a track fades it in over the one
// there (for the entry's mixDuration, from the figure's mix table unless changed); queued animations
// begin when the entry before them completes (plus their delay) and fade in the same way. An empty
// animation fades a track out.
//
// Listeners (of the state, and of each entry) hear start, interrupt, end, complete and events. They are
// called only from Update, after the tracks have advanced, in the order things happened; a listener may
// set, queue or clear animations. Once an entry is cleared or replaced nothing more is told about it
// but its end. Events are those of the entry being faded in or played, never of one fading out.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/ListenerList.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"

namespace engine {

class Skeleton;

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // The animation of SetEmptyAnimation: keys nothing, lasts 0 s.
    static const Animation& EmptyAnimation();

    const SkeletonData& Data() const { return *data; }
    // Multiplies every track's playback speed.
    float timeScale = 1.0f;

    // Plays the animation on the track now, replacing what is there (and dropping what was queued).
    // Null (and logged) when the figure has no animation of that name.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    TrackEntry& SetAnimation(int track, const Animation& animation, bool loop);
    // Queues the animation after the track's last entry. A delay <= 0 is counted from that entry's
    // completion (its end, or for a loop the end of its current loop); a delay > 0 is seconds of that
    // entry's play from its start. On an idle track it plays at once.
    TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay);
    TrackEntry& AddAnimation(int track, const Animation& animation, bool loop, float delay);
    // Fades the track out over `mixDuration` seconds (0: at once).
    TrackEntry& SetEmptyAnimation(int track, float mixDuration);
    TrackEntry& AddEmptyAnimation(int track, float mixDuration, float delay);
    // Stops the track (or all): its entries end, queued ones are dropped, the pose stays as it is.
    void ClearTrack(int track);
    void ClearTracks();

    // The entry playing on the track, or null.
    TrackEntry* GetCurrent(int track) const;  // not owning
    int TrackCount() const { return static_cast<int>(tracks.size()); }
    bool HasAnyEntry() const;

    // Advances every track by `seconds` (times timeScale), starts queued entries, finishes fades and
    // calls the listeners.
    void Update(float seconds);
    // Poses the skeleton's bones (from the setup pose) and slots from the tracks; false when nothing
    // is playing, in which case the pose is left alone. The caller updates the world transform.
    bool Apply(Skeleton& skeleton);

    ListenerList<TrackEntry&> onStart;
    ListenerList<TrackEntry&> onInterrupt;
    ListenerList<TrackEntry&> onEnd;
    ListenerList<TrackEntry&> onComplete;
    ListenerList<TrackEntry&, const AnimationEvent&> onEvent;

private:
    struct Notice {
        enum class Kind { Start, Interrupt, End, Complete, Event };
        Kind kind;
        TrackEntry* entry;            // not owning: retired entries live until the notices are out
        const AnimationEvent* event;  // not owning: the figure's data
    };

    const Animation* Find(const std::string& name) const;
    std::unique_ptr<TrackEntry>& Track(int track);
    void SetCurrent(int track, std::unique_ptr<TrackEntry> entry);
    void EndEntry(std::unique_ptr<TrackEntry> entry);
    void Discard(std::unique_ptr<TrackEntry> entry);
    // Moves an entry's play time on by `delta` of its own seconds, noting events and completions.
    void Advance(TrackEntry& entry, double delta);
    void UpdateMixing(TrackEntry& entry, float delta);
    double TrackComplete(const TrackEntry& entry) const;
    void ApplyEntry(TrackEntry& entry, Skeleton& skeleton, float weight);
    void Note(Notice::Kind kind, TrackEntry& entry, const AnimationEvent* event = nullptr);
    void Drain();

    std::shared_ptr<const SkeletonData> data;
    std::vector<std::unique_ptr<TrackEntry>> tracks;
    std::vector<std::unique_ptr<TrackEntry>> retired;
    std::vector<Notice> notices;
    bool draining = false;
    std::vector<Animation::BonePose> base;  // scratch: the pose under the track being applied
    std::vector<Color> baseColors;
};

}  // namespace engine
