// The run link: without a live run its figures read as a run's defaults, the car drives and writes go
// nowhere; a joined run is the live one until it leaves or is destroyed (never a dangling run); each set
// of hooks is replaced on its own, and an unset hook does nothing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "run/RunLink.h"
#include "run/RunState.h"

namespace {

using game::RunLink;
using game::RunState;

class RunLinkTest : public ::testing::Test {
protected:
    void TearDown() override {
        RunLink::Reset();
        RunLink::ResetHints();
        RunLink::Leave(run);
    }
    RunState run;
};

TEST_F(RunLinkTest, WithoutARunTheFiguresAreTheDefaultsAndWritesGoNowhere) {
    ASSERT_EQ(RunLink::State(), nullptr);
    RunLink::SetGameLostFlag(true);
    RunLink::SetObstacleWeightsCoef(3.0f);
    EXPECT_FALSE(RunLink::GameLostFlag()) << "outside a run the car takes its controls";
    EXPECT_EQ(RunLink::ObstacleWeightsCoef(), RunState::kBaseWeightsCoef);
    EXPECT_EQ(RunLink::Current().distance, 0.0f);
    EXPECT_EQ(RunLink::Current().outcome, RunState::Outcome::Unfinished);
    EXPECT_EQ(RunLink::Current().zombiesHitCounter, (std::array<int, RunState::kZombieTypeCount>{}));
    EXPECT_FALSE(RunLink::Car());
    EXPECT_FALSE(RunLink::NewCar());
    EXPECT_EQ(RunLink::CurrentLevelData(), nullptr);
    // Unset hooks: nothing to call, nothing happens.
    RunLink::GameLost();
    RunLink::ZombieHit(0);
    RunLink::AnimateText(RunLink::Hint::Gas);
}

TEST_F(RunLinkTest, AJoinedRunIsReadAndWrittenUntilItLeaves) {
    RunLink::Join(run);
    RunLink::SetGameLostFlag(true);
    RunLink::SetObstacleWeightsCoef(1.5f);
    EXPECT_TRUE(run.gameLost);
    EXPECT_EQ(run.obstacleWeightsCoef, 1.5f);
    run.distance = 42.0f;
    EXPECT_EQ(&RunLink::Current(), &run);
    EXPECT_EQ(RunLink::Current().distance, 42.0f);

    RunLink::Leave(run);
    EXPECT_EQ(RunLink::State(), nullptr);
    EXPECT_EQ(RunLink::Current().distance, 0.0f);
}

TEST_F(RunLinkTest, ARunThatIsGoneIsNoLongerLive) {
    auto scenesRun = std::make_unique<RunState>();
    RunLink::Join(*scenesRun);
    ASSERT_EQ(RunLink::State(), scenesRun.get());
    scenesRun.reset();  // its level scene went without leaving
    EXPECT_EQ(RunLink::State(), nullptr);
    EXPECT_FALSE(RunLink::GameLostFlag());
}

TEST_F(RunLinkTest, LeavingIsOnlyForTheLiveRun) {
    RunState other;
    RunLink::Join(run);
    RunLink::Leave(other);
    EXPECT_EQ(RunLink::State(), &run);
}

TEST_F(RunLinkTest, EachSetOfHooksIsReplacedOnItsOwn) {
    std::vector<int> calls;
    RunLink::Hooks hooks;
    hooks.zombieHit = [&](int type) { calls.push_back(type); };
    RunLink::Install(std::move(hooks));
    RunLink::InstallHints({[&](RunLink::Hint hint) { calls.push_back(10 + static_cast<int>(hint)); }, {}});

    RunLink::ZombieHit(2);
    RunLink::AnimateText(RunLink::Hint::Turbo);
    RunLink::StopTextAnimation(RunLink::Hint::Turbo);  // not set: nothing
    EXPECT_EQ(calls, (std::vector<int>{2, 13}));

    RunLink::Reset();
    RunLink::ZombieHit(1);
    RunLink::AnimateText(RunLink::Hint::Gas);
    EXPECT_EQ(calls, (std::vector<int>{2, 13, 10})) << "the level's hooks went, the tutorial's stayed";
}

}  // namespace
