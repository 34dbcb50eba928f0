// The manager's controls: ids (text, number, object), kill with and without completion, complete,
// pause and play, queries, and kills from inside callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "support/EngineTest.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::TweenManager;
using engine::Vec3;

// The tweened floats are members, so the references held by a tween's getter and setter stay good
// for the whole test body. The engine clock steps 60 frames a second, so every expected value
// below is a frame count divided by 60.
class TweenManagerTest : public testing_support::EngineTest {
protected:
    TweenManager& Tweens() { return TweenManager::Get(); }
    // The getter and setter both hold v by reference, so v has to outlive the tween. Linear easing
    // is set here so that progress is simply elapsed time over duration: a one-second tween to 1
    // stands at 6/60 = 0.1 after six frames.
    Tween Float(float& v, float end, float duration) {
        return Tweens().To([&v] { return v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
    }
    float a = 0.0f;
    float b = 0.0f;
};

TEST_F(TweenManagerTest, KillByIdLeavesOtherTweensRunning) {
    Float(a, 0.7f, 1.0f).SetId("BGM");
    Float(b, 1.0f, 1.0f).SetId("COSTW");
    // Half a second of a one-second tween to 0.7 gives the 0.35 checked below.
    Frames(30);
    EXPECT_EQ(Tweens().Kill("BGM"), 1);
    EXPECT_FALSE(Tweens().IsTweening("BGM"));
    EXPECT_TRUE(Tweens().IsTweening("COSTW"));
    // Saved before more frames run, so that any later write to a would show up as a difference.
    const float killedAt = a;
    Frames(30);
    EXPECT_EQ(a, killedAt) << "a killed tween leaves its value where it was";
    EXPECT_NEAR(killedAt, 0.35f, 1e-4f);
    // The untouched tween has had 30 + 30 frames, its full second, and sits exactly on its end.
    EXPECT_EQ(b, 1.0f);
}

TEST_F(TweenManagerTest, KillWithCompletionJumpsToTheEndAndFiresOnCompleteOnce) {
    int completes = 0;
    int kills = 0;
    Float(a, 5.0f, 2.0f).SetId("WARNING3").OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    // Ten of 120 frames: the value is far from 5, so only the jump to the end can explain the
    // exact match below.
    Frames(10);
    EXPECT_EQ(Tweens().Kill("WARNING3", true), 1);
    EXPECT_EQ(a, 5.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(Tweens().Kill("WARNING3", true), 0) << "nothing left to kill";
    // Runs well past the 120 frames the tween would have needed, to show that no late callback
    // follows the kill.
    Frames(200);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenManagerTest, KillWithoutCompletionFiresOnlyOnKill) {
    int completes = 0;
    int kills = 0;
    Float(a, 5.0f, 2.0f).SetId("x").OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Frames(10);
    Tweens().Kill("x");
    // Longer than the whole tween, so a completion that was merely put off would be caught here.
    Frames(200);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenManagerTest, CompletingATweenStillInItsDelayBeginsItFirst) {
    std::vector<std::string> events;
    a = 1.0f;
    // The tween is relative, so its end is known only once the start value has been read: 1 + 3 =
    // 4. Completing it early therefore has to go through the beginning step first, or there would
    // be no start to add to.
    Float(a, 3.0f, 1.0f)
        .SetDelay(5.0f)
        .SetRelative()
        .SetId(7)
        .OnStart([&] { events.push_back("start"); })
        .OnComplete([&] { events.push_back("complete"); });
    // Three frames of a 300-frame delay, so neither callback has run yet.
    Frames(3);
    EXPECT_EQ(Tweens().Complete(7), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
    EXPECT_EQ(a, 4.0f);
}

TEST_F(TweenManagerTest, CompletingAnEndlessLoopEndsItAtARestingEnd) {
    // Restart loops end at the far end of the current pass; a yo-yo back at its start.
    Float(a, 1.0f, 1.0f).SetLoops(-1).SetId("r");
    Float(b, 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).SetId("y");
    // At 1.5 s both values stand at 0.5, one rising again and one on its way back, so neither
    // expected end can be left over from normal playing.
    Frames(90);  // the second pass of each, half way
    Tweens().Complete("r");
    Tweens().Complete("y");
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);
}

TEST_F(TweenManagerTest, NumberIdsGroupTweens) {
    // Two bobbing objects that drew the same id stop together.
    float c = 0.0f;
    Float(a, 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).SetId(12345);
    Float(b, 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).SetId(12345);
    // Tagged with an unsigned number here and looked up with a signed one below: the same value
    // must match whatever integer type carried it.
    Float(c, 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).SetId(54321u);  // any integer type
    Frames(10);
    // The result counts every tween that carried the id, not just the first one found.
    EXPECT_EQ(Tweens().Kill(12345), 2);
    EXPECT_FALSE(Tweens().IsTweening(12345));
    EXPECT_TRUE(Tweens().IsTweening(54321));
    EXPECT_FALSE(Tweens().IsTweening("12345")) << "text and number ids are different ids";
}

TEST_F(TweenManagerTest, ObjectIdAndTargetAreBothFoundByTheObject) {
    auto& glow = scene->CreateObject("glow");
    auto& other = scene->CreateObject("other");
    // No id is set on this one; it can only be found through its target, the transform of glow.
    engine::TweenShortcuts::DoScale(glow.transform(), 1.15f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    Float(a, 0.9f, 0.5f).SetId(glow);  // tagged with the object, targets nothing
    Float(b, 1.0f, 0.5f).SetId(other);
    Frames(5);
    EXPECT_TRUE(Tweens().IsTweening(glow.transform())) << "a transform stands for its object";
    EXPECT_TRUE(Tweens().IsTweening(engine::Ref<engine::SceneObject>(glow)));
    // One match through the target and one through the id. The tween tagged with the other object
    // is left alone.
    EXPECT_EQ(Tweens().Kill(glow), 2);
    EXPECT_FALSE(Tweens().IsTweening(glow));
    EXPECT_TRUE(Tweens().IsTweening(other));
}

TEST_F(TweenManagerTest, PauseAllThenPlayAllContinuesFromThePausedValue) {
    Float(a, 1.0f, 1.0f);
    Frames(15);
    EXPECT_EQ(Tweens().PauseAll(), 1);
    const float paused = a;
    Frames(60);
    EXPECT_EQ(a, paused);
    // A paused tween still counts as active; only ending it takes it off the count.
    EXPECT_EQ(Tweens().ActiveCount(), 1);
    EXPECT_EQ(Tweens().PlayAll(), 1);
    Frames(15);
    EXPECT_NEAR(a, 0.5f, 1e-4f) << "30 frames of progress in all, the paused ones not counted";
    // 15 + 15 + 30 frames make the full second, so the tween lands exactly on its end.
    Frames(30);
    EXPECT_EQ(a, 1.0f);
}

TEST_F(TweenManagerTest, TweensMadeWhilePausedRunAndPlayAllOnlyResumesThePausedOnes) {
    // The pause menu pauses everything, then slides its window on unscaled time.
    Float(a, 1.0f, 1.0f).SetId("game");
    // Brings the game tween to 6/60 = 0.1 before it is paused.
    Frames(6);
    Tweens().PauseAll();
    engine::Time::SetTimeScale(0.0f);
    // SetUpdate(true) puts the tween on unscaled time. Without it the zero time scale set above
    // would hold it in its delay forever.
    Float(b, 1.0f, 0.25f).SetUpdate(true).SetDelay(0.1f).SetId("slide");
    // A tween waiting out its delay already counts as playing, while a paused one is tweening but
    // not playing.
    EXPECT_TRUE(Tweens().IsPlaying("slide"));
    EXPECT_FALSE(Tweens().IsPlaying("game"));
    EXPECT_TRUE(Tweens().IsTweening("game"));
    // Six frames of delay and fifteen of movement: 0.1 s + 0.25 s = 21 frames.
    Frames(21);
    EXPECT_EQ(b, 1.0f);
    // Only the game tween was paused, so only that one is counted; the slide has already ended.
    EXPECT_EQ(Tweens().PlayAll(), 1);
    engine::Time::SetTimeScale(1.0f);
    Frames(6);
    // Six frames before the pause and six after it give 12/60 = 0.2.
    EXPECT_NEAR(a, 0.2f, 1e-4f);
}

TEST_F(TweenManagerTest, PauseAndPlayById) {
    Float(a, 1.0f, 1.0f).SetId("p");
    Float(b, 1.0f, 1.0f).SetId("q");
    Frames(6);
    EXPECT_EQ(Tweens().Pause("p"), 1);
    EXPECT_EQ(Tweens().Pause("p"), 0) << "already paused";
    Frames(6);
    EXPECT_NEAR(a, 0.1f, 1e-4f);
    // The tween that was not paused has had all twelve frames.
    EXPECT_NEAR(b, 0.2f, 1e-4f);
    EXPECT_EQ(Tweens().Play("p"), 1);
    Frames(6);
    EXPECT_NEAR(a, 0.2f, 1e-4f);
}

TEST_F(TweenManagerTest, KillAllEndsEverythingAndFiresEachOnKillOnce) {
    int kills = 0;
    // Several tweens may drive the same float; starting one does not end the others.
    for (int i = 0; i < 5; ++i) Float(a, 1.0f, 1.0f).OnKill([&] { ++kills; });
    auto seq =
        Tweens().NewSequence().Append(Float(b, 1.0f, 1.0f).OnKill([&] { ++kills; })).OnKill([&] { ++kills; });
    Frames(3);
    // The count covers top-level tweens only, five plus the sequence. The nested tween is not
    // counted, yet its OnKill still runs, which makes seven calls.
    EXPECT_EQ(Tweens().KillAll(), 6);
    EXPECT_EQ(kills, 7) << "five tweens, the sequence and its nested tween";
    EXPECT_EQ(Tweens().ActiveCount(), 0);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenManagerTest, KillingItselfFromOnUpdateStopsAtOnce) {
    int kills = 0;
    int updates = 0;
    Float(a, 1.0f, 1.0f)
        .SetId("self")
        .OnUpdate([&] {
            // The value is written before OnUpdate runs, so a kill in the third update leaves a at
            // 3/60.
            if (++updates == 3) Tweens().Kill("self");
        })
        .OnKill([&] { ++kills; });
    Frames(30);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(kills, 1);
    EXPECT_NEAR(a, 3.0f / 60.0f, 1e-4f);
}

TEST_F(TweenManagerTest, CompletingItselfFromOnUpdateEndsAtItsEndWithOneOnComplete) {
    int completes = 0;
    int kills = 0;
    Float(a, 1.0f, 1.0f)
        .SetId("self")
        .OnUpdate([&] {
            // True in the very first update, where a is 1/60. Completing from there has to finish
            // the tween without the running update carrying on with it afterwards.
            if (a < 0.5f) Tweens().Complete("self");
        })
        .OnComplete([&] { ++completes; })
        .OnKill([&] { ++kills; });
    // Half of the tween's 60 frames, so it cannot have reached its end by itself.
    Frames(30);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenManagerTest, KillAllFromOnCompleteIsSafe) {
    int completes = 0;
    int kills = 0;
    Float(a, 1.0f, 0.1f)
        .SetId("first")
        .OnComplete([&] {
            ++completes;
            Tweens().Complete("first");  // already completing: no second OnComplete
            Tweens().KillAll();
        })
        .OnKill([&] { ++kills; });
    // Made second, so it is updated after the tween whose callback kills it.
    Float(b, 1.0f, 1.0f).OnKill([&] { ++kills; });
    Frames(30);
    EXPECT_EQ(completes, 1);
    // One OnKill for the tween that was completing when KillAll ran, and one for the bystander.
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(Tweens().ActiveCount(), 0);
    EXPECT_NEAR(b, 5.0f / 60.0f, 1e-4f) << "killed in frame 6 before its own update";
}

TEST_F(TweenManagerTest, TweenKilledByAnEarlierOneInTheSameUpdateDoesNotMove) {
    Float(a, 1.0f, 1.0f).OnUpdate([&] {
        // After three frames a is 0.05 and after four 0.067, so the threshold is first passed in
        // frame 4. Later updates call Kill again and find nothing.
        if (a > 0.06f) Tweens().Kill("later");  // in frame 4, before "later" moves
    });
    Float(b, 1.0f, 1.0f).SetId("later");
    Frames(60);
    EXPECT_NEAR(b, 3.0f / 60.0f, 1e-4f);
}

TEST_F(TweenManagerTest, CallbacksMayStartNewTweensOfTheSameId) {
    // Music fades: each play kills the running "BGM" and starts a new one.
    int started = 0;
    std::function<void()> again;
    again = [&] {
        Tweens().Kill("BGM");
        ++started;
        // The count has already gone up, so odd rounds fade to 0.7 and even ones to 0. The fifth
        // and last is odd, hence the final 0.7. The callback refers to again by reference, so that
        // variable must live until the chain ends.
        Float(a, started % 2 ? 0.7f : 0.0f, 0.1f).SetId("BGM").OnComplete([&] {
            if (started < 5) again();
        });
    };
    again();
    // Five fades of six frames need about 30 frames, so 60 leave room to spare.
    Frames(60);
    EXPECT_EQ(started, 5);
    EXPECT_FALSE(Tweens().IsTweening("BGM"));
    EXPECT_NEAR(a, 0.7f, 1e-5f);
}

TEST_F(TweenManagerTest, FinishedTweensReuseTheirSlots) {
    for (int wave = 0; wave < 20; ++wave) {
        for (int i = 0; i < 50; ++i) Float(a, 1.0f, 0.05f);
        // Each tween lasts three frames, so the wave is over and its slots are free before the
        // next one starts.
        Frames(5);
        EXPECT_EQ(Tweens().ActiveCount(), 0);
    }
    EXPECT_EQ(Tweens().SlotCount(), 50u) << "each wave runs in the slots of the one before";
    // The two steps run one after the other, about six frames in all, and fit in slots that
    // already exist.
    auto seq = Tweens().NewSequence().Append(Float(a, 1.0f, 0.05f)).Append(Float(b, 1.0f, 0.05f));
    Frames(10);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(Tweens().SlotCount(), 50u) << "a sequence and its steps free their slots too";
}

}  // namespace
