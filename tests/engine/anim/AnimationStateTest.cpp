// The animation state: events and completions at their times, queued animations, cross-fades, clearing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/FigureFixture.h"
#include "engine/anim/Skeleton.h"

namespace {
using engine::AnimationEvent;
using engine::AnimationState;
using engine::Skeleton;
using engine::TrackEntry;

// Plays the stick figure's animations on numbered tracks and checks what listeners are told, when,
// and what pose results. Time moves only through Update, which tells the starts, events,
// completions and ends; Apply then writes the current mix into the skeleton, so a pose has to be
// applied before it is read. Listeners sit either on the state, hearing all tracks, or on one
// entry returned by SetAnimation or AddAnimation. Most tests step in frames of 1/60 s, while some
// take one large step to show that nothing is skipped.
constexpr float kFrame = 1.0f / 60.0f;

class AnimationStateTest : public ::testing::Test {
protected:
    // Declared first because the state and the skeleton below are built from it, and members are
    // initialised in the order of declaration.
    std::shared_ptr<engine::SkeletonData> data = anim_test::StickFigure();
    AnimationState state{data};
    Skeleton skeleton{data};
    std::vector<std::string> heard;  // "start walk", "event nohadole@0.25", …

    // Call it before the first SetAnimation, so that the start of that animation is heard as well.
    // It writes all kinds of message into one list, which lets a test check their order across
    // kinds.
    void Listen() {
        state.onStart.Add([this](TrackEntry& e) { heard.push_back("start " + e.AnimationName()); });
        state.onComplete.Add([this](TrackEntry& e) { heard.push_back("complete " + e.AnimationName()); });
        state.onEnd.Add([this](TrackEntry& e) { heard.push_back("end " + e.AnimationName()); });
        state.onEvent.Add(
            [this](TrackEntry&, const AnimationEvent& ev) { heard.push_back("event " + ev.name); });
    }
    void Run(float seconds) {
        // The small margin keeps rounding in the sum from adding a frame: 0.2 s gives 12 frames,
        // not 13. A time that is no multiple of a frame is rounded up.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) state.Update(kFrame);
    }
    float ArmRotation() {
        // Applies first, so the value belongs to the present track time and not to an earlier
        // pose. This changes the shared skeleton.
        state.Apply(skeleton);
        return skeleton.Pose(data->FindBone("arm")).rotation;
    }
};

TEST_F(AnimationStateTest, LoopingWalkTellsEachEventOncePerLoopAtItsTimeAndTheyAlternate) {
    std::vector<std::pair<std::string, float>> events;  // name, animation time when told
    state.onEvent.Add([&](TrackEntry& e, const AnimationEvent& ev) {
        events.push_back({ev.name, e.TrackTime()});
    });
    ASSERT_NE(state.SetAnimation(0, "walk", true), nullptr);
    Run(3.5f);  // three and a half loops of 1 s
    // Events fall at 0.25 and 0.75 s of each loop: six in three loops, and the one at 3.25 s makes
    // seven.
    ASSERT_EQ(events.size(), 7u);
    for (size_t i = 0; i < events.size(); ++i) {
        const bool down = i % 2 == 0;
        EXPECT_EQ(events[i].first, down ? "nohadole" : "nohahore") << i;
        // Whole-number division gives the loop: event 5 is in loop 2 and is an odd one, so it is
        // due at 2.75 s. The track time keeps counting over the loops and does not go back to 0.
        const float due = static_cast<float>(i / 2) + (down ? 0.25f : 0.75f);
        // Told in the frame that passes the event's time.
        EXPECT_GE(events[i].second, due - 1e-4f) << i;
        EXPECT_LT(events[i].second, due + kFrame + 1e-4f) << i;
    }
}

TEST_F(AnimationStateTest, OneHugeStepStillTellsEveryLoopsEventsAndCompletions) {
    Listen();
    state.SetAnimation(0, "walk", true);
    // The step passes 0.25, 0.75, 1, 1.25, 1.75, 2 and 2.25 s, and the messages must come in that
    // order, with each completion between the events of its loop and the next.
    state.Update(2.5f);
    const std::vector<std::string> expected = {"start walk",    "event nohadole", "event nohahore",
                                               "complete walk", "event nohadole", "event nohahore",
                                               "complete walk", "event nohadole"};
    EXPECT_EQ(heard, expected);
}

TEST_F(AnimationStateTest, EventAtTimeZeroIsToldOnTheFirstUpdate) {
    int swings = 0, payload = 0;
    state.onEvent.Add([&](TrackEntry&, const AnimationEvent& ev) {
        ++swings;
        payload = ev.intValue;
    });
    state.SetAnimation(0, "attack", false);
    // The first update has to include time 0 itself; counting only times after the old position
    // would lose this event.
    state.Update(kFrame);
    EXPECT_EQ(swings, 1);
    EXPECT_EQ(payload, 3);
    Run(2.0f);
    EXPECT_EQ(swings, 1);
}

TEST_F(AnimationStateTest, QueuedAfterEmptyOnTrackOneStartsAfterTheMixAndTellsStartThenCompleteOnce) {
    state.SetAnimation(0, "walk", true);
    state.SetEmptyAnimation(1, 0.0f);
    TrackEntry* attack = state.AddAnimation(1, "attack", false, 0.0f);
    ASSERT_NE(attack, nullptr);
    // Set after queuing but before the next update, which is when the attack starts and its fade
    // begins.
    attack->mixDuration = 0.2f;
    std::vector<std::string> told;
    attack->onStart.Add([&](TrackEntry&) { told.push_back("start"); });
    attack->onComplete.Add([&](TrackEntry&) { told.push_back("complete"); });
    attack->onEnd.Add([&](TrackEntry&) { told.push_back("end"); });

    state.Update(kFrame);
    ASSERT_EQ(state.GetCurrent(1), attack);
    EXPECT_EQ(told, std::vector<std::string>{"start"});
    // Fading in over 0.2 s: part way through, the arm is between the walk and the attack.
    EXPECT_GT(attack->MixProgress(), 0.0f);
    // One frame is 1/60 of the 0.2 s fade's seconds, so progress is at most about 0.083.
    EXPECT_LT(attack->MixProgress(), 0.2f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(attack->MixProgress(), 1.0f);
    // The attack takes 0.5 s, so it completes in here. No end is told, because a finished
    // animation stays on its track until something replaces or clears it.
    Run(1.0f);
    EXPECT_EQ(told, (std::vector<std::string>{"start", "complete"}));
    // It holds its last pose and is told nothing more.
    Run(2.0f);
    EXPECT_EQ(told, (std::vector<std::string>{"start", "complete"}));
    // The held last pose turns the arm 45° from its setup angle of −90°. Track 1 lies over track
    // 0, so the walk still looping below does not show.
    EXPECT_NEAR(ArmRotation(), -90.0f + 45.0f, 1e-3f);
}

TEST_F(AnimationStateTest, AddAnimationWaitsForTheLoopToComplete) {
    Listen();
    state.SetAnimation(0, "walk", true);
    state.AddAnimation(0, "attack", false, 0.0f);
    Run(0.5f);
    EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "walk");
    // 30 + 33 frames make 1.05 s, just past the end of the walk's first loop. With a delay of 0
    // the queued attack waits for that end.
    Run(0.55f);
    EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "attack");
    // The walk's end comes last: the attack has started and told its event at time 0 before the
    // old entry is let go.
    const std::vector<std::string> expected = {"start walk",    "event nohadole", "event nohahore",
                                               "complete walk", "start attack",   "event swing",
                                               "end walk"};
    EXPECT_EQ(heard, expected);
}

TEST_F(AnimationStateTest, PositiveDelayCountsFromThePreviousEntrysStart) {
    state.SetAnimation(0, "walk", true);
    state.AddAnimation(0, "attack", false, 0.3f);
    // 0.25 s is short of the delay and the next 0.1 s passes it. The loop would complete only at 1
    // s, so a positive delay does not wait for it.
    Run(0.25f);
    EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "walk");
    Run(0.1f);
    EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "attack");
}

TEST_F(AnimationStateTest, ClearTracksSilencesEveryListener) {
    Listen();
    TrackEntry* walk = state.SetAnimation(0, "walk", true);
    int entryEvents = 0;
    walk->onEvent.Add([&](TrackEntry&, const AnimationEvent&) { ++entryEvents; });
    state.SetAnimation(1, "attack", false);
    // A queued entry, to show that clearing drops what is waiting too; otherwise this walk would
    // start once the attack completes.
    state.AddAnimation(1, "walk", true, 0.0f);
    Run(0.1f);
    state.ClearTracks();
    state.Update(kFrame);  // the ends are told
    heard.clear();
    const int before = entryEvents;
    // Long enough for several loops of the walk, so a surviving track or listener would certainly
    // be heard.
    Run(3.0f);
    EXPECT_TRUE(heard.empty()) << heard.front();
    EXPECT_EQ(entryEvents, before);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.GetCurrent(1), nullptr);
}

TEST_F(AnimationStateTest, ClearTracksInsideACompleteListenerDropsTheRestOfThatUpdate) {
    // The hanging zombie clears its tracks when its attack completes; what that same update would
    // still have told (the walk's events on track 0) must not arrive.
    state.SetAnimation(0, "walk", true);
    // On the higher track, while the walk runs below, so one update has messages due on both.
    TrackEntry* attack = state.SetAnimation(1, "attack", false);
    int completes = 0, ends = 0;
    std::vector<std::string> after;
    attack->onComplete.Add([&](TrackEntry&) {
        ++completes;
        state.ClearTracks();
        // Added only after the clearing, so the list holds nothing but what is told from that
        // moment on.
        state.onEvent.Add([&](TrackEntry&, const AnimationEvent& ev) { after.push_back(ev.name); });
    });
    state.onEnd.Add([&](TrackEntry&) { ++ends; });
    state.Update(0.6f);  // attack completes at 0.5 s; walk passes 0.25 s in the same update
    EXPECT_EQ(completes, 1);
    // Both entries still get their end, one per track; clearing stops events and completions, not
    // the ends.
    EXPECT_EQ(ends, 2);
    Run(2.0f);
    EXPECT_TRUE(after.empty());
    EXPECT_FALSE(state.HasAnyEntry());
}

TEST_F(AnimationStateTest, ClearedTracksLeaveThePoseAsItWas) {
    state.SetAnimation(0, "walk", true);
    state.Update(0.5f);
    const float posed = ArmRotation();
    state.ClearTracks();
    // False says that no track had anything to apply. The skeleton is not set back to its setup
    // pose, so the figure freezes as it was.
    EXPECT_FALSE(state.Apply(skeleton));
    EXPECT_FLOAT_EQ(skeleton.Pose(data->FindBone("arm")).rotation, posed);
}

TEST_F(AnimationStateTest, CrossFadeWeighsTheOldAndNewAnimationByMixProgress) {
    const int body = data->FindBone("body");
    state.SetAnimation(0, "raise", true);                      // body y: setup 0.5 + 2·t
    state.Update(0.5f);                                        // raise shows +1.0
    TrackEntry* lower = state.SetAnimation(0, "lower", true);  // body y: 0.5 − 2
    // Takes effect because no update has run since the switch.
    lower->mixDuration = 0.4f;
    struct Case {
        float advance;  // seconds after the switch
        float mix;      // expected mix progress
    };
    // The advances add up: 0.1, 0.2 and 0.3 s of the 0.4 s fade.
    for (const Case c : {Case{0.1f, 0.25f}, Case{0.1f, 0.5f}, Case{0.1f, 0.75f}}) {
        state.Update(c.advance);
        ASSERT_NEAR(lower->MixProgress(), c.mix, 1e-4f);
        state.Apply(skeleton);
        // The old animation keeps playing while it fades: raise is at 0.5 + elapsed.
        const float raiseY = 0.5f + 2.0f * (0.5f + c.mix * 0.4f);
        const float lowerY = 0.5f - 2.0f;
        EXPECT_NEAR(skeleton.Pose(body).y, (1 - c.mix) * raiseY + c.mix * lowerY, 1e-3f) << c.mix;
    }
    // 0.5 s in all, past the fade: the old entry is dropped and lower alone sets y.
    state.Update(0.2f);
    EXPECT_EQ(lower->MixingFrom(), nullptr);
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.Pose(body).y, -1.5f, 1e-4f);
}

TEST_F(AnimationStateTest, EmptyAnimationFadesATrackBackToTheTracksBelow) {
    const int arm = data->FindBone("arm");
    state.SetAnimation(1, "step", true);
    state.Update(1.0f - 1e-3f);
    state.Apply(skeleton);
    ASSERT_NEAR(skeleton.Pose(arm).rotation, -90.0f, 1e-3f);  // stepped: still the first key
    state.SetEmptyAnimation(1, 0.5f);
    state.Update(0.01f);  // step wraps to its first key again, fading from there
    state.Update(0.24f);
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.Pose(arm).rotation, -90.0f, 1e-3f);  // both sides agree on setup + 0
    state.SetAnimation(0, "walk", true);                      // walk below moves the arm
    // Completes the 0.5 s fade, of which 0.25 s had passed, and brings the walk to 0.5 s, where
    // the arm is 45° from setup. The track number decides what lies on top, not the order in which
    // tracks were set.
    state.Update(0.5f);
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.Pose(arm).rotation, -90.0f + 45.0f, 1e-3f);
}

TEST_F(AnimationStateTest, UnknownAnimationIsRefusedAndLeavesTheTrackAlone) {
    state.SetAnimation(0, "walk", true);
    // Names are matched with their case. A refusal returns null, so a caller that sets fields on
    // the result has to check it first.
    EXPECT_EQ(state.SetAnimation(0, "Walk", true), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "fly", true, 0.0f), nullptr);
    EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "walk");
}

TEST_F(AnimationStateTest, ReplacingAnEntryTellsInterruptAndEndOnce) {
    int interrupts = 0, ends = 0;
    TrackEntry* walk = state.SetAnimation(0, "walk", true);
    walk->onInterrupt.Add([&](TrackEntry&) { ++interrupts; });
    walk->onEnd.Add([&](TrackEntry&) { ++ends; });
    state.Update(kFrame);
    // The walk is interrupted as soon as it is replaced, but its end waits until the 0.1 s fade is
    // over, so the two counts differ in between.
    state.SetAnimation(0, "attack", false)->mixDuration = 0.1f;
    state.Update(kFrame);
    EXPECT_EQ(interrupts, 1);
    EXPECT_EQ(ends, 0);  // still fading out
    Run(0.2f);
    EXPECT_EQ(interrupts, 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(AnimationStateTest, StateTimeScaleSpeedsEveryTrack) {
    state.timeScale = 2.0f;
    TrackEntry* walk = state.SetAnimation(0, "walk", true);
    state.Update(0.25f);
    // 0.25 s × 2 = 0.5 s. The scale belongs to the state, so it applies without touching the
    // entry.
    EXPECT_NEAR(walk->TrackTime(), 0.5f, 1e-6f);
}

}  // namespace
