// The frame loop's end: however a run ends (frame limit, seconds limit, stop condition), the frame drawn
// last is the one announced by beforeLastFrame, so --screenshot captures what the run ended on.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "app/FrameLoop.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

namespace {

struct EndCase {
    std::string name;
    game::FrameLoop::Limits limits;
    std::optional<int> stopAfterFrame;  // stopWhen turns true once this many frames have run
    std::optional<int64_t> expectedFrames;
};

class FrameLoopEndTest : public testing_support::EngineTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(FrameLoopEndTest, LastFrameDrawnIsTheAnnouncedOne) {
    const EndCase& c = GetParam();
    game::FrameLoop loop(nullptr, c.limits);
    int hookCalls = 0;
    int64_t framesBeforeHook = -1;
    loop.beforeLastFrame = [&] {
        ++hookCalls;
        framesBeforeHook = engine::Time::frameCount();
    };
    if (c.stopAfterFrame) loop.stopWhen = [&c] { return engine::Time::frameCount() >= *c.stopAfterFrame; };

    loop.Run();

    ASSERT_GE(hookCalls, 1);
    EXPECT_EQ(loop.GetStats().frames, engine::Time::frameCount());
    EXPECT_EQ(framesBeforeHook + 1, engine::Time::frameCount()) << "frames ran after the announced last one";
    if (c.expectedFrames) {
        EXPECT_EQ(loop.GetStats().frames, *c.expectedFrames);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, FrameLoopEndTest,
    ::testing::Values(EndCase{"FrameLimit", {5, std::nullopt}, std::nullopt, 5},
                      EndCase{"SecondsLimit", {std::nullopt, 0.25}, std::nullopt, std::nullopt},
                      // The stop condition is only known after a frame: one more frame is drawn for it.
                      EndCase{"StopCondition", {std::nullopt, 10.0}, 4, 5},
                      // Stopped on the frame a limit had already announced: no frame more.
                      EndCase{"StopConditionOnLimitFrame", {5, std::nullopt}, 5, 5}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

using FrameLoopTest = testing_support::EngineTest;

TEST_F(FrameLoopTest, WithoutHookNoExtraFrameIsDrawn) {
    game::FrameLoop loop(nullptr, {std::nullopt, 10.0});
    loop.stopWhen = [] { return engine::Time::frameCount() >= 3; };
    loop.Run();
    EXPECT_EQ(loop.GetStats().frames, 3);
}

TEST_F(FrameLoopTest, EveryFrameIsTimedAndTheFirstFromTheProgramStart) {
    game::FrameLoop loop(nullptr, {7, std::nullopt});
    loop.programStart -= std::chrono::milliseconds(250);  // as if the program had started a while ago
    loop.Run();
    EXPECT_EQ(loop.GetStats().frameTimes.Count(), 7);
    EXPECT_GE(loop.GetStats().firstFrameSeconds, 0.25);
    EXPECT_LT(loop.GetStats().firstFrameSeconds, 60.0);
    const game::FrameTimes::Summary s = loop.GetStats().frameTimes.Summarise();
    EXPECT_GT(s.max, 0.0);
    EXPECT_LE(s.median, s.max);
}

}  // namespace
