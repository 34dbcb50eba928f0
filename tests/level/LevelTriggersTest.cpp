// The level's trigger areas in a real physics world with the game's layers: the collector that takes
// away what falls behind, the finish line that fires once for the car, and the turbo lesson's trigger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/ParticleSystem.h"
#include "level/Finish.h"
#include "level/LevelTestSupport.h"
#include "level/ObjectCollector.h"
#include "run/RunLink.h"
#include "support/EngineTest.h"
#include "tutorial/TurboTutorialTrigger.h"

namespace {

using engine::SceneObject;
using engine::Vec2;

// Drops physics balls into trigger boxes and checks how the level's components react. Area builds
// the box, the test adds the component under test to it, Ball puts a dynamic body on a chosen
// layer above it, and Frames lets the balls fall in. SetUp has to add the physics world before
// anything is created in the scene. The run hooks and the turbo trigger's callbacks are shared
// static state, so a test installs its own and TearDown clears them for the next one.
class LevelTriggersTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        level_test::GamePhysics(*scene);
    }
    void TearDown() override {
        // The installed lambdas hold references to local variables of the test body, which are
        // gone by now. They are cleared before the base class takes the scene down, so nothing can
        // call them afterwards.
        game::RunLink::Reset();
        game::TurboTutorialTrigger::startSlowMotion = nullptr;
        game::TurboTutorialTrigger::showTurboHoldHint = nullptr;
        EngineTest::TearDown();
    }

    // A trigger box on the default layer, static unless `moving`.
    SceneObject& Area(const char* name, Vec2 at, Vec2 size, bool moving = false) {
        SceneObject& o = scene->CreateObject(name);
        o.transform().SetPosition({at, 0});
        if (moving) {
            // With no gravity the box stays at the height the test gives it, and with sleeping off
            // the body stays awake while the test moves it through its transform.
            auto& body = o.AddComponent<engine::Body>();
            body.SetGravityScale(0.0f);
            body.SetSleepingAllowed(false);
        }
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(true);
        return o;
    }
    // A falling ball on `layer`.
    SceneObject& Ball(const std::string& name, int layer, Vec2 at) {
        SceneObject& o = scene->CreateObject(name);
        o.layer = layer;
        o.transform().SetPosition({at, 0});
        o.AddComponent<engine::Body>();
        o.AddComponent<engine::CircleCollider>().SetRadius(0.3f);
        return o;
    }
};

TEST_F(LevelTriggersTest, CollectorTakesAwayObstaclesZombiesAndLooseObjects) {
    // The balls stand 1 apart with a radius of 0.3, so a gap of 0.4 keeps them from touching on
    // the way down. The collector deactivates what it takes, so the three references can still be
    // read after the frames.
    auto& collector = Area("collector", {0, 0}, {4, 4}).AddComponent<game::ObjectCollector>();
    SceneObject& crate = Ball("crate", 11, {-1, 3});
    SceneObject& zombie = Ball("zombie", 17, {0, 3});
    SceneObject& barrel = Ball("loose", 26, {1, 3});
    Frames(60);
    EXPECT_FALSE(crate.activeSelf());
    EXPECT_FALSE(zombie.activeSelf());
    EXPECT_FALSE(barrel.activeSelf());
    EXPECT_EQ(collector.entered, 3);
    EXPECT_EQ(collector.collected, 3);
    EXPECT_TRUE(collector.notCollected.empty());
}

TEST_F(LevelTriggersTest, CollectorOnlyNotesOtherLayers) {
    auto& collector = Area("collector", {0, 0}, {4, 4}).AddComponent<game::ObjectCollector>();
    // The capture has to exist before the balls fall. Each of the two balls leaves one line in it,
    // while both counters stay at 0.
    engine::LogCapture log;
    SceneObject& car = Ball("car", 8, {-1, 3});
    SceneObject& plain = Ball("plain", 0, {1, 3});
    Frames(60);
    EXPECT_TRUE(car.activeSelf());
    EXPECT_TRUE(plain.activeSelf());
    EXPECT_EQ(collector.entered, 0);
    EXPECT_EQ(collector.collected, 0);
    EXPECT_EQ(log.Count("AAA"), 2);
}

TEST_F(LevelTriggersTest, MovingCollectorStopsAStandingGeyserWithoutDeactivatingIt) {
    // The geyser: a static trigger on layer 25 under a root on the same layer that carries its spray
    // and its sound.
    SceneObject& geyser = scene->CreateObject("geyser");
    geyser.layer = 25;
    geyser.transform().SetPosition({10, 0, 0});
    auto& spray = geyser.AddComponent<engine::ParticleSystem>();
    spray.Play();
    auto& sound = geyser.AddComponent<engine::AudioSource>();
    sound.SetClip("geyser");
    sound.SetLoop(true);
    sound.Play();
    // The collider is on this child but the spray and the sound are on its parent, so the
    // collector must get from the collider it touched to the root to silence them.
    SceneObject& zone = scene->CreateObject("zombie zone", &geyser.transform());
    zone.layer = 25;
    auto& zoneBox = zone.AddComponent<engine::BoxCollider>();
    zoneBox.SetSize({1, 3});
    zoneBox.SetTrigger(true);
    ASSERT_TRUE(sound.isPlaying());

    // The zone has no Body of its own, so here the collector is the side that carries one; in the
    // other tests the falling balls do.
    SceneObject& area = Area("collector", {0, 0}, {4, 4}, true);
    auto& collector = area.AddComponent<game::ObjectCollector>();
    Frames(2);
    // Nothing is touched at the start, so the single entry counted below comes from the movement.
    EXPECT_EQ(collector.entered, 0);
    // The collector trails the view forward over the geyser.
    for (int i = 1; i <= 30; ++i) {
        // One frame for each step lets the physics see every position: 30 steps of 0.4 carry the
        // area from x 0 to x 12, past the geyser at 10.
        area.transform().SetPosition({0.4f * static_cast<float>(i), 0, 0});
        Frames(1);
    }
    EXPECT_EQ(collector.entered, 1);
    EXPECT_EQ(collector.collected, 1);
    EXPECT_FALSE(spray.isEmitting());
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_TRUE(geyser.activeSelf()) << "a geyser is silenced, not taken away";
}

TEST_F(LevelTriggersTest, FinishFiresOnceAndOnlyForTheCar) {
    // The flag must be off here, because its value at program start is on and the finish would
    // then break a wheel too.
    level_test::TutorialFlag flag(false);
    int finished = 0, wheels = 0;
    game::RunLink::Hooks hooks;
    hooks.sectionFinished = [&] { ++finished; };
    hooks.breakWheel = [&] { ++wheels; };
    game::RunLink::Install(std::move(hooks));
    auto& finish = Area("finish", {0, 0}, {2, 6}).AddComponent<game::Finish>();
    Ball("zombie", 17, {0, 4});
    Ball("crate", 11, {0.3f, 6});
    Frames(60);
    EXPECT_FALSE(finish.isFinished) << "a zombie's body is not the car";
    EXPECT_EQ(finished, 0);
    Ball("car", 8, {0, 4});
    // The wheel starts 1 higher than the car and so enters later, when the finish has already
    // fired; the count must stay at 1.
    Ball("car wheel", 8, {0.5f, 5});
    Frames(60);
    EXPECT_TRUE(finish.isFinished);
    EXPECT_EQ(finished, 1) << "two car colliders entering fire it once";
    EXPECT_EQ(wheels, 0) << "a wheel breaks off only in the tutorial";
}

TEST_F(LevelTriggersTest, FinishOfTheTutorialBreaksAWheelAfterTheSectionEnds) {
    level_test::TutorialFlag flag(true);
    std::vector<std::string> order;
    game::RunLink::Hooks hooks;
    hooks.sectionFinished = [&] { order.push_back("finished"); };
    hooks.breakWheel = [&] { order.push_back("wheel"); };
    game::RunLink::Install(std::move(hooks));
    Area("finish", {0, 0}, {2, 6}).AddComponent<game::Finish>();
    Ball("car", 8, {0, 4});
    Frames(60);
    // The recorded order matters as well as the calls: the section ends first, then the wheel
    // breaks.
    EXPECT_EQ(order, (std::vector<std::string>{"finished", "wheel"}));
}

TEST_F(LevelTriggersTest, FinishWithoutHooksStillMarksItself) {
    // No hooks are installed in this test, so the finish has to cope with empty ones and still set
    // its own mark.
    auto& finish = Area("finish", {0, 0}, {2, 6}).AddComponent<game::Finish>();
    Ball("car", 8, {0, 4});
    Frames(60);
    EXPECT_TRUE(finish.isFinished);
}

TEST_F(LevelTriggersTest, TurboTriggerFiresOnceForTheFirstColliderOfAnyLayer) {
    std::vector<std::string> calls;
    // Both callbacks write to one list, so the check covers their order too: slow motion first,
    // then the hint.
    game::TurboTutorialTrigger::startSlowMotion = [&] { calls.push_back("slow"); };
    game::TurboTutorialTrigger::showTurboHoldHint = [&] { calls.push_back("hint"); };
    auto& trigger = Area("turbo", {0, 0}, {2, 6}).AddComponent<game::TurboTutorialTrigger>();
    Ball("anything", 3, {0, 4});
    Frames(60);
    EXPECT_TRUE(trigger.triggered);
    EXPECT_EQ(calls, (std::vector<std::string>{"slow", "hint"}));
    Ball("car", 8, {0, 4});
    Ball("zombie", 17, {0.5f, 6});
    Frames(60);
    EXPECT_EQ(calls.size(), 2u) << "it fires once";
}

}  // namespace
