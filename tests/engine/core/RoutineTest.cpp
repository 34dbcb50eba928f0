// Timed routines: waits on scaled, real and fixed time, stop and resume, and their end with the object.
#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "support/EngineTest.h"

namespace {

using engine::Routine;
namespace Wait = engine::Wait;

// Drives routines frame by frame and checks when each kind of wait lets them continue. Runner
// supplies small coroutines that leave their traces in public fields; a test starts one with
// StartRoutine, advances the engine with Frames and then reads those fields or the returned
// handle. The first step runs inside StartRoutine itself, so expected counts are one ahead of the
// frames for a routine that counts before it waits. Time settings are made before the routine
// starts.
class Runner : public engine::Behaviour {
public:
    int steps = 0;
    // Frame number at which a timed wait ended; -1 means it has not ended yet.
    int64_t resumedAt = -1;
    bool finished = false;

    Routine Counter() {
        for (;;) {
            ++steps;
            co_await Wait::NextFrame();
        }
    }
    Routine WaitSeconds(double s) {
        co_await Wait::Seconds(s);
        resumedAt = engine::Time::frameCount();
        finished = true;
    }
    Routine WaitRealtime(double s) {
        co_await Wait::Realtime(s);
        resumedAt = engine::Time::frameCount();
        finished = true;
    }
    // Waits before it counts, unlike Counter, so starting it leaves steps at 0.
    Routine CountFixed() {
        for (;;) {
            co_await Wait::FixedStep();
            ++steps;
        }
    }
    Routine Child() {
        co_await Wait::NextFrame();
        co_await Wait::NextFrame();
        ++steps;
    }
    Routine Parent() {
        co_await Child();
        finished = true;
    }
    Routine EndOfFrameMark(std::vector<std::string>* log) {
        co_await Wait::EndOfFrame();
        log->push_back("end");
    }
    void LateUpdate() override {
        // The log is null unless a test sets it, and then this hook does nothing.
        if (log) log->push_back("late");
    }
    std::vector<std::string>* log = nullptr;
};

class RoutineTest : public testing_support::EngineTest {
protected:
    Runner& MakeRunner() { return scene->CreateObject("runner").AddComponent<Runner>(); }
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOncePerFrame) {
    Runner& r = MakeRunner();
    r.StartRoutine(r.Counter());
    EXPECT_EQ(r.steps, 1);
    Frames(5);
    EXPECT_EQ(r.steps, 6);
}

// Two frames bring the count from 1 to 3. Passing the old handle back to StartRoutine continues
// the same coroutine, which takes step 4 inside the call.
TEST_F(RoutineTest, StoppedRoutineResumesAfterTheStepWhereItStopped) {
    Runner& r = MakeRunner();
    auto h = r.StartRoutine(r.Counter());
    Frames(2);
    ASSERT_EQ(r.steps, 3);
    r.StopRoutine(h);
    Frames(4);
    EXPECT_EQ(r.steps, 3) << "a stopped routine does not run";
    r.StartRoutine(h);
    EXPECT_EQ(r.steps, 4) << "resuming continues with the next step at once, not the first";
    Frames(1);
    EXPECT_EQ(r.steps, 5);
}

TEST_F(RoutineTest, SecondsFollowTheTimeScale) {
    struct Case {
        float scale;
        int64_t frames;
    };
    for (Case c : {Case{1.0f, 60}, Case{0.5f, 120}}) {
        Runner& r = MakeRunner();
        engine::Time::SetTimeScale(c.scale);
        // Taken before the start, so the difference to resumedAt is the whole wait in frames.
        int64_t start = engine::Time::frameCount();
        r.StartRoutine(r.WaitSeconds(1.0));
        // Stopping one frame short pins the end exactly: at scale 0.5 the wait is still open after
        // 119 frames and over after 120.
        Frames(static_cast<int>(c.frames) - 1);
        EXPECT_FALSE(r.finished) << "scale " << c.scale;
        Frames(1);
        EXPECT_TRUE(r.finished) << "scale " << c.scale;
        EXPECT_EQ(r.resumedAt - start, c.frames) << "scale " << c.scale;
    }
    // The scale is set through a static call and not on the scene, so it is put back by hand.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(RoutineTest, SecondsNeverCompleteAtTimeScaleZeroButRealtimeDoes) {
    Runner& scaled = MakeRunner();
    Runner& real = MakeRunner();
    engine::Time::SetTimeScale(0.0f);
    scaled.StartRoutine(scaled.WaitSeconds(1.0));
    real.StartRoutine(real.WaitRealtime(1.0));
    // At 60 frames to the second this is five seconds, well past the one second asked for.
    Frames(300);
    EXPECT_FALSE(scaled.finished);
    EXPECT_TRUE(real.finished);
    engine::Time::SetTimeScale(1.0f);
}

// Sixty frames cover one second, so a step of 1/30 s gives 30 counts and a step of 1/60 s gives
// 60.
TEST_F(RoutineTest, FixedStepWaitsFollowTheFixedSteps) {
    struct Case {
        float fixed;
        int frames;
        int steps;
    };
    for (Case c : {Case{1.0f / 60.0f, 60, 60}, Case{1.0f / 30.0f, 60, 30}}) {
        engine::Time::SetFixedDeltaTime(c.fixed);
        Runner& r = MakeRunner();
        r.StartRoutine(r.CountFixed());
        Frames(c.frames);
        EXPECT_EQ(r.steps, c.steps) << "fixed step " << c.fixed;
        engine::Destroy(r.gameObject());
        Frames(1);
    }
}

TEST_F(RoutineTest, AwaitingAChildContinuesWhenItEnds) {
    Runner& r = MakeRunner();
    r.StartRoutine(r.Parent());
    // The child's two waits end on the second frame and it counts there; the parent picks up again
    // one frame later.
    Frames(2);
    EXPECT_EQ(r.steps, 1);
    EXPECT_FALSE(r.finished);
    Frames(1);
    EXPECT_TRUE(r.finished);
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdate) {
    std::vector<std::string> log;
    Runner& r = MakeRunner();
    r.log = &log;
    Frames(1);
    // Drops the "late" of the first frame, so the log holds just the frame in which the routine
    // waits.
    log.clear();
    r.StartRoutine(r.EndOfFrameMark(&log));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "end"}));
}

TEST_F(RoutineTest, DeactivationAndDestructionEndRoutines) {
    Runner& r = MakeRunner();
    auto h = r.StartRoutine(r.Counter());
    r.gameObject().SetActive(false);
    EXPECT_TRUE(h.IsDone());
    r.gameObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(r.steps, 1) << "an ended routine does not come back with its object";
    // A handle that is done cannot be restarted, unlike one that was stopped.
    r.StartRoutine(h);
    EXPECT_EQ(r.steps, 1);

    Runner& other = MakeRunner();
    auto h2 = other.StartRoutine(other.Counter());
    engine::Destroy(other.gameObject());
    // Destroy is given a frame to take effect before the handle is checked, while SetActive(false)
    // ended its routine within the call.
    Frames(1);
    EXPECT_TRUE(h2.IsDone());
    EXPECT_EQ(engine->Routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutineMayDeactivateItsOwnObject) {
    struct SelfStopper : engine::Behaviour {
        int after = 0;
        Routine Run() {
            co_await Wait::NextFrame();
            // The coroutine is still running while its object goes inactive. It reaches the next
            // wait and is not resumed from there, so after stays 0.
            gameObject().SetActive(false);
            co_await Wait::NextFrame();
            ++after;
        }
    };
    auto& s = scene->CreateObject("s").AddComponent<SelfStopper>();
    auto h = s.StartRoutine(s.Run());
    Frames(4);
    EXPECT_TRUE(h.IsDone());
    EXPECT_EQ(s.after, 0);
}

TEST_F(RoutineTest, InactiveObjectCannotStartARoutine) {
    Runner& r = MakeRunner();
    r.gameObject().SetActive(false);
    auto h = r.StartRoutine(r.Counter());
    // The handle tests false, and the body did not run even its first step.
    EXPECT_FALSE(h);
    EXPECT_EQ(r.steps, 0);
}

}  // namespace
