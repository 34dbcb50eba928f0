// Sequences: placement of appended, joined and inserted steps, intervals and callbacks, the duration,
// loops (restart and yo-yo), nesting, completion and kill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "support/EngineTest.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Time;
using engine::Tween;
using engine::TweenManager;

// The clock advances 1/60 s per frame, so frame counts below read as times: 18 frames are 0.3 s
// and 60 are one second. Marked steps log their start in starts, which StartOf then searches.
class SequenceTest : public testing_support::EngineTest {
protected:
    TweenManager& Tweens() { return TweenManager::Get(); }
    // Linear, so the expected value at a given time is plain proportion. The tween keeps a
    // reference to v, which therefore has to live as long as the tween does.
    Tween Float(float& v, float end, float duration) {
        return Tweens().To([&v] { return v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
    }
    // Records the frame clock when a step begins.
    Tween Marked(float& v, float end, float duration, const std::string& name) {
        // The name is captured by copy, since the callback runs long after this call has returned.
        return Float(v, end, duration).OnStart([this, name] {
            starts.emplace_back(name, Time::timeAsDouble());
        });
    }
    // Gives the first recorded start under that name, or -1 if the step never began; the clock is
    // never negative, so the two cannot be confused.
    double StartOf(const std::string& name) const {
        for (const auto& [n, t] : starts) {
            if (n == name) return t;
        }
        return -1.0;
    }
    std::vector<std::pair<std::string, double>> starts;
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
};

TEST_F(SequenceTest, JoinStartsWithThePreviousAppendedStepAndDurationIsTheEndOfTheLastStep) {
    auto seq = Tweens()
                   .NewSequence()
                   .Append(Marked(a, 1.0f, 0.4f, "a"))
                   .Join(Marked(b, 1.0f, 0.2f, "b"))
                   .Append(Marked(c, 1.0f, 0.3f, "c"))
                   .Join(Marked(d, 1.0f, 0.5f, "d").SetDelay(0.1f));
    // Spans: a 0 to 0.4, b 0 to 0.2, c 0.4 to 0.7, d 0.5 to 1.0. The joined step d ends after the
    // appended step c and so sets the duration.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f) << "d ends last: 0.4 + 0.1 + 0.5";
    double completedAt = -1.0;
    seq.OnComplete([&] { completedAt = Time::timeAsDouble(); });
    Frames(120);
    // A step placed at 0 begins on the first update, when the clock already shows one frame.
    EXPECT_NEAR(StartOf("a"), 1.0 / 60.0, 1e-6);
    EXPECT_NEAR(StartOf("b"), StartOf("a"), 1e-9);
    EXPECT_NEAR(StartOf("c"), 0.4, 1e-6);
    EXPECT_NEAR(StartOf("d"), 0.5, 1e-6) << "joined to c, after its own delay";
    EXPECT_NEAR(completedAt, 1.0, 1e-6);
    for (float v : {a, b, c, d}) EXPECT_EQ(v, 1.0f);
}

TEST_F(SequenceTest, WarningFadeInHoldAndFadeOut) {
    // Alpha 0 -> 1 in 0.3 s; then after a 1.5 s delay 1 -> 0 in 0.3 s; then hide.
    float alpha = 0.0f;
    bool hidden = false;
    auto seq = Tweens()
                   .NewSequence()
                   .Append(Float(alpha, 1.0f, 0.3f))
                   .Append(Float(alpha, 0.0f, 0.3f).SetDelay(1.5f))
                   .SetId("WARNING1")
                   .OnComplete([&] { hidden = true; });
    // The delay counts towards the length: 0.3 + 1.5 + 0.3.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.1f);
    Frames(18);
    EXPECT_NEAR(alpha, 1.0f, 1e-5f);
    // Now at 1.8 s, the moment the delay ends and the fade-out is about to begin.
    Frames(90);
    EXPECT_NEAR(alpha, 1.0f, 1e-5f) << "the fade-out waits its delay and does not write before it";
    // 117 frames are 1.95 s, halfway through the fade-out.
    Frames(9);
    EXPECT_NEAR(alpha, 0.5f, 1e-4f);
    EXPECT_TRUE(Tweens().IsTweening("WARNING1"));
    // 126 frames make the full 2.1 s. The id stops matching once the sequence has completed.
    Frames(9);
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(Tweens().IsTweening("WARNING1"));
}

TEST_F(SequenceTest, CompletingASequenceAtOnceRunsItsRemainingStepsCallbacksAndEnd) {
    float alpha = 0.0f;
    std::vector<std::string> events;
    Tweens()
        .NewSequence()
        .Append(Float(alpha, 1.0f, 0.3f).OnComplete([&] { events.push_back("in"); }))
        .AppendCallback([&] { events.push_back("held"); })
        .Append(Float(alpha, 0.0f, 0.3f).SetDelay(1.5f).OnComplete([&] { events.push_back("out"); }))
        .SetId("WARNING3")
        .OnComplete([&] { events.push_back("hide"); })
        .OnKill([&] { events.push_back("kill"); });
    // About 0.08 s in, so the first fade is still running and the steps after it have not begun.
    Frames(5);
    // The result counts the sequence once, not its steps.
    EXPECT_EQ(Tweens().Complete("WARNING3"), 1);
    EXPECT_EQ(alpha, 0.0f);
    // The steps finish in timeline order, then the sequence's own end runs, and the kill callback
    // comes last.
    EXPECT_EQ(events, (std::vector<std::string>{"in", "held", "out", "hide", "kill"}));
    Frames(200);
    EXPECT_EQ(events.size(), 5u);
}

TEST_F(SequenceTest, KillingASequenceKillsItsStepsAndLeavesValuesWhereTheyAre) {
    int kills = 0;
    auto step = Float(a, 1.0f, 1.0f).OnKill([&] { ++kills; });
    // The handle step still refers to the same tween after Append, which is how its state can be
    // checked below.
    auto seq = Tweens().NewSequence().Append(step).Append(Float(b, 1.0f, 1.0f)).OnKill([&] { ++kills; });
    Frames(30);
    seq.Kill();
    EXPECT_FALSE(step.IsActive());
    // One call from the step and one from the sequence; the second step has no kill callback.
    EXPECT_EQ(kills, 2);
    const float at = a;
    Frames(60);
    EXPECT_EQ(a, at);
    EXPECT_EQ(b, 0.0f);
}

TEST_F(SequenceTest, InsertPlacesAStepAtATimeAndPrependIntervalShiftsEverything) {
    auto seq = Tweens()
                   .NewSequence()
                   .Append(Marked(a, 1.0f, 0.5f, "a"))
                   .Insert(1.0f, Marked(b, 1.0f, 0.5f, "b"))
                   .Join(Marked(c, 1.0f, 0.25f, "c"))
                   .PrependInterval(0.5f)
                   .AppendInterval(0.25f);
    // The inserted step ends at 1.5, the prepended interval shifts that to 2.0, and the trailing
    // interval adds 0.25.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.25f);
    // 2.2 s, which is past the last step but still 0.05 s short of the end.
    Frames(132);
    EXPECT_NEAR(StartOf("a"), 0.5, 1e-6);
    EXPECT_NEAR(StartOf("b"), 1.5, 1e-6);
    EXPECT_NEAR(StartOf("c"), 1.5, 1e-6) << "joined to the inserted step";
    EXPECT_TRUE(seq.IsActive()) << "the trailing interval still runs at 2.2 s";
    Frames(10);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, CallbacksFireAtTheirTimes) {
    std::vector<double> at;
    Tweens()
        .NewSequence()
        .AppendCallback([&] { at.push_back(Time::timeAsDouble()); })
        .AppendInterval(0.5f)
        .AppendCallback([&] { at.push_back(Time::timeAsDouble()); })
        .InsertCallback(0.25f, [&] { at.push_back(Time::timeAsDouble()); });
    Frames(60);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 1.0 / 60.0, 1e-6) << "a callback at 0 runs on the first update";
    // The callback inserted last fires second: time decides the order, not the order in which they
    // were added.
    EXPECT_NEAR(at[1], 0.25, 1e-6);
    EXPECT_NEAR(at[2], 0.5, 1e-6);
}

TEST_F(SequenceTest, SequenceDelayAndUnscaledTime) {
    // The true passed to SetUpdate selects unscaled time, so the sequence keeps running under the
    // time scale of 0 set next.
    auto seq = Tweens().NewSequence().Append(Float(a, 1.0f, 0.5f)).SetDelay(0.5f).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    // 0.75 s: the delay takes 0.5 and the step has run 0.25 of its 0.5, so a is halfway.
    Frames(45);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(a, 1.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheStartEachPass) {
    // A glare: move to -p over 1.2 s, pause 2 s, forever, each pass from p again.
    float x = 3.0f;
    int callbacks = 0;
    Tweens()
        .NewSequence()
        .AppendCallback([&] { ++callbacks; })
        .Append(Float(x, -3.0f, 1.2f))
        .AppendInterval(2.0f)
        .SetLoops(-1);
    // 0.6 s, half of the 1.2 s move from 3 to -3.
    Frames(36);
    EXPECT_NEAR(x, 0.0f, 1e-3f);
    // 136 frames are about 2.27 s, inside the pause that lasts from 1.2 to 3.2 s.
    Frames(100);
    EXPECT_NEAR(x, -3.0f, 1e-5f) << "holding during the pause";
    Frames(92);  // 3.2 s + 0.6 s
    EXPECT_NEAR(x, 0.0f, 1e-3f) << "the second pass moves from 3 again";
    EXPECT_EQ(callbacks, 2) << "the callback at 0 runs once per pass";
}

TEST_F(SequenceTest, RewindingAtARestartGivesTheFirstStepsStartBack) {
    // Two steps on one value: 0 -> 1, then 1 -> 0.5. Each restart begins from 0, not 0.5.
    float v = 0.0f;
    Tweens().NewSequence().Append(Float(v, 1.0f, 0.5f)).Append(Float(v, 0.5f, 0.5f)).SetLoops(3);
    // 0.95 s: the second step has run 0.45 of its 0.5 s, so v = 1 - 0.9 × 0.5 = 0.55.
    Frames(57);
    EXPECT_NEAR(v, 0.55f, 1e-4f) << "the second step, near the end of the first pass";
    // 1.1 s: 0.1 of 0.5 s into the first step gives 0.2. Had the restart begun from 0.5, the value
    // would be 0.6.
    Frames(9);
    EXPECT_NEAR(v, 0.2f, 1e-3f) << "0.1 s into the second pass";
    // 180 frames end the third and last pass, which leaves v at the second step's end value.
    Frames(114);
    EXPECT_EQ(v, 0.5f);
}

TEST_F(SequenceTest, YoyoLoopsPlayTheStepsBackwardsToTheStart) {
    // A glow: scale to 1.15 and alpha to 0.9 together over 0.5 s, yo-yo.
    float scale = 1.0f;
    float alpha = 0.5f;
    std::vector<std::string> events;
    auto seq = Tweens()
                   .NewSequence()
                   .Append(Float(scale, 1.15f, 0.5f))
                   .Join(Float(alpha, 0.9f, 0.5f))
                   .SetLoops(4, LoopType::Yoyo)
                   .OnComplete([&] { events.push_back("done"); });
    Frames(30);
    EXPECT_NEAR(scale, 1.15f, 1e-5f);
    EXPECT_NEAR(alpha, 0.9f, 1e-5f);
    // 0.75 s, halfway through the backward pass, so both values are midway between start and end.
    Frames(15);
    EXPECT_NEAR(scale, 1.075f, 1e-4f);
    EXPECT_NEAR(alpha, 0.7f, 1e-4f);
    Frames(15);
    EXPECT_NEAR(scale, 1.0f, 1e-5f);
    EXPECT_NEAR(alpha, 0.5f, 1e-5f);
    Frames(30);
    EXPECT_NEAR(scale, 1.15f, 1e-5f);
    // 120 frames make four passes of 0.5 s. An even number of yo-yo passes ends where it began,
    // and the completion callback runs once for the whole, not per pass.
    Frames(30);
    EXPECT_NEAR(scale, 1.0f, 1e-5f);
    EXPECT_EQ(events, std::vector<std::string>{"done"});
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, TweenInASequenceNoLongerRunsOnItsOwn) {
    auto t = Float(a, 1.0f, 0.5f);
    Tweens().NewSequence().AppendInterval(1.0f).Append(t);
    // Exactly the length of the interval. Running on its own, the tween would have finished by
    // now.
    Frames(60);
    EXPECT_EQ(a, 0.0f);
    // Waiting in a sequence still counts as active.
    EXPECT_TRUE(t.IsActive());
    Frames(15);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
}

TEST_F(SequenceTest, NestedSequenceRunsAsOneStep) {
    auto inner =
        Tweens().NewSequence().Append(Marked(a, 1.0f, 0.25f, "a")).Append(Marked(b, 1.0f, 0.25f, "b"));
    auto outer = Tweens().NewSequence().Append(inner).Append(Marked(c, 1.0f, 0.5f, "c"));
    // The inner sequence takes up its own length of 0.5 s as a step, and c adds another 0.5.
    EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
    Frames(60);
    // Times inside the inner sequence are offsets from its place in the outer one, here 0.
    EXPECT_NEAR(StartOf("b"), 0.25, 1e-6);
    EXPECT_NEAR(StartOf("c"), 0.5, 1e-6);
    EXPECT_EQ(c, 1.0f);
    EXPECT_FALSE(inner.IsActive());
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(SequenceTest, StepsCannotBeAddedOnceStartedOrTwice) {
    engine::LogCapture log(engine::LogLevel::Warning);
    auto t = Float(a, 1.0f, 1.0f);
    auto seq = Tweens().NewSequence().Append(t);
    // t already belongs to the first sequence, so this second one refuses it with a warning.
    Tweens().NewSequence().Append(t);
    EXPECT_TRUE(log.ContainsSubstring("in no sequence"));
    seq.Append(seq);
    EXPECT_TRUE(log.ContainsSubstring("cannot hold itself"));
    // One update is enough to start the sequence, which closes it to new steps.
    Frames(1);
    // Emptied so that the next match can only come from the late Append.
    log.Clear();
    seq.Append(Float(b, 1.0f, 1.0f));
    EXPECT_TRUE(log.ContainsSubstring("once it has started"));
    // The refused step adds nothing; had it been accepted, the duration would be 2.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
}

TEST_F(SequenceTest, KillingOneNestedTweenByTargetLeavesTheRestRunning) {
    engine::Object& item = scene->CreateObject("item");
    auto seq = Tweens()
                   .NewSequence()
                   .Append(Tweens().To([this] { return a; }, [this](float v) { a = v; }, 1.0f, 1.0f, item))
                   .Join(Float(b, 1.0f, 1.0f));
    Frames(30);
    EXPECT_TRUE(Tweens().IsTweening(item));
    // Counts just the one tween. The joined step has no such target and goes on.
    EXPECT_EQ(Tweens().Kill(item), 1);
    EXPECT_FALSE(Tweens().IsTweening(item));
    // Read from the tween instead of written as a number, because this step uses the default ease
    // and not a linear one.
    const float at = a;
    Frames(30);
    EXPECT_EQ(a, at);
    EXPECT_EQ(b, 1.0f);
    // A killed step does not hold the sequence open: it ends with the remaining step at 1 s.
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, KillingTheSequenceFromItsOwnStepCallbackIsSafe) {
    int kills = 0;
    Tweens()
        .NewSequence()
        .Append(Float(a, 1.0f, 0.25f))
        .AppendCallback([&] { Tweens().Kill("seq"); })
        .Append(Float(b, 1.0f, 0.25f))
        .SetId("seq")
        .OnKill([&] { ++kills; });
    // The kill arrives at 0.25 s, between the two steps and from inside the sequence's own update.
    // The second step must not run after it, so b stays at 0.
    Frames(60);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);
    // Killed by its own callback, the sequence still reports its end exactly once.
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}

TEST_F(SequenceTest, EmptySequenceCompletesOnItsFirstUpdate) {
    int completes = 0;
    // With no length, endless loops would have nothing to wait for, so an empty sequence ends on
    // its first update in spite of the -1.
    Tweens().NewSequence().SetLoops(-1).OnComplete([&] { ++completes; });
    Frames(3);
    // Still 1 after three frames: the sequence is gone and does not complete again.
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}

}  // namespace
