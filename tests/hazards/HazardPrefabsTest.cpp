// The hazards' prefabs and records: a zombie of each kind from a level file's entry (figure, sleeping
// body, capsule on the zombies' layer, start animation, speeds, skin), bad entries reported and skipped,
// every crate kind and plank size with its pieces, and what Register hands to the level builder.
#include <gtest/gtest.h>

#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "hazards/Barrel.h"
#include "hazards/BigZombie.h"
#include "hazards/BossZombie.h"
#include "hazards/BrokenBeamCrate.h"
#include "hazards/BrokenBeamRecord.h"
#include "hazards/HazardKinds.h"
#include "hazards/HazardTestSupport.h"
#include "hazards/Obstacle.h"
#include "hazards/ObstaclePart.h"
#include "hazards/RunningZombie.h"
#include "hazards/SmallZombie.h"
#include "run/LevelBuildContext.h"
#include "run/LevelFile.h"
#include "run/LevelPrefabs.h"

namespace {

using Type = game::Zombie::ZombieType;

// Plays the level builder's part for one entry at a time: the hazards are registered afresh for
// each test, then Build looks a kind up in that registry, runs its builder on the test scene and
// hands back the first object it made.
class HazardPrefabsTest : public hazard_test::HazardTest {
protected:
    void SetUp() override {
        // The base comes first because the scene and level data used below belong to it.
        // LevelPrefabs is reached through static calls, so it is emptied before registering: what
        // a test finds there then comes from this Register call alone.
        HazardTest::SetUp();
        game::LevelPrefabs::Clear();
        game::HazardPrefabs::Register();
        // Only the address is kept here; the data itself stays with the base fixture.
        parts.levelData = &levelData;
        // Builders put this name into their error messages, and the bad-entry tests look for it as
        // "levels/lvl_1_1.json".
        parts.level.name = "lvl_1_1";
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, so no builder stays registered for the next test.
        game::LevelPrefabs::Clear();
        HazardTest::TearDown();
    }
    // Builds one level-file entry; the new root object, or null when nothing was built.
    engine::SceneObject* Build(const char* kind, const char* settings, engine::Vec2 at = {0.0f, 0.0f}) {
        // The count before building doubles as the index of the first new object, which holds as
        // long as the scene appends: with 2 objects present, the builder's first one is
        // Objects()[2].
        const size_t before = scene->Objects().size();
        const game::LevelPrefabs::ObjectBuilder* builder = game::LevelPrefabs::FindObject(kind);
        EXPECT_NE(builder, nullptr) << kind;
        // EXPECT_NE records the failure but does not stop the function, so an unknown kind has to
        // return before the pointer is used.
        if (!builder) return nullptr;
        game::LevelFile::Object entry;
        entry.kind = kind;
        entry.position = at;
        // Malformed JSON throws here, before the builder runs, so even the deliberately bad
        // settings must be well-formed text.
        entry.settings = nlohmann::json::parse(settings);
        (*builder)(*scene, entry, parts);
        // The scene keeps ownership. A builder that makes several objects is represented by its
        // first one only, so creation order matters to the callers.
        return scene->Objects().size() > before ? scene->Objects()[before].get() : nullptr;
    }
    game::LevelBuildContext parts;
};

struct KindCase {
    const char* kind;
    Type type;
    const char* figure;
    const char* animation;  // the kind's usual start
};
// Joins the registry fixture with the table of kinds, so every row gets its own freshly registered
// builders.
class ZombieEntryTest : public HazardPrefabsTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ZombieEntryTest, ALevelEntryBecomesASleepingZombieOfItsKind) {
    const KindCase c = GetParam();
    // Both random choices are switched off, otherwise the skin and animation checks below would
    // depend on a draw. No frame is run afterwards, so the zombie is seen exactly as its builder
    // left it.
    engine::SceneObject* o =
        Build(c.kind, R"({"randomSkin": false, "skin": 1, "randomAnimation": false})", {12.0f, 3.0f});
    ASSERT_NE(o, nullptr);
    auto* zombie = o->GetComponent<game::Zombie>();
    ASSERT_NE(zombie, nullptr);
    EXPECT_EQ(zombie->type, c.type);
    EXPECT_EQ(o->layer, game::Zombie::kZombieLayer);
    EXPECT_EQ(o->transform().Position().XY(), (engine::Vec2{12.0f, 3.0f}));
    EXPECT_EQ(zombie->skeletonFigure->FigureName(), c.figure);
    EXPECT_TRUE(zombie->skeletonFigure->IsValid());
    EXPECT_EQ(zombie->skeletonFigure->AnimationName(), c.animation);
    EXPECT_EQ(zombie->skeletonFigure->skeleton().SkinIndex(), 1);
    EXPECT_FALSE(zombie->body->simulated()) << "asleep until seen";
    EXPECT_FALSE(zombie->ragdoll->enabled());
    // Must stop the test on failure, since the next line reads element 0.
    ASSERT_EQ(zombie->colliders.size(), 1u);
    auto* capsule = dynamic_cast<engine::CapsuleCollider*>(zombie->colliders[0].Get());
    ASSERT_NE(capsule, nullptr);
    EXPECT_GT(capsule->size().y, 1.7f);
    // A capsule is placed by its centre, so the offset has to be half the height: one 1.8 tall
    // needs its centre at 0.9 for its bottom to touch the origin.
    EXPECT_NEAR(capsule->offset().y, capsule->size().y * 0.5f, 1e-5f) << "feet at the origin";
    EXPECT_NE(o->GetComponent<engine::SkeletonRenderer>(), nullptr);
}

// The test's entry names no animation, so the last column is what each kind falls back to. Note
// that runningZombie pairs with Type::Large.
INSTANTIATE_TEST_SUITE_P(Kinds, ZombieEntryTest,
                         ::testing::Values(KindCase{"smallZombie", Type::Small, "small_zombie", "walk"},
                                           KindCase{"bigZombie", Type::Big, "big_zombie", "walk"},
                                           KindCase{"runningZombie", Type::Large, "running_zombie", "run"},
                                           KindCase{"bossZombie", Type::Boss, "boss_zombie", "idle"}));

// The two speeds differ, so a reader that swapped them would be caught.
TEST_F(HazardPrefabsTest, AnEntrysSettingsReachTheZombie) {
    engine::SceneObject* o = Build("smallZombie", R"({"animation": "Run", "runSpeed": 3.5, "walkSpeed": 0.7,
        "randomAnimation": false, "randomSkin": true})");
    ASSERT_NE(o, nullptr);
    auto& z = *o->GetComponent<game::SmallZombie>();
    EXPECT_FLOAT_EQ(z.runSpeed, 3.5f);
    EXPECT_FLOAT_EQ(z.walkSpeed, 0.7f);
    EXPECT_FALSE(z.setRandomAnimation);
    EXPECT_TRUE(z.setRandomSkin);
    EXPECT_EQ(z.skeletonFigure->AnimationName(), "Run");
    auto& big =
        *Build("bigZombie", R"({"animation": "run2", "runSpeed": 2})")->GetComponent<game::BigZombie>();
    // Written as the integer 2 in the entry, which must still be read as a float speed.
    EXPECT_FLOAT_EQ(big.runSpeed, 2.0f);
    EXPECT_EQ(big.skeletonFigure->AnimationName(), "run2");
}

TEST_F(HazardPrefabsTest, ABadEntryIsReportedAndSkipped) {
    // In turn: a key with the wrong capitals, a negative speed, a skin given as text instead of a
    // number, and an array where an object is expected.
    for (const char* settings :
         {R"({"runspeed": 3})", R"({"walkSpeed": -1})", R"({"skin": "Green"})", "[1]"}) {
        // A new capture for every setting, so a message logged for an earlier one cannot satisfy
        // this check.
        engine::LogCapture log(engine::LogLevel::Error);
        EXPECT_EQ(Build("smallZombie", settings), nullptr) << settings;
        // The "x 0" comes from Build's default position.
        EXPECT_TRUE(log.ContainsSubstring("levels/lvl_1_1.json: smallZombie at x 0")) << settings;
    }
    // In turn: an unknown obstacle name, plank size 0 when sizes start at 1, a negative index, and
    // a trigger with no width.
    for (const char* settings :
         {R"({"placeholders": [{"obstacle": "bin"}]})", R"({"placeholders": [{"plank": 0}]})",
          R"({"createIdxs": [-1]})", R"({"triggerSize": [0, 3]})"}) {
        engine::LogCapture log(engine::LogLevel::Error);
        EXPECT_EQ(Build("obstacleSpawner", settings), nullptr) << settings;
        EXPECT_TRUE(log.ContainsSubstring("obstacleSpawner")) << settings;
    }
}

TEST_F(HazardPrefabsTest, EveryCrateKindAndPlankSizeBreaksIntoItsPieces) {
    struct Expect {
        const game::ObstacleRecord* record;
        int pieces;
        int id;
    };
    // Crate ids equal their argument, while planks are asked for by size from 1 and get ids from
    // 0: WoodPlank(3) has id 2.
    const Expect expected[] = {
        {&game::ObstacleRecord::Crate(0), 4, 0},     {&game::ObstacleRecord::Crate(1), 5, 1},
        {&game::ObstacleRecord::Crate(2), 6, 2},     {&game::ObstacleRecord::Crate(3), 5, 3},
        {&game::ObstacleRecord::WoodPlank(1), 2, 0}, {&game::ObstacleRecord::WoodPlank(2), 3, 1},
        {&game::ObstacleRecord::WoodPlank(3), 4, 2}};
    for (const Expect& e : expected) {
        engine::SceneObject& o = game::HazardPrefabs::BuildObstacle(*scene, *e.record);
        auto& obstacle = *o.GetComponent<game::Obstacle>();
        EXPECT_EQ(o.layer, game::HazardPrefabs::kObstacleLayer) << e.record->name;
        EXPECT_EQ(obstacle.id, e.id) << e.record->name;
        // Stops here on null because the next line reads through the sprite.
        ASSERT_NE(obstacle.spriteRenderer->sprite, nullptr) << e.record->name;
        EXPECT_EQ(obstacle.spriteRenderer->sprite->size, e.record->size) << e.record->name;
        ASSERT_EQ(static_cast<int>(obstacle.obstacleParts.size()), e.pieces) << e.record->name;
        EXPECT_NE(obstacle.audioSource->clip(), nullptr);
        for (const auto& part : obstacle.obstacleParts) {
            // Pieces are built together with the obstacle but start switched off.
            EXPECT_FALSE(part->gameObject().activeSelf());
            EXPECT_EQ(part->gameObject().layer, game::HazardPrefabs::kDebrisLayer)
                << "the car drives through pieces";
            EXPECT_NE(part->spriteRenderer->sprite, nullptr) << part->gameObject().name;
            EXPECT_EQ(part->obstacle.Get(), &obstacle);
            // Pieces lie within the whole picture.
            const engine::Vec3 p = part->transform().LocalPosition();
            // Local positions are measured from the obstacle's origin, so the limit is half the
            // picture: a width of 1 allows x from -0.5 to 0.5. Only the piece's own position is
            // tested, not its edges.
            EXPECT_LE(std::fabs(p.x), e.record->size.x * 0.5f);
            EXPECT_LE(std::fabs(p.y), e.record->size.y * 0.5f);
        }
    }
}

TEST_F(HazardPrefabsTest, RegisterHandsThePoolsTheirTemplatesAndTheBuilderItsKinds) {
    EXPECT_EQ(game::LevelPrefabs::Crates().size(), 4u);
    ASSERT_EQ(game::LevelPrefabs::WoodPlanks().size(), 3u);
    // The list counts from 0 and the plank sizes from 1, so index 2 makes WoodPlank3.
    engine::SceneObject& plank = game::LevelPrefabs::WoodPlanks()[2](*scene, nullptr);
    EXPECT_EQ(plank.name, "WoodPlank3");
    for (const std::string& kind : game::HazardKinds::Names())
        EXPECT_NE(game::LevelPrefabs::FindObject(kind), nullptr) << kind;
    // The loop above would pass on an empty or shortened list; the fixed count makes a lost kind
    // fail. Adding a kind means raising it.
    EXPECT_EQ(game::HazardKinds::Names().size(), 10u);
    // The barrels by type, and the beam pieces, enough of them for the longest beam.
    ASSERT_EQ(game::LevelPrefabs::Barrels().size(), 2u);
    // The index is the barrel type, and type 1 is the green one.
    engine::SceneObject& green = game::LevelPrefabs::Barrels()[1](*scene, nullptr);
    ASSERT_NE(green.GetComponent<game::Barrel>(), nullptr);
    EXPECT_EQ(green.GetComponent<game::Barrel>()->spriteRenderer->sprite->name, "obstacles/barrel_green");
    ASSERT_TRUE(game::LevelPrefabs::BrokenBeamPiece());
    engine::SceneObject& piece = game::LevelPrefabs::BrokenBeamPiece()(*scene, nullptr);
    ASSERT_NE(piece.GetComponent<game::BrokenBeamCrate>(), nullptr);
    EXPECT_EQ(piece.GetComponent<game::BrokenBeamCrate>()->brokenBeamShards.size(), 4u);
    EXPECT_EQ(game::LevelPrefabs::BrokenBeamPoolSize(), game::BrokenBeamRecord::kMaxParts);
}

struct NewKindCase {
    const char* kind;
    const char* settings;
    const char* builds;  // the name of the first object its builder makes
};

// Runs each row against the same registry setup as the walking zombies.
class NewKindEntryTest : public HazardPrefabsTest, public ::testing::WithParamInterface<NewKindCase> {};

// An entry of each later kind builds its object tree; wrong settings are logged and build nothing.
TEST_P(NewKindEntryTest, AnEntryBuildsItsKindAndABadOneNothing) {
    const NewKindCase& c = GetParam();
    engine::SceneObject* built = Build(c.kind, c.settings, {3.0f, 4.0f});
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->name, c.builds);
    // Opened only after the good entry is built, so whatever it holds was logged for the bad one.
    engine::LogCapture log(engine::LogLevel::Error);
    EXPECT_EQ(Build(c.kind, R"({"nonsense": 1})"), nullptr);
    // The bad entry uses the default position, hence x 0 rather than the 3 given above, and the
    // message must name the offending key.
    EXPECT_TRUE(log.ContainsSubstring("levels/lvl_1_1.json: " + std::string(c.kind) + " at x 0: nonsense"));
}

// hangingZombie appears twice because its first object depends on the settings: by default the
// gantry is made before the zombie, and with "gantry" false the zombie itself comes first.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NewKindEntryTest,
    ::testing::Values(NewKindCase{"flyingZombie", R"({"bobHeight": 0.5})", "FlyingZombie"},
                      NewKindCase{"hangingZombie", R"({"gantry": false})", "HangingZombie"},
                      NewKindCase{"hangingZombie", "{}", "Gantry"},
                      NewKindCase{"flyingBarrel", R"({"barrel": 1})", "FlyingBarrel"},
                      NewKindCase{"brokenBeam", R"({"parts": 5})", "BrokenBeam"},
                      NewKindCase{"geyser", R"({"force": 2500})", "Geyser"}));

}  // namespace
