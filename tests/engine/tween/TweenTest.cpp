// Value tweens on the engine's fixed frame clock: delay and duration, eases, loops, relative mode,
// scaled and unscaled time, callbacks, targets that die, and handles that outlive their tween.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Curve.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "support/EngineTest.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::Easing;
using engine::LoopType;
using engine::Time;
using engine::Tween;
using engine::TweenManager;
using engine::Vec2;
using engine::Vec3;

// Fixture with one float for the tweens to drive. Times are given in seconds but checked in frames
// of 1/60 s, so 0.1 s is six frames.
class TweenTest : public testing_support::EngineTest {
protected:
    TweenManager& Tweens() { return TweenManager::Get(); }
    // A float tween of `value` to end.
    Tween Float(float end, float duration) {
        // No ease is set here, so a test that wants values in proportion to time has to ask for
        // Ease::Linear itself. The closures hold the fixture, which outlives the test body.
        return Tweens().To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    float value = 0.0f;
};

TEST_F(TweenTest, DelayedTweenStartsAfterItsDelayAndCompletesAfterItsDuration) {
    double startedAt = -1.0;
    double completedAt = -1.0;
    int starts = 0;
    int completes = 0;
    int kills = 0;
    Float(1.0f, 0.4f)
        .SetDelay(1.0f)
        .SetEase(Ease::Linear)
        .OnStart([&] {
            ++starts;
            startedAt = Time::timeAsDouble();
        })
        .OnComplete([&] {
            ++completes;
            completedAt = Time::timeAsDouble();
        })
        .OnKill([&] { ++kills; });

    // The delay is 60 frames and the movement 24, so the tween starts on frame 60 and completes on
    // frame 84. The steps below add up to that: 59 + 1 + 12 + 11 + 1.
    Frames(59);
    EXPECT_EQ(starts, 0) << "still in its delay at 59 frames";
    EXPECT_EQ(value, 0.0f);
    Frames(1);
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(startedAt, 1.0, 1e-6);
    Frames(12);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    Frames(11);
    EXPECT_EQ(completes, 0) << "not done one frame before 1.4 s";
    Frames(1);
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(completedAt, 1.4, 1e-6);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(kills, 1) << "OnKill also fires when a tween ends by completing";
    // Runs on after the end to show that no callback fires a second time.
    Frames(30);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}

// A behaviour that starts a tween from its Update at a chosen frame.
class Starter : public engine::Behaviour {
public:
    std::function<void()> start;
    int atFrame = 0;
    void Update() override {
        // The frame number matches only once, so start runs a single time; an empty function is
        // skipped.
        if (Time::frameCount() == atFrame && start) start();
    }
};

TEST_F(TweenTest, TweenMadeDuringAFrameCountsItsDelayFromThatFrameClock) {
    auto& starter = scene->CreateObject("starter").AddComponent<Starter>();
    double madeAt = -1.0;
    double startedAt = -1.0;
    starter.atFrame = 10;
    starter.start = [&] {
        madeAt = Time::timeAsDouble();
        // The clock of the current frame has already moved when this runs. If that frame's own
        // step were taken off the delay, the tween would start 1/60 s early, far outside the
        // tolerance of 1e-6.
        Float(1.0f, 0.5f).SetDelay(1.0f).OnStart([&] { startedAt = Time::timeAsDouble(); });
    };
    Frames(100);
    // Makes sure the behaviour's Update really ran before the difference is looked at.
    ASSERT_GT(madeAt, 0.0);
    EXPECT_NEAR(startedAt - madeAt, 1.0, 1e-6) << "a one-second delay ends one second after it was asked for";
}

TEST_F(TweenTest, TweenMadeByACallbackFirstMovesOnTheNextUpdate) {
    int64_t firstFrame = -1;
    int64_t secondStart = -1;
    Float(1.0f, 0.1f).OnComplete([&] {
        firstFrame = Time::frameCount();
        // Made while the manager is in the middle of an update, so it must wait for the next one
        // rather than be stepped in the same pass.
        Float(2.0f, 0.1f).OnStart([&] { secondStart = Time::frameCount(); });
    });
    Frames(20);
    ASSERT_GE(firstFrame, 0);
    EXPECT_EQ(secondStart, firstFrame + 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Float(10.0f, 1.0f);
    Frames(15);
    // At a quarter of the time OutQuad gives 1 - 0.75 * 0.75 = 0.4375, so the value is 4.375; a
    // linear tween would be at 2.5.
    EXPECT_NEAR(value, 10.0f * Easing::Evaluate(Ease::OutQuad, 0.25f), 1e-3f);
}

TEST_F(TweenTest, CurveEaseFollowsTheCurveOverItsTimeSpan) {
    // Keys over 0..2 s of curve time: rises to 1.5 at the middle, back to 1 at the end.
    engine::Curve curve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.5f, 0.0f, 0.0f}, {2.0f, 1.0f, 0.0f, 0.0f}});
    // The curve's two seconds are stretched over the tween's one: half way through the tween reads
    // the curve at time 1, where it is 1.5. The value may pass the end, here 15 for an end of 10.
    Float(10.0f, 1.0f).SetEase(curve);
    Frames(30);
    EXPECT_NEAR(value, 15.0f, 1e-3f);
    Frames(30);
    EXPECT_NEAR(value, 10.0f, 1e-4f);
}

TEST_F(TweenTest, YoyoOfTwoPassesReturnsToItsStartPlayingTheWayBackInReverse) {
    value = 2.0f;
    int completes = 0;
    Float(10.0f, 0.5f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completes; });
    Frames(9);
    const float outAt = value;  // 0.15 s out
    Frames(21);
    EXPECT_NEAR(value, 10.0f, 1e-4f) << "the far end after the first pass";
    // Frame 51, which is 21 frames into the way back with 9 left, the mirror of frame 9.
    Frames(21);
    // The ease itself is played backwards. At 0.3 of a pass OutQuad gives 0.51, so the value is 2
    // + 8 * 0.51 = 6.08 both times. Easing the way back afresh would give about 2.72 here.
    EXPECT_NEAR(value, outAt, 1e-3f) << "0.15 s before the end of the way back mirrors 0.15 s out";
    Frames(9);
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(completes, 1);
    Frames(10);
    EXPECT_EQ(value, 2.0f);
}

TEST_F(TweenTest, RestartLoopsJumpBackEachPassAndCompleteOnce) {
    int completes = 0;
    Float(10.0f, 0.5f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++completes; });
    Frames(15);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    Frames(30);
    EXPECT_NEAR(value, 5.0f, 1e-3f) << "the second pass, at its middle";
    EXPECT_EQ(completes, 0);
    Frames(45);
    // After 30 + 30 + 30 frames the last pass stays at its end instead of jumping back to the
    // start.
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, EndlessLoopRunsUntilKilled) {
    auto t = Float(1.0f, 0.2f).SetLoops(-1, LoopType::Yoyo);
    // Ten seconds, or fifty passes, without ending.
    Frames(600);
    EXPECT_TRUE(t.IsActive());
    // With loops counted an endless tween has no total length, and -1 stands for that.
    EXPECT_EQ(t.Duration(true), -1.0f);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RelativeMoveReadsItsStartWhenItBegins) {
    auto& obj = scene->CreateObject("mover");
    obj.transform().SetPosition({0, 0, 0});
    engine::TweenShortcuts::DoMove(obj.transform(), Vec2{5, 0}, 0.5f).SetRelative().SetDelay(0.5f);
    // Ten of the 30 delay frames, so the object is moved before the tween begins.
    Frames(10);
    obj.transform().SetPosition({2, 3, 0});  // moved during the delay
    Frames(60);
    // The start is read when the delay ends: 2 + 5 = 7. Reading it when the tween was made would
    // give 5.
    EXPECT_NEAR(obj.transform().Position().x, 7.0f, 1e-4f);
    EXPECT_NEAR(obj.transform().Position().y, 3.0f, 1e-4f);
}

TEST_F(TweenTest, RelativeTweensOfOneValueAddUp) {
    // A coin's flight and its sideways bulge, joined: the bulge returns and the flight arrives.
    Vec2 p{1, 1};
    auto get = [&] { return p; };
    auto set = [&](Vec2 v) { p = v; };
    Tweens().To(get, set, Vec2{10, 0}, 1.0f).SetRelative().SetEase(Ease::Linear);
    // Both tweens write the same point, so each has to add its own change since its last step. If
    // each wrote its start plus its offset, the later one would wipe out the other's movement.
    Tweens().To(get, set, Vec2{0, 2}, 0.5f).SetRelative().SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Frames(30);
    // Half way the flight has added 5 to x and the bulge stands at its peak, 2 above the starting
    // y of 1.
    EXPECT_NEAR(p.x, 6.0f, 1e-3f);
    EXPECT_NEAR(p.y, 3.0f, 1e-3f);
    Frames(30);
    // The flight has added its full 10, and the bulge has taken back all it gave.
    EXPECT_NEAR(p.x, 11.0f, 1e-3f);
    EXPECT_NEAR(p.y, 1.0f, 1e-3f);
}

TEST_F(TweenTest, FromFixesTheStartAndAWrongTypeIsIgnored) {
    value = 5.0f;
    Float(1.0f, 1.0f).From(0.0f).SetEase(Ease::Linear);
    Frames(30);
    // Half way from 0 to 1. Starting from the float's own 5 would give 3.
    EXPECT_NEAR(value, 0.5f, 1e-4f);

    // Has to exist before the mistaken call so that its warning is caught.
    engine::LogCapture log(engine::LogLevel::Warning);
    float other = 3.0f;
    Tweens()
        .To([&] { return other; }, [&](float v) { other = v; }, 4.0f, 1.0f)
        .From(Vec2{0, 0})
        .SetEase(Ease::Linear);
    EXPECT_TRUE(log.ContainsSubstring("wrong type"));
    Frames(30);
    // The Vec2 start was refused, so the tween runs from 3 to 4 and is at 3.5 half way.
    EXPECT_NEAR(other, 3.5f, 1e-4f) << "the start is still read from the value";
}

TEST_F(TweenTest, UnscaledTweenMovesAtTimeScaleZeroAndScaledOneWaits) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Tweens().To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens()
        .To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    // Set after both tweens were made, so the scale must be looked at on each step and not stored
    // at the start.
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
    Time::SetTimeScale(0.5f);
    Frames(30);
    // Thirty frames at half speed are 0.25 s of scaled time. The unscaled tween has had 60 full
    // frames and is done.
    EXPECT_NEAR(scaled, 0.25f, 1e-4f) << "half speed";
    EXPECT_EQ(unscaled, 1.0f);
}

TEST_F(TweenTest, ZeroDurationTweenJumpsToItsEndWhenItBegins) {
    int completes = 0;
    Float(3.0f, 0.0f).SetDelay(0.1f).OnComplete([&] { ++completes; });
    // One frame short of the 0.1 s delay: having no duration must not let the jump happen early.
    Frames(5);
    EXPECT_EQ(value, 0.0f);
    Frames(1);
    // The begin, the jump to the end and the completion all fall in the same frame.
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, OnStartCanSetTheValueTheTweenStartsFrom) {
    value = 9.0f;
    // OnStart runs before the start value is read, so the tween goes from 0 to 1. Read the other
    // way round, it would go from 9 to 1 and stand at 5 at the check.
    Float(1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([this] { value = 0.0f; });
    Frames(60);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenWithoutTouchingIt) {
    auto& obj = scene->CreateObject("doomed");
    int completes = 0;
    int kills = 0;
    auto t = engine::TweenShortcuts::DoMove(obj.transform(), Vec3{10, 0, 0}, 1.0f)
                 .OnComplete([&] { ++completes; })
                 .OnKill([&] { ++kills; });
    Frames(10);
    EXPECT_TRUE(Tweens().IsTweening(obj.transform()));
    // Takes effect only at the end of a frame, which is why one frame is run by itself next.
    engine::Destroy(obj);
    Frames(1);  // destroyed at the end of this frame
    // More than the 60 frames the tween would have taken, so it had every chance to complete.
    Frames(100);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens().ActiveCount(), 0);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 0) << "callbacks of a dead object's tween are not run";
}

TEST_F(TweenTest, TargetDestroyedAtOnceMidFrameIsNeverWrittenAgain) {
    auto& obj = scene->CreateObject("doomed");
    auto* transform = &obj.transform();  // not owning
    int writes = 0;
    // The closures hold a bare pointer that does not keep the object alive. Passing obj as the
    // last argument ties the tween to it, and that is what stops the calls once it is destroyed.
    Tweens().To([transform] { return transform->LocalScale(); },
                [transform, &writes](Vec3 s) {
                    ++writes;
                    transform->SetLocalScale(s);
                },
                Vec3{2, 2, 2}, 1.0f, obj);
    Frames(5);
    const int before = writes;
    // Shows that the setter was being called at all; otherwise the equality at the end would prove
    // nothing.
    EXPECT_GT(before, 0);
    // Destroys the object right away instead of at the end of the frame, so the very next update
    // already has to notice it.
    engine->DestroyObjectNow(obj);
    Frames(5);
    EXPECT_EQ(writes, before);
}

TEST_F(TweenTest, HandleOfAnEndedTweenIsInertEvenAfterItsSlotIsReused) {
    auto first = Float(1.0f, 0.1f);
    Frames(20);
    ASSERT_FALSE(first.IsActive());
    float other = 0.0f;
    // Free to take over the slot of the ended tween, which puts the old handle's calls below to
    // the test.
    auto second = Tweens().To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    first.Kill();
    // If any of these reached the second tween, it would be delayed, repeated or paused, and one
    // of the checks below would fail.
    first.SetDelay(5.0f).SetLoops(3).Pause();
    EXPECT_TRUE(second.IsActive());
    EXPECT_TRUE(second.IsPlaying());
    // Duration(true) counts loops, so a SetLoops(3) that got through would show as 3.
    EXPECT_EQ(second.Duration(true), 1.0f);
    Frames(60);
    EXPECT_EQ(other, 1.0f);
    // A handle whose tween has ended reports a length of 0.
    EXPECT_EQ(first.Duration(), 0.0f);
}

TEST_F(TweenTest, HandleKeptAfterTheEngineIsGoneIsInert) {
    auto t = Float(1.0f, 10.0f);
    // Takes the engine down while the tween is still running, leaving a handle that points at
    // nothing live.
    engine.reset();
    EXPECT_FALSE(t.IsActive());
    // Asks for completion too, so neither the jump to the end nor any callback may be attempted.
    t.Kill(true);
    t.SetDelay(1.0f);
    EXPECT_FALSE(t.IsPlaying());
}

TEST_F(TweenTest, CallbacksFireInOrder) {
    std::vector<std::string> events;
    // Two frames long, so there are exactly two updates. The second reaches the end and is
    // followed in the same frame by complete and then kill.
    Float(1.0f, 2.0f / 60.0f)
        .OnStart([&] { events.push_back("start"); })
        .OnUpdate([&] { events.push_back("update"); })
        .OnComplete([&] { events.push_back("complete"); })
        .OnKill([&] { events.push_back("kill"); });
    Frames(5);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "update", "update", "complete", "kill"}));
}

TEST_F(TweenTest, ColorAndVectorTweensBlendEveryChannel) {
    Color c{0, 0, 0, 0};
    Vec3 v{0, 0, 0};
    // The channels have different ends, so a mixed-up or skipped one would show: half way they are
    // 0.5, 0.25, 0.125 and 0.5.
    Tweens()
        .To([&] { return c; }, [&](Color x) { c = x; }, Color{1, 0.5f, 0.25f, 1}, 1.0f)
        .SetEase(Ease::Linear);
    Tweens().To([&] { return v; }, [&](Vec3 x) { v = x; }, Vec3{2, 4, 6}, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.g, 0.25f, 1e-4f);
    EXPECT_NEAR(c.b, 0.125f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    EXPECT_NEAR(v.x, 1.0f, 1e-4f);
    EXPECT_NEAR(v.y, 2.0f, 1e-4f);
    EXPECT_NEAR(v.z, 3.0f, 1e-4f);
}

TEST_F(TweenTest, GetterMayBeEmptyWhenFromGivesTheStart) {
    // A value the tween never produces, so an unchanged -1 would mean the setter never ran.
    int shown = -1;
    Tweens()
        .To(
            nullptr, [&](float v) { shown = static_cast<int>(v); }, 100.0f, 1.0f)
        .From(0.0f)
        .SetEase(Ease::Linear);
    Frames(30);
    // The cast drops the fraction, so even 49.99 would show as 49; the tween has to reach 50
    // itself.
    EXPECT_EQ(shown, 50);
    Frames(30);
    EXPECT_EQ(shown, 100);
}

}  // namespace
