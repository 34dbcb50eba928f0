/*
 * Plays animations on tracks, with queues and cross-fades, and tells listeners about it. Each
 * track owns its current TrackEntry, which owns the queue behind it through next and the entries
 * fading out beneath it through mixingFrom. Update advances times and swaps in due entries, while
 * Note only records what happened; Drain calls the listeners at the end of Update. Apply poses a
 * skeleton from the entries as Update left them. Notices hold plain pointers, so ended entries
 * stay in retired until Drain has told everything.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kMaxTracks = 16;            // more is a content mistake, not a use
constexpr int kMaxLoopsPerUpdate = 1000;  // a huge time step still ends
}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> d) : data(std::move(d)) {}

AnimationState::~AnimationState() = default;

const Animation& AnimationState::EmptyAnimation() {
    // Being static, it outlives the entries that point to it. Its duration is 0, so an entry
    // playing it completes on its first Advance.
    static const Animation empty = [] {
        Animation a;
        a.name = "<empty>";
        return a;
    }();
    return empty;
}

const Animation* AnimationState::Find(const std::string& name) const {
    const Animation* a = data->FindAnimation(name);
    if (!a) Log::Warning("Figure \"{}\" has no animation \"{}\"", data->name, name);
    return a;
}

std::unique_ptr<TrackEntry>& AnimationState::Track(int track) {
    // Track 20 becomes 15 and a negative track becomes 0, so a bad number still plays somewhere.
    const int index = std::clamp(track, 0, kMaxTracks - 1);
    if (index != track) Log::Warning("Animation track {} is out of range; using {}", track, index);
    // Growing the vector may move its elements, so a returned reference holds only until a higher
    // track is asked for.
    if (static_cast<int>(tracks.size()) <= index) tracks.resize(static_cast<size_t>(index) + 1);
    return tracks[static_cast<size_t>(index)];
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks.size())) return nullptr;
    return tracks[static_cast<size_t>(track)].get();
}

bool AnimationState::HasAnyEntry() const {
    return std::any_of(tracks.begin(), tracks.end(), [](const auto& t) { return t != nullptr; });
}

TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    const Animation* a = Find(name);
    return a ? &SetAnimation(track, *a, loop) : nullptr;
}

TrackEntry& AnimationState::SetAnimation(int track, const Animation& animation, bool loop) {
    std::unique_ptr<TrackEntry>& slot = Track(track);
    auto entry = std::make_unique<TrackEntry>(std::clamp(track, 0, kMaxTracks - 1), animation, loop);
    TrackEntry& ref = *entry;
    if (slot) {
        // Setting an animation replaces the queue as well as the current entry.
        Discard(std::move(slot->next));
        entry->mixDuration = data->Mix(slot->AnimationName(), animation.name);
    }
    // ref stays valid through the move, because only the ownership changes hands. Its track is
    // already clamped, so the second Track call does not warn again.
    SetCurrent(ref.track, std::move(entry));
    return ref;
}

TrackEntry* AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    const Animation* a = Find(name);
    return a ? &AddAnimation(track, *a, loop, delay) : nullptr;
}

TrackEntry& AnimationState::AddAnimation(int track, const Animation& animation, bool loop, float delay) {
    std::unique_ptr<TrackEntry>& slot = Track(track);
    if (!slot) {
        TrackEntry& e = SetAnimation(track, animation, loop);
        // With nothing playing before it, the entry's delay is a plain wait that Update counts
        // down.
        e.delay = std::max(0.0f, delay);
        return e;
    }
    TrackEntry* last = slot.get();  // not owning
    while (last->next) last = last->next.get();
    auto entry = std::make_unique<TrackEntry>(slot->track, animation, loop);
    entry->mixDuration = data->Mix(last->AnimationName(), animation.name);
    // A positive delay is a time on the previous entry's clock; otherwise it is counted from the
    // end of that entry's loop. For a 2 second loop at track time 5, TrackComplete gives 6, so a
    // delay of -0.5 starts this entry at 5.5.
    entry->delay = delay > 0.0f ? delay : static_cast<float>(std::max(0.0, TrackComplete(*last) + delay));
    TrackEntry& ref = *entry;
    last->next = std::move(entry);
    return ref;
}

TrackEntry& AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    TrackEntry& e = SetAnimation(track, EmptyAnimation(), false);
    // Replaces the mix time looked up by SetAnimation. As the empty animation writes nothing, the
    // fade leads back to the pose beneath this track.
    e.mixDuration = std::max(0.0f, mixDuration);
    return e;
}

TrackEntry& AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    TrackEntry& e = AddAnimation(track, EmptyAnimation(), false, delay);
    e.mixDuration = std::max(0.0f, mixDuration);
    return e;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks.size())) return;
    std::unique_ptr<TrackEntry> current = std::move(tracks[static_cast<size_t>(track)]);
    if (!current) return;
    Discard(std::move(current->next));
    EndEntry(std::move(current));
}

void AnimationState::ClearTracks() {
    for (int t = 0; t < static_cast<int>(tracks.size()); ++t) ClearTrack(t);
    tracks.clear();
}

double AnimationState::TrackComplete(const TrackEntry& e) const {
    const double d = e.anim->duration;
    // An animation without length is over at once, and the loop division below would have no
    // meaning.
    if (d <= 0.0) return e.trackTime;
    if (!e.loop) return std::max(d, e.trackTime);
    // The end of the loop being played (a fresh entry: its first loop).
    const double loops = std::floor(e.trackTime / d) + 1.0;
    return loops * d;
}

void AnimationState::SetCurrent(int track, std::unique_ptr<TrackEntry> entry) {
    std::unique_ptr<TrackEntry>& slot = Track(track);
    if (slot) {
        // Noted before the new entry's Start, so listeners hear of the interruption first.
        Note(Notice::Kind::Interrupt, *slot);
        // The old entry stays under the new one until the fade is over (at once for a mix of 0).
        entry->mixingFrom = std::move(slot);
        entry->mixTime = 0.0f;
    }
    Note(Notice::Kind::Start, *entry);
    slot = std::move(entry);
}

void AnimationState::EndEntry(std::unique_ptr<TrackEntry> entry) {
    if (!entry) return;
    // Goes down the chain first, so the oldest fading entry ends first.
    EndEntry(std::move(entry->mixingFrom));
    Discard(std::move(entry->next));
    // Silences Start, Complete and Event notices still waiting for this entry; Drain still tells
    // End if Start was told.
    entry->ended = true;
    Note(Notice::Kind::End, *entry);
    retired.push_back(std::move(entry));
}

void AnimationState::Discard(std::unique_ptr<TrackEntry> entry) {
    // Queued entries that never began: nothing is told about them.
    while (entry) {
        // Taken out before the entry is parked, so that each queued entry is owned by retired on
        // its own.
        std::unique_ptr<TrackEntry> next = std::move(entry->next);
        entry->ended = true;
        retired.push_back(std::move(entry));
        entry = std::move(next);
    }
}

void AnimationState::Note(Notice::Kind kind, TrackEntry& entry, const AnimationEvent* event) {
    notices.push_back({kind, &entry, event});
}

void AnimationState::Advance(TrackEntry& e, double delta) {
    const bool first = !e.advanced;
    const double from = e.trackTime;
    const double to = from + std::max(0.0, delta);
    e.trackTime = to;
    e.advanced = true;
    const Animation& a = *e.anim;
    const double d = a.duration;
    auto events = [&](double after, double upTo) {
        a.ForEachEvent(static_cast<float>(after), static_cast<float>(upTo),
                       [&](const AnimationEvent& ev) { Note(Notice::Kind::Event, e, &ev); });
    };
    if (!e.loop || d <= 0.0) {
        // Events at time 0 are told on the first update; after the end nothing more happens.
        const double after = first ? -1.0 : std::min(from, d);
        if (std::min(to, d) > after) events(after, std::min(to, d));
        // completions keeps Complete from being told again while the finished entry stays on its
        // track.
        if (e.completions == 0 && to >= d) {
            e.completions = 1;
            Note(Notice::Kind::Complete, e);
        }
        return;
    }
    // A loop: count loops by completions so that float error at a loop's end never tells one twice.
    double loopStart = static_cast<double>(e.completions) * d;
    // For a 1 second loop going from 0.8 to 1.3, the first pass tells events in (0.8, 1] and
    // Complete, and the second tells those from 0 to 0.3.
    double after = first ? -1.0 : std::max(0.0, from - loopStart);
    for (int guard = 0; guard < kMaxLoopsPerUpdate; ++guard) {
        const double loopEnd = loopStart + d;
        if (to < loopEnd) {
            events(after, to - loopStart);
            break;
        }
        events(after, d);
        ++e.completions;
        Note(Notice::Kind::Complete, e);
        loopStart = loopEnd;
        after = -1.0;  // the next loop's events at time 0 are told too
    }
}

void AnimationState::UpdateMixing(TrackEntry& e, float delta) {
    TrackEntry* from = e.mixingFrom.get();  // not owning
    if (!from) return;
    // The entry fading out keeps playing (without telling its events) while it fades.
    from->trackTime += static_cast<double>(delta) * from->timeScale;
    // The entry fading out may itself be fading over an older one, so the whole chain advances.
    UpdateMixing(*from, delta);
    e.mixTime += delta;
    // Ends the entire chain below e. A mix duration of 0 gets here on the first update.
    if (e.mixTime >= e.mixDuration) EndEntry(std::move(e.mixingFrom));
}

void AnimationState::Update(float seconds) {
    // Negative time counts as zero, so playback does not run backwards from it.
    const float delta = std::max(0.0f, seconds) * timeScale;
    for (size_t t = 0; t < tracks.size(); ++t) {
        TrackEntry* e = tracks[t].get();  // not owning
        if (!e) continue;
        double step = static_cast<double>(delta) * e->timeScale;
        if (e->delay > 0.0f) {
            // An entry added to an idle track waits out its delay before it plays.
            e->delay -= static_cast<float>(step);
            if (e->delay > 0.0f) continue;
            // Only the time left after the wait is played: a delay of 0.1 and a step of 0.15 leave
            // 0.05.
            step = -e->delay;
            e->delay = 0.0f;
        }
        Advance(*e, step);
        UpdateMixing(*e, delta);
        // Queued entries whose time has come (several when they last no time at all).
        while (e->next && e->trackTime >= e->next->delay) {
            std::unique_ptr<TrackEntry> next = std::move(e->next);
            // The excess is turned back from e's clock into unscaled seconds: track time 2.3
            // against a delay of 2 at timeScale 2 gives 0.15. The new entry then applies its own
            // timeScale to it.
            const double over = e->timeScale > 0.0f ? (e->trackTime - next->delay) / e->timeScale : 0.0;
            next->delay = 0.0f;
            TrackEntry& n = *next;
            SetCurrent(static_cast<int>(t), std::move(next));
            // Must follow SetCurrent, so that Start is noted before the entry's first events.
            Advance(n, over * n.timeScale);
            // Also after SetCurrent, which resets mixTime to 0.
            n.mixTime = static_cast<float>(over);  // the fade began when it did, not at the next update
            // The old entry now belongs to n, and the loop goes on with n's own queue.
            e = &n;
        }
    }
    // Listeners run only after the loop over the tracks, so they can set or clear animations
    // without disturbing it.
    Drain();
}

void AnimationState::Drain() {
    // An Update called from a listener stops here, and the outer pass tells its notices.
    if (draining) return;
    draining = true;
    // Listeners may add notices (setting or clearing animations); they are told in the same pass.
    for (size_t i = 0; i < notices.size(); ++i) {
        // A copy, because a listener that adds notices may make the vector reallocate.
        const Notice n = notices[i];
        TrackEntry& e = *n.entry;
        switch (n.kind) {
            case Notice::Kind::Start:
                // An entry replaced and ended before this pass is never announced; since started
                // stays false, its Interrupt and End are skipped too.
                if (e.ended) break;
                e.started = true;
                e.onStart.Invoke(e);
                onStart.Invoke(e);
                break;
            case Notice::Kind::Interrupt:
                if (!e.started) break;
                e.onInterrupt.Invoke(e);
                onInterrupt.Invoke(e);
                break;
            case Notice::Kind::End:
                if (!e.started) break;
                e.started = false;  // told once
                e.onEnd.Invoke(e);
                onEnd.Invoke(e);
                break;
            case Notice::Kind::Complete:
                if (e.ended || !e.started) break;
                e.onComplete.Invoke(e);
                onComplete.Invoke(e);
                break;
            case Notice::Kind::Event:
                if (e.ended || !e.started) break;
                e.onEvent.Invoke(e, *n.event);
                onEvent.Invoke(e, *n.event);
                break;
        }
    }
    notices.clear();
    // Frees the ended entries, which is possible only now that no notice points to them. Pointers
    // to them that callers kept from SetAnimation or AddAnimation are invalid from here on.
    retired.clear();
    draining = false;
}

void AnimationState::ApplyEntry(TrackEntry& e, Skeleton& skeleton, float weight) {
    if (e.mixingFrom) {
        const float m = e.MixProgress();
        // The older entry gets what the newer one leaves: at a weight of 1 and a mix of 0.25 they
        // are applied with 0.75 and 0.25. The older goes first, so at an even split the newer
        // entry's attachment wins.
        ApplyEntry(*e.mixingFrom, skeleton, weight * (1.0f - m));
        weight *= m;
    }
    e.anim->Apply(skeleton, e.AnimationTime(), weight, base, baseColors);
}

bool AnimationState::Apply(Skeleton& skeleton) {
    if (!HasAnyEntry()) return false;
    // Apply adds differences to the pose, so the bones start from setup each time rather than from
    // the last frame's result.
    skeleton.SetBonesToSetupPose();
    for (const auto& track : tracks) {
        if (!track) continue;
        // Snapshot of the result of the lower tracks, so this track is laid over them. The entries
        // of one cross-fade share it, which their weights depend on.
        base = skeleton.Poses();
        baseColors = skeleton.SlotColors();
        ApplyEntry(*track, skeleton, math::Clamp01(track->alpha));
    }
    return true;
}

}  // namespace engine
