// Where the level files put the zombies and obstacle groups: on the ground, clear of the start, the
// finish and the jumps, obstacle groups on flat ground with no more crates than a pool holds, kinds
// arriving level by level (big walkers after the very first section, running zombies from level 2, big
// runners from 3, a boss near the end of each level's last section from 4), crowds growing with the level,
// and settings every builder reads. And the generator's own rule: a spot on a jump or on ground too steep for
// the object moves it on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/content/ContentPath.h"
#include "hazards/SpawnerRecord.h"
#include "hazards/ZombieRecord.h"
#include "levelgen/LevelGenerator.h"
#include "levelgen/LevelgenConfig.h"
#include "run/LevelData.h"
#include "run/LevelFile.h"
#include "run/LevelPrefabs.h"
#include "run/TerrainProfile.h"
#include "scenes/LevelScene.h"

namespace {

using engine::Vec2;
using game::LevelFile;

constexpr float kRadToDeg = 57.29578f;

float Angle(Vec2 a, Vec2 b) { return std::atan2(b.y - a.y, b.x - a.x) * kRadToDeg; }

const LevelFile& Level(const std::string& name) {
    static std::map<std::string, LevelFile> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        auto level = LevelFile::Load(LevelFile::FileFor(name));
        EXPECT_TRUE(level) << name;
        it = cache.emplace(name, level ? *level : LevelFile{}).first;
    }
    return it->second;
}

game::LevelgenConfig Settings(const std::string& file) {
    std::string error;
    auto c = game::LevelgenConfig::ReadFile(engine::ContentPath::Resolve("levelgen/" + file), error);
    EXPECT_TRUE(c) << error;
    return c ? *c : game::LevelgenConfig{};
}

// The x of every ramp lip: a steep climb straight followed by level or falling ground.
std::vector<float> Lips(const std::vector<Vec2>& line, float kickerSlope) {
    std::vector<float> lips;
    for (size_t i = 2; i < line.size(); ++i) {
        if (Angle(line[i - 2], line[i - 1]) >= kickerSlope - 6.0f && Angle(line[i - 1], line[i]) <= 2.0f)
            lips.push_back(line[i - 1].x);
    }
    return lips;
}

bool IsZombie(const LevelFile::Object& o) { return o.kind.ends_with("Zombie"); }

int Count(const LevelFile& f, const std::string& kind, const std::string& animation = "") {
    return static_cast<int>(
        std::count_if(f.objects.begin(), f.objects.end(), [&](const LevelFile::Object& o) {
            return o.kind == kind && (animation.empty() || o.settings.value("animation", "") == animation);
        }));
}

class PlacedHazardsTest : public ::testing::TestWithParam<std::string> {
protected:
    const LevelFile& level = Level(GetParam());
    const game::TerrainProfile ground{level.GroundLine()};
    const std::vector<float> lips =
        Lips(level.GroundLine(),
             Settings(level.level == 0 ? "tutorial.json" : "level" + std::to_string(level.level) + ".json")
                 .jump.kickerSlope);
};

TEST_P(PlacedHazardsTest, ZombiesStandOnTheGroundClearOfStartFinishAndJumps) {
    int zombies = 0;
    for (const LevelFile::Object& o : level.objects) {
        if (!IsZombie(o)) continue;
        ++zombies;
        const float x = o.position.x;
        EXPECT_NEAR(o.position.y, ground.HeightAt(x), 0.011f)
            << o.kind << " at x " << x << ": feet on the ground";
        EXPECT_GE(x, level.start.x + 25.0f - 0.01f) << o.kind << ": the car gets going first";
        EXPECT_LE(x, level.finish.x - 10.0f + 0.01f) << o.kind;
        for (float lip : lips)
            EXPECT_GT(std::fabs(x - lip), 6.0f) << o.kind << " at x " << x << ", lip at " << lip;
    }
    EXPECT_GT(zombies, 5);
    EXPECT_FALSE(lips.empty()) << "the jumps were found";
}

TEST_P(PlacedHazardsTest, EverySettingIsReadByItsBuilder) {
    using game::Zombie;
    const std::map<std::string, Zombie::ZombieType> kinds = {{"smallZombie", Zombie::ZombieType::Small},
                                                             {"bigZombie", Zombie::ZombieType::Big},
                                                             {"runningZombie", Zombie::ZombieType::Large},
                                                             {"bossZombie", Zombie::ZombieType::Boss}};
    // The start animations each kind has a movement for.
    const std::map<Zombie::ZombieType, std::vector<std::string>> moves = {
        {Zombie::ZombieType::Small, {"", "Run", "walk", "idle"}},
        {Zombie::ZombieType::Big, {"run2", "walk", "idle"}},
        {Zombie::ZombieType::Large, {"run", "Stand"}},
        {Zombie::ZombieType::Boss, {""}}};
    for (const LevelFile::Object& o : level.objects) {
        std::string error;
        if (o.kind == "obstacleSpawner") {
            EXPECT_TRUE(game::SpawnerRecord::Read(o.settings, error)) << error;
            continue;
        }
        ASSERT_TRUE(kinds.count(o.kind)) << "nothing else is placed yet: " << o.kind;
        const auto record = game::ZombieRecord::Read(kinds.at(o.kind), o.settings, error);
        ASSERT_TRUE(record) << o.kind << ": " << error;
        const auto& allowed = moves.at(record->kind);
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), record->animation), allowed.end())
            << o.kind << " \"" << record->animation << "\" has no movement";
    }
}

TEST_P(PlacedHazardsTest, ObstacleGroupsLieOnFlatGroundAndFitThePools) {
    const auto& crateKinds = game::LevelData::Shipped(level.level).obstacleSprites.levelCrateIds;
    int groups = 0;
    for (const LevelFile::Object& o : level.objects) {
        if (o.kind != "obstacleSpawner") continue;
        ++groups;
        std::string error;
        const auto group = game::SpawnerRecord::Read(o.settings, error);
        ASSERT_TRUE(group) << error;
        std::map<int, int> planks;
        int crates = 0;
        for (const auto& p : group->placeholders) {
            const float x = o.position.x + p.x;
            EXPECT_LE(std::atan(std::fabs(ground.SlopeAt(x))) * kRadToDeg, 8.0f + 0.01f)
                << "group at " << o.position.x;
            for (float lip : lips) EXPECT_GT(std::fabs(x - lip), 6.0f) << "group at " << o.position.x;
            EXPECT_GE(x, level.start.x + 40.0f - 0.01f);
            EXPECT_LE(x, level.finish.x - 20.0f + 0.01f);
            if (p.obstacle == game::GameDataManager::Obstacle::Crate) ++crates;
            if (p.obstacle == game::GameDataManager::Obstacle::WoodPlank) {
                EXPECT_LE(p.plank, 3);
                ++planks[p.plank];
            }
        }
        // Even if every crate of the group draws the same look, its pool is not emptied.
        EXPECT_LE(crates, game::LevelPrefabs::PoolSize());
        for (const auto& [size, n] : planks) EXPECT_LE(n, game::LevelPrefabs::PoolSize()) << "plank " << size;
        EXPECT_FALSE(crateKinds.empty());
    }
    EXPECT_GE(groups, 2) << "a few groups per section";
}

INSTANTIATE_TEST_SUITE_P(Levels, PlacedHazardsTest, ::testing::ValuesIn(game::LevelScene::SceneNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(HazardPlacementTest, KindsArriveLevelByLevelAndCrowdsGrow) {
    float previousDensity = 0.0f;
    for (int l = 1; l <= 8; ++l) {
        for (int s = 1; s <= 3; ++s) {
            const LevelFile& f = Level(LevelFile::SceneName(l, s));
            SCOPED_TRACE(f.name);
            // The first section of all is small zombies only.
            EXPECT_EQ(Count(f, "bigZombie", "walk") > 0, l >= 2 || s >= 2);
            EXPECT_EQ(Count(f, "runningZombie") > 0, l >= 2);
            EXPECT_EQ(Count(f, "bigZombie", "run2") > 0, l >= 3);
            EXPECT_EQ(Count(f, "bossZombie"), l >= 4 && s == 3 ? 1 : 0);
            int planks = 0;
            for (const LevelFile::Object& o : f.objects) {
                if (o.kind == "bossZombie") {
                    EXPECT_GE(o.position.x, f.start.x + 220.0f - 0.01f) << "late in the run";
                }
                if (o.kind == "obstacleSpawner")
                    planks += o.settings.dump().find("plank") != std::string::npos;
            }
            EXPECT_EQ(planks > 0, l >= 2);
        }
        const LevelFile& first = Level(LevelFile::SceneName(l, 1));
        const float density = static_cast<float>(Count(first, "smallZombie")) / first.sectionLength;
        EXPECT_GT(density, previousDensity) << "level " << l << ": more small zombies per metre";
        previousDensity = density;
    }
}

TEST(HazardPlacementTest, TutorialHasSmallZombiesAndTwoPairsOfCrates) {
    const LevelFile& t = Level("lvl_tutorial");
    int small = 0, pairs = 0;
    std::vector<float> xs;
    for (const LevelFile::Object& o : t.objects) {
        if (o.kind == "smallZombie") {
            ++small;
            xs.push_back(o.position.x);
            continue;
        }
        ASSERT_EQ(o.kind, "obstacleSpawner") << "nothing bigger in the tutorial";
        std::string error;
        const auto group = game::SpawnerRecord::Read(o.settings, error);
        ASSERT_TRUE(group) << error;
        ASSERT_EQ(group->placeholders.size(), 2u);
        for (const auto& p : group->placeholders)
            EXPECT_EQ(p.obstacle, game::GameDataManager::Obstacle::Crate);
        ++pairs;
    }
    EXPECT_EQ(pairs, 2);
    EXPECT_GE(small, 4);
    const std::vector<float> lips = Lips(t.GroundLine(), Settings("tutorial.json").jump.kickerSlope);
    for (size_t i = 1; i < xs.size(); ++i) {
        EXPECT_GE(xs[i] - xs[i - 1], 28.0f - 0.01f);
        // A longer gap is one where the jump moved the next zombie on past its landing.
        const bool overJump =
            std::any_of(lips.begin(), lips.end(), [&](float lip) { return lip > xs[i - 1] && lip < xs[i]; });
        if (!overJump) {
            EXPECT_LE(xs[i] - xs[i - 1], 40.0f + 0.01f) << "after x " << xs[i - 1];
        }
    }
}

// The generator's rule, with a probe placed every metre of a level with jumps: none lands on a ramp or a
// landing or within 3 m of them, and a wide one with a slope limit finds flat ground under its whole width.
TEST(HazardPlacementTest, GeneratorMovesObjectsOffJumpsAndSteepGround) {
    game::LevelgenConfig config = Settings("level6.json");
    config.objects.clear();
    game::LevelgenConfig::ObjectRule probe;
    probe.kind = "probe";
    probe.spacing = {1.0f, 1.0f};
    probe.fromStart = 0.0f;
    probe.beforeFinish = 0.0f;
    probe.width = 4.0f;
    probe.maxSlope = 5.0f;
    config.objects.push_back(probe);
    const LevelFile f = game::LevelGenerator::Generate(config, 3, 680.0f);
    const game::TerrainProfile ground(f.GroundLine());
    const std::vector<float> lips = Lips(f.GroundLine(), config.jump.kickerSlope);
    ASSERT_GE(lips.size(), 2u) << "the section has its jumps";
    ASSERT_GT(f.objects.size(), 100u) << "most of the road is flat enough";
    for (const LevelFile::Object& o : f.objects) {
        for (float at = o.position.x; at <= o.position.x + probe.width; at += 0.5f) {
            ASSERT_LE(std::atan(std::fabs(ground.SlopeAt(at))) * kRadToDeg, probe.maxSlope + 0.01f)
                << "probe at " << o.position.x << ", ground at " << at;
        }
        for (float lip : lips) {
            // A ramp climbs at least 2 m before its lip; the landing falls for at least as long after it.
            EXPECT_FALSE(o.position.x + probe.width > lip - 5.0f && o.position.x < lip + 5.0f)
                << "probe at " << o.position.x << " by the lip at " << lip;
        }
    }
}

}  // namespace
