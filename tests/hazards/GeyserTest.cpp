// Geysers: the fountain and hiss that start the first time the geyser is seen, the hiss that follows the
// sound setting while the geyser is enabled (even before it is seen), the fade-out and switch-off when the
// level's collector passes it, and the column that flings a living zombie up without paying for it.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "hazards/Geyser.h"
#include "hazards/GeyserPrefab.h"
#include "hazards/GeyserZombieKill.h"
#include "hazards/HazardTestSupport.h"
#include "hazards/SmallZombie.h"
#include "level/ObjectCollector.h"
#include "state/SoundManager.h"

namespace {

using game::Geyser;
using Type = game::Zombie::ZombieType;

class GeyserTest : public hazard_test::HazardTest {
protected:
    Geyser& MakeGeyser(float x, float force = 3000.0f) {
        game::GeyserRecord r;
        r.force = force;
        engine::SceneObject& o = game::GeyserPrefab::BuildGeyser(*scene, r, {x, kGroundY});
        Geyser& g = *o.GetComponent<Geyser>();
        g.audioSource->SetClip(hazard_test::Tone("hiss", 1.0f, 0.4f));
        return g;
    }
    static game::GeyserZombieKill& ColumnOf(Geyser& g) {
        return *g.gameObject().GetComponentInChildren<game::GeyserZombieKill>();
    }
};

TEST_F(GeyserTest, ItStartsTheFirstTimeItIsSeenAndFadesItsHissIn) {
    LookAway();
    Geyser& geyser = MakeGeyser(0.0f);
    Frames(5);
    EXPECT_FALSE(geyser.isPlaying);
    EXPECT_FALSE(geyser.particles->isPlaying());
    LookAt(0.0f);
    Frames(2);
    EXPECT_TRUE(geyser.isPlaying);
    EXPECT_TRUE(geyser.particles->isPlaying());
    for (auto* p : geyser.gameObject().GetComponentsInChildren<engine::ParticleSystem>())
        EXPECT_TRUE(p->isPlaying()) << p->gameObject().name << ": steam too";
    EXPECT_TRUE(geyser.audioSource->isPlaying());
    Frames(30);
    EXPECT_NEAR(geyser.audioSource->volume(), Geyser::kVolume, 1e-4f);
    EXPECT_GT(PeakOfNextFrames(5), 0.05f);
}

TEST_F(GeyserTest, WithSoundOffTheFountainRunsInSilence) {
    game::SoundManager::EnableSound(false);
    Geyser& geyser = MakeGeyser(0.0f);
    Frames(2);
    EXPECT_TRUE(geyser.particles->isPlaying());
    EXPECT_FALSE(geyser.audioSource->isPlaying());
}

// The sound setting reaches an enabled geyser whether or not it has been seen: on plays its hiss (silent
// until the geyser starts and fades it in), off stops it.
TEST_F(GeyserTest, TheHissFollowsTheSoundSettingEvenBeforeTheGeyserIsSeen) {
    LookAway();
    game::SoundManager::EnableSound(false);
    Geyser& geyser = MakeGeyser(0.0f);
    Frames(2);
    game::SoundManager::EnableSound(true);
    music->OnSoundChange();
    EXPECT_TRUE(geyser.audioSource->isPlaying());
    EXPECT_FLOAT_EQ(geyser.audioSource->volume(), 0.0f) << "not heard before it is seen";
    game::SoundManager::EnableSound(false);
    music->OnSoundChange();
    EXPECT_FALSE(geyser.audioSource->isPlaying());

    geyser.gameObject().SetActive(false);
    game::SoundManager::EnableSound(true);
    music->OnSoundChange();
    EXPECT_FALSE(geyser.audioSource->isPlaying()) << "a disabled geyser does not listen";
}

TEST_F(GeyserTest, TheCollectorFadesItOutAndSwitchesItOff) {
    Geyser& geyser = MakeGeyser(0.0f);
    Frames(40);
    ASSERT_TRUE(geyser.audioSource->isPlaying());
    auto& collector = scene->CreateObject("Collector").AddComponent<game::ObjectCollector>();
    collector.OnTriggerEnter(*ColumnOf(geyser).gameObject().GetComponent<engine::BoxCollider>());
    EXPECT_EQ(collector.collected, 1);
    Frames(6);
    EXPECT_LT(geyser.audioSource->volume(), Geyser::kVolume) << "fading";
    EXPECT_TRUE(geyser.gameObject().activeSelf());
    Frames(20);
    EXPECT_FALSE(geyser.gameObject().activeSelf());
    EXPECT_FALSE(geyser.audioSource->isPlaying());
    EXPECT_FALSE(geyser.particles->isPlaying());
}

// A zombie that walks into the column is flung up as a ragdoll, paying nothing; one already hit is not.
TEST_F(GeyserTest, AZombieWalkingIntoTheColumnIsFlungUpWithoutPay) {
    MakeGeyser(0.0f);
    auto& zombie = MakeZombie<game::SmallZombie>(Record(Type::Small, "walk", 2.0f), 2.0f);
    for (int i = 0; i < 180 && !zombie.ragdollApplied; ++i) Frames(1);
    ASSERT_TRUE(zombie.ragdollApplied) << "it walked into the geyser";
    EXPECT_FALSE(zombie.isZombieDead);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Hits(), 0);
    EXPECT_EQ(level->run.hazards.geyserThrows, 1);
    Frames(2);
    EXPECT_GT(zombie.ragdoll->RootBody()->velocity().y, 5.0f) << "thrown up";
}

struct ColumnCase {
    bool alreadyHit;
    int layer;
    bool thrown;
};

class GeyserColumnTest : public GeyserTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(GeyserColumnTest, ThrowsOnlyLivingZombies) {
    Geyser& geyser = MakeGeyser(0.0f);
    auto& zombie = MakeZombie<game::SmallZombie>(Record(Type::Small, "idle"), 5.0f);
    Frames(2);
    zombie.gameObject().layer = GetParam().layer;
    if (GetParam().alreadyHit) zombie.HitZombie();
    const int coins = Coins();
    ColumnOf(geyser).OnTriggerEnter(*zombie.colliders.front());
    EXPECT_EQ(level->run.hazards.geyserThrows, GetParam().thrown ? 1 : 0);
    EXPECT_EQ(zombie.ragdollApplied, GetParam().thrown || GetParam().alreadyHit);
    EXPECT_EQ(Coins(), coins);
}

INSTANTIATE_TEST_SUITE_P(Zombies, GeyserColumnTest,
                         ::testing::Values(ColumnCase{false, 17, true}, ColumnCase{true, 17, false},
                                           ColumnCase{false, 11, false}, ColumnCase{false, 8, false}));

}  // namespace
