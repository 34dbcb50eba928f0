// Ground zombies on the move: the start animation that chooses the routine (never "idle" by chance), the
// small zombie's stepped walk between its foot-fall events, the big zombie's steady walk, the run, the
// wake-up with a single roar, pausing and resuming with the view, and the boss's own view rule.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsMaterial.h"
#include "hazards/BigZombie.h"
#include "hazards/BossZombie.h"
#include "hazards/HazardTestSupport.h"
#include "hazards/RunningZombie.h"
#include "hazards/SmallZombie.h"

namespace {

using Type = game::Zombie::ZombieType;

// Each test builds zombies from records, steps the scene with Frames and reads back the figure,
// the body and the moveZombie routine handle. LookAt and LookAway move the view, and that alone
// puts the zombies to sleep, wakes, pauses or switches them off. PeakOfNextFrames steps frames as
// well as measuring sound, so it has to come straight after a change of view or the roar would be
// over unheard. The fixture's frames must run before a routine or a wake-up can be observed.
class GroundZombieTest : public hazard_test::HazardTest {};

TEST_F(GroundZombieTest, ARandomStartAnimationIsRunOrWalkButNeverIdle) {
    std::vector<game::SmallZombie*> zombies;
    for (int i = 0; i < 40; ++i) {
        // The record names "idle" on purpose: with randomAnimation set, that name must be
        // overruled, so a single idle figure would show it leaking through.
        game::ZombieRecord r = Record(Type::Small, "idle");
        r.randomAnimation = true;
        // The crowd stands 0.4 apart, from x -8 to 7.6 for the last one (-8 + 0.4 * 39).
        zombies.push_back(&MakeZombie<game::SmallZombie>(r, -8.0f + 0.4f * static_cast<float>(i)));
    }
    Frames(1);
    int run = 0, walk = 0;
    for (game::SmallZombie* z : zombies) {
        const std::string name = z->skeletonFigure->AnimationName();
        EXPECT_NE(name, "idle");
        run += name == "Run";
        walk += name == "walk";
        EXPECT_TRUE(z->moveZombie.IsSet());
    }
    EXPECT_EQ(run + walk, 40);
    // If both are drawn evenly, five or fewer out of 40 comes up less than once in a million runs
    // for either name, so this catches a lopsided choice without failing by chance.
    EXPECT_GT(run, 5);
    EXPECT_GT(walk, 5);
}

TEST_F(GroundZombieTest, IdleIsReachedOnlyThroughTheSceneAndStandsOnAGrippingFooting) {
    auto& zombie = MakeZombie<game::SmallZombie>(Record(Type::Small, "idle"), 0.0f);
    Frames(3);
    EXPECT_EQ(zombie.skeletonFigure->AnimationName(), "idle");
    ASSERT_NE(zombie.body->material(), nullptr);
    EXPECT_FLOAT_EQ(zombie.body->material()->friction(), 3.0f);
    EXPECT_FLOAT_EQ(zombie.body->material()->bounciness(), 0.0f);
    // Done differs from never set: idle does start a routine, while an unknown animation leaves
    // the handle empty.
    EXPECT_TRUE(zombie.moveZombie.IsDone()) << "the idle routine ends after one frame";
    EXPECT_NEAR(zombie.transform().Position().x, 0.0f, 0.01f);
}

TEST_F(GroundZombieTest, TheSmallZombieStandsStillBetweenFootUpAndFootDown) {
    auto& zombie = MakeZombie<game::SmallZombie>(Record(Type::Small, "walk", 1.5f), 4.0f);
    std::string last;
    zombie.skeletonFigure->state().onEvent.Add(
        [&last](engine::TrackEntry&, const engine::AnimationEvent& e) { last = e.name; });
    Frames(10);  // awake and on its feet
    int standing = 0, advancing = 0;
    float x = zombie.transform().Position().x;
    const float start = x;
    for (int i = 0; i < 240; ++i) {
        // The event is sampled before the frame runs, so a frame in which a foot event fires is
        // judged by the state it began in. The new event counts from the next frame on.
        const std::string before = last;
        Frames(1);
        const float now = zombie.transform().Position().x;
        // Until the first foot event arrives the name is empty, and such frames count towards
        // neither total.
        if (before == game::SmallZombie::kFootUpEvent) {
            EXPECT_NEAR(now, x, 1e-4f) << "frame " << i << ": moved with the foot lifted";
            ++standing;
        } else if (before == game::SmallZombie::kFootDownEvent && now < x - 1e-3f) {
            ++advancing;
        }
        x = now;
    }
    // Without these minimums the loop would also pass if the events never fired.
    EXPECT_GT(standing, 30);
    EXPECT_GT(advancing, 30);
    EXPECT_LT(x, start - 1.0f) << "it walks left, towards the car";
}

TEST_F(GroundZombieTest, TheBigZombieWalksWithoutPause) {
    auto& zombie = MakeZombie<game::BigZombie>(Record(Type::Big, "walk", 1.2f), 4.0f);
    Frames(30);
    float x = zombie.transform().Position().x;
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        const float now = zombie.transform().Position().x;
        // The margin is half of the 0.02 that a speed of 1.2 covers in a sixtieth of a second, so
        // even one frame of standing still fails.
        EXPECT_LT(now, x - 0.01f) << "frame " << i;
        x = now;
    }
    EXPECT_NEAR(zombie.body->velocity().x, -1.2f, 0.1f);
}

TEST_F(GroundZombieTest, RunnersRunLeftAtTheirRunSpeed) {
    // The faster runners start further back but cannot catch up: in one second the gaps of 2
    // shrink to 1.5 between small and big, and to 1 between large and small.
    auto& small = MakeZombie<game::SmallZombie>(Record(Type::Small, "Run", 3.0f), 4.0f);
    auto& big = MakeZombie<game::BigZombie>(Record(Type::Big, "run2", 2.5f), 2.0f);
    auto& large = MakeZombie<game::RunningZombie>(Record(Type::Large, "run", 4.0f), 6.0f);
    Frames(60);
    EXPECT_NEAR(small.body->velocity().x, -3.0f, 0.2f);
    EXPECT_NEAR(big.body->velocity().x, -2.5f, 0.2f);
    EXPECT_NEAR(large.body->velocity().x, -4.0f, 0.2f);
}

TEST_F(GroundZombieTest, AnUnknownStartAnimationLeavesTheZombieStanding) {
    // The capture opens before the zombie exists, so the warning is caught whether it comes while
    // building or in a later frame.
    engine::LogCapture log(engine::LogLevel::Warning);
    // Small and big zombies do walk; the same name has no routine for this kind, because each kind
    // has its own set.
    auto& zombie = MakeZombie<game::RunningZombie>(Record(Type::Large, "walk", 4.0f), 0.0f);
    Frames(30);
    EXPECT_FALSE(zombie.moveZombie.IsSet());
    EXPECT_TRUE(log.ContainsSubstring("has no movement"));
    EXPECT_NEAR(zombie.transform().Position().x, 0.0f, 0.05f);
}

TEST_F(GroundZombieTest, TheRoarSoundsOnceHoweverOftenTheZombieIsSeenAgain) {
    auto& zombie = MakeZombie<game::SmallZombie>(Record(Type::Small, "idle"), 0.0f);
    // Looking away before the first frame means the zombie has not been in view for any frame yet.
    LookAway();
    Frames(2);
    EXPECT_FALSE(zombie.body->simulated()) << "asleep until seen";
    EXPECT_FALSE(zombie.skeletonFigure->enabled()) << "not animating either";
    LookAt(0.0f);
    EXPECT_GT(PeakOfNextFrames(10), 0.1f);
    EXPECT_TRUE(zombie.skeletonFigure->enabled());
    EXPECT_TRUE(zombie.roarSoundPlayed);
    for (int i = 0; i < 4; ++i) {
        LookAway();
        // The pause must also outlast what is left of the first roar, since the next check demands
        // exact silence.
        Frames(30);
        LookAt(0.0f);
        // The first pass is already the second sighting, hence i + 2.
        EXPECT_EQ(PeakOfNextFrames(20), 0.0f) << "seen again, time " << i + 2;
    }
}

TEST_F(GroundZombieTest, ALiveZombieOutOfViewIsPausedAndResumesWhereItStopped) {
    auto& zombie = MakeZombie<game::BigZombie>(Record(Type::Big, "walk", 1.0f), 3.0f);
    Frames(30);
    ASSERT_TRUE(zombie.moveZombie.IsRunning());
    // The entry's address is kept to tell resuming from restarting: setting the animation again
    // would put another entry on track 0.
    const engine::TrackEntry* entry = zombie.skeletonFigure->state().GetCurrent(0);
    const float played = entry->TrackTime();

    LookAway();
    Frames(5);
    // Pausing stops the routine and the figure but leaves the object active; only hit or fallen
    // zombies are switched off out of view.
    EXPECT_TRUE(zombie.gameObject().activeSelf());
    EXPECT_FALSE(zombie.moveZombie.IsRunning());
    EXPECT_FALSE(zombie.skeletonFigure->enabled());
    const float pausedAt = zombie.skeletonFigure->state().GetCurrent(0)->TrackTime();

    LookAt(3.0f);
    Frames(30);
    EXPECT_TRUE(zombie.moveZombie.IsRunning());
    EXPECT_TRUE(zombie.skeletonFigure->enabled());
    // Resumed, not restarted: the walk goes on from where the pause froze it.
    EXPECT_EQ(zombie.skeletonFigure->state().GetCurrent(0), entry);
    EXPECT_GT(entry->TrackTime(), played);
    // Thirty frames at 60 per second are 0.5 s; asking for 0.4 leaves room for the frames it takes
    // to wake.
    EXPECT_GE(entry->TrackTime(), pausedAt + 0.4f);
    EXPECT_NEAR(zombie.body->velocity().x, -1.0f, 0.1f);
}

TEST_F(GroundZombieTest, AHitZombieLeavingTheViewIsSwitchedOff) {
    auto& zombie = MakeZombie<game::SmallZombie>(Record(Type::Small, "idle"), 0.0f);
    Frames(2);
    zombie.HitZombie(engine::Vec2{0.0f, 100.0f});
    Frames(5);
    EXPECT_TRUE(zombie.gameObject().activeSelf()) << "still in view";
    LookAway();
    Frames(2);
    EXPECT_FALSE(zombie.gameObject().activeSelf());
    EXPECT_FALSE(zombie.ragdoll->IsApplied()) << "its pieces go with it";
}

TEST_F(GroundZombieTest, AFallenZombieLeavingTheViewIsSwitchedOffToo) {
    auto& zombie = MakeZombie<game::SmallZombie>(Record(Type::Small, "idle"), 0.0f);
    Frames(2);
    // No hit is involved here, and the view leaves before another frame runs, so being fallen must
    // be enough by itself.
    zombie.KillZombie();
    LookAway();
    Frames(2);
    EXPECT_FALSE(zombie.gameObject().activeSelf());
}

TEST_F(GroundZombieTest, TheBossWakesOnceAndKeepsAnimatingOutOfView) {
    auto& boss = MakeZombie<game::BossZombie>(Record(Type::Boss, "idle"), 0.0f);
    LookAway();
    Frames(2);
    EXPECT_FALSE(boss.body->simulated());
    LookAt(0.0f);
    EXPECT_GT(PeakOfNextFrames(10), 0.1f) << "the first sight roars";
    EXPECT_TRUE(boss.body->simulated());
    EXPECT_TRUE(boss.skeletonFigure->enabled());
    EXPECT_EQ(boss.skeletonFigure->AnimationName(), "idle");

    LookAway();
    Frames(5);
    EXPECT_TRUE(boss.gameObject().activeSelf());
    EXPECT_TRUE(boss.skeletonFigure->enabled()) << "a live boss out of view keeps its animation";
    // Seen again with its body running: nothing happens at all, even to a figure switched off meanwhile.
    boss.skeletonFigure->SetEnabled(false);
    LookAt(0.0f);
    EXPECT_EQ(PeakOfNextFrames(20), 0.0f);
    EXPECT_FALSE(boss.skeletonFigure->enabled());
}

TEST_F(GroundZombieTest, ABossWhoseBodyAlreadyRunsNeitherRoarsNorWakesItsFigure) {
    auto& boss = MakeZombie<game::BossZombie>(Record(Type::Boss, "idle"), 0.0f);
    LookAway();
    Frames(2);
    // The body is started by hand, without the wake-up. The boss goes by whether its body runs and
    // not by roarSoundPlayed, which is still false at the end.
    boss.body->SetSimulated(true);
    boss.skeletonFigure->SetEnabled(false);
    LookAt(0.0f);
    EXPECT_EQ(PeakOfNextFrames(10), 0.0f);
    EXPECT_FALSE(boss.roarSoundPlayed);
    EXPECT_FALSE(boss.skeletonFigure->enabled());
}

TEST_F(GroundZombieTest, AHitBossLeavingTheViewIsSwitchedOff) {
    auto& boss = MakeZombie<game::BossZombie>(Record(Type::Boss, "idle"), 0.0f);
    Frames(2);
    boss.HitZombie(engine::Vec2{0.0f, 0.0f});
    // Even a hit with a zero vector counts, and its 10 coins are paid within the call, before any
    // frame runs.
    EXPECT_EQ(Coins(), 10);
    LookAway();
    Frames(2);
    EXPECT_FALSE(boss.gameObject().activeSelf());
}

}  // namespace
