// Where the level files put the zombies and obstacle groups: on the ground, clear of the start, the
// finish and the jumps, obstacle groups on flat ground with no more crates than a pool holds, kinds
// arriving level by level (big walkers after the very first section, running zombies from level 2, big
// runners from 3, a boss near the end of each level's last section from 4), crowds growing with the level,
// and settings every builder reads. The later hazards stand where their rules put them: flying zombies
// and barrels over jumps' landings, hanging zombies over flat ground, beams across gullies dug for them,
// geysers in the way of zombies, none of them in the very first section. And the generator's own rules: a
// spot on a jump or on ground too steep for the object moves it on; a gully is dug only for a beam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/content/ContentPath.h"
#include "hazards/HazardKinds.h"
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

// The x spans of the beams' gullies (a beam is one metre a segment, centred on its position).
std::vector<std::pair<float, float>> Gullies(const LevelFile& f) {
    std::vector<std::pair<float, float>> spans;
    for (const LevelFile::Object& o : f.objects) {
        if (o.kind != "brokenBeam") continue;
        const float half = o.settings.value("parts", 8) * 0.5f;
        spans.emplace_back(o.position.x - half, o.position.x + half);
    }
    return spans;
}

// The x of every ramp lip: a steep climb straight followed by level or falling ground (the far rim of a
// beam's gully climbs out like that too, and is no lip).
std::vector<float> Lips(const std::vector<Vec2>& line, float kickerSlope,
                        const std::vector<std::pair<float, float>>& gullies = {}) {
    std::vector<float> lips;
    for (size_t i = 2; i < line.size(); ++i) {
        if (Angle(line[i - 2], line[i - 1]) < kickerSlope - 6.0f || Angle(line[i - 1], line[i]) > 2.0f)
            continue;
        const float x = line[i - 1].x;
        const bool rim = std::any_of(gullies.begin(), gullies.end(), [x](const auto& g) {
            return x >= g.first - 1.0f && x <= g.second + 1.0f;
        });
        if (!rim) lips.push_back(x);
    }
    return lips;
}

bool IsZombie(const LevelFile::Object& o) {
    return o.kind == "smallZombie" || o.kind == "bigZombie" || o.kind == "runningZombie" ||
           o.kind == "bossZombie";
}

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
    const game::LevelgenConfig settings =
        Settings(level.level == 0 ? "tutorial.json" : "level" + std::to_string(level.level) + ".json");
    const std::vector<float> lips = Lips(level.GroundLine(), settings.jump.kickerSlope, Gullies(level));

    // The first rule of the level's settings that places `kind`.
    const game::LevelgenConfig::ObjectRule* RuleOf(const std::string& kind) const {
        for (const auto& r : settings.objects) {
            if (r.kind == kind) return &r;
        }
        return nullptr;
    }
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
        EXPECT_TRUE(game::HazardKinds::Check(o.kind, o.settings, error)) << o.kind << ": " << error;
        if (!kinds.count(o.kind)) continue;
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

// Each of the later hazards stands where its rule puts it.
TEST_P(PlacedHazardsTest, TheLaterHazardsStandWhereTheirRulesPutThem) {
    const std::vector<Vec2> line = level.GroundLine();
    std::vector<float> smallZombies;
    for (const LevelFile::Object& o : level.objects) {
        if (o.kind == "smallZombie") smallZombies.push_back(o.position.x);
    }
    for (const LevelFile::Object& o : level.objects) {
        const float x = o.position.x;
        SCOPED_TRACE(o.kind + " at x " + std::to_string(x));
        if (o.kind == "flyingZombie" || o.kind == "flyingBarrel") {
            const auto* rule = RuleOf(o.kind);
            ASSERT_NE(rule, nullptr);
            // Over a landing, the rule's height above its lip.
            const auto lip = std::find_if(lips.begin(), lips.end(), [&](float l) {
                return x - l >= rule->along.x - 0.01f && x - l <= rule->along.y + 0.01f;
            });
            ASSERT_NE(lip, lips.end()) << "over a jump's landing";
            EXPECT_NEAR(o.position.y, ground.HeightAt(*lip) + rule->height, 0.02f);
            EXPECT_GT(o.position.y - ground.HeightAt(x), rule->height) << "the landing falls away below it";
        } else if (o.kind == "hangingZombie") {
            const auto* rule = RuleOf(o.kind);
            ASSERT_NE(rule, nullptr);
            EXPECT_NEAR(o.position.y - ground.HeightAt(x), rule->height, 0.011f) << "its grip over the road";
            for (float at = x; at <= x + rule->width; at += 0.5f)
                EXPECT_LE(std::atan(std::fabs(ground.SlopeAt(at))) * kRadToDeg, rule->maxSlope + 0.01f);
        } else if (o.kind == "brokenBeam") {
            const auto* rule = RuleOf(o.kind);
            ASSERT_NE(rule, nullptr);
            const float half = o.settings.value("parts", 8) * 0.5f;
            // Its top lies level with the rims (its centre half its 0.36 m below them), the gully's middle
            // lies the rule's depth below that.
            const float rims = (ground.HeightAt(x - half) + ground.HeightAt(x + half)) * 0.5f;
            EXPECT_NEAR(o.position.y, rims - 0.18f, 0.03f);
            EXPECT_NEAR(ground.HeightAt(x), rims - rule->depth, 0.15f);
        } else if (o.kind == "geyser") {
            const auto* rule = RuleOf(o.kind);
            ASSERT_NE(rule, nullptr);
            EXPECT_NEAR(o.position.y, ground.HeightAt(x), 0.011f);
            const bool inTheWay = std::any_of(smallZombies.begin(), smallZombies.end(), [&](float z) {
                return z - x >= rule->along.x - 0.01f && z - x <= rule->along.y + 0.01f;
            });
            EXPECT_TRUE(inTheWay) << "a small zombie walks into it";
        } else {
            continue;
        }
        EXPECT_NE(level.name, "lvl_1_1") << "the very first section has none";
        EXPECT_GE(x, level.start.x + 25.0f);
        EXPECT_LE(x, level.finish.x - 10.0f);
    }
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

// A gully rule digs its gully into flat ground and lays its object across; nothing else is moved by it,
// and other objects keep out of the gully.
TEST(HazardPlacementTest, AGullyIsDugForEachBeamAndOthersKeepOutOfIt) {
    game::LevelgenConfig config = Settings("level6.json");
    config.objects.clear();
    game::LevelgenConfig::ObjectRule beam;
    beam.kind = "brokenBeam";
    beam.place = game::LevelgenConfig::Place::Gully;
    beam.spacing = {120.0f, 120.0f};
    beam.fromStart = 60.0f;
    beam.beforeFinish = 40.0f;
    beam.width = 8.0f;
    beam.depth = 1.5f;
    beam.maxSlope = 3.0f;
    beam.settings = {{"parts", 8}};
    game::LevelgenConfig::ObjectRule probe;
    probe.kind = "probe";
    probe.spacing = {1.0f, 1.0f};
    probe.fromStart = 0.0f;
    probe.beforeFinish = 0.0f;
    config.objects = {beam, probe};
    const LevelFile dug = game::LevelGenerator::Generate(config, 1, 1070.0f);
    config.objects = {probe};
    const LevelFile plain = game::LevelGenerator::Generate(config, 1, 1070.0f);

    const auto gullies = Gullies(dug);
    ASSERT_GE(gullies.size(), 3u);
    const std::vector<Vec2> a = dug.GroundLine(), b = plain.GroundLine();
    ASSERT_EQ(a.size(), b.size()) << "the same ground points";
    for (size_t i = 0; i < a.size(); ++i) {
        const bool inGully = std::any_of(gullies.begin(), gullies.end(), [&](const auto& g) {
            return a[i].x > g.first && a[i].x < g.second;
        });
        EXPECT_EQ(a[i].x, b[i].x);
        if (inGully) {
            EXPECT_LT(a[i].y, b[i].y + 0.001f);
        } else {
            EXPECT_EQ(a[i].y, b[i].y) << "untouched at x " << a[i].x;
        }
    }
    for (const LevelFile::Object& o : dug.objects) {
        if (o.kind != "probe") continue;
        for (const auto& g : gullies)
            EXPECT_FALSE(o.position.x > g.first - 3.0f && o.position.x < g.second + 3.0f)
                << "probe at " << o.position.x;
    }
}

}  // namespace
