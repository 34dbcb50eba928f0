// Every committed level file: it reads, its section has the economy record's length, its chain edges
// are long enough for Box2D, its markers lie on the ground, it stays near the origin, and its ground
// is drivable: no spike, climbs within what the level allows, steepness growing with the level, jumps
// where the settings ask for them.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "engine/content/ContentPath.h"
#include "engine/render/SpriteLibrary.h"
#include "levelgen/LevelgenConfig.h"
#include "run/LevelData.h"
#include "run/LevelFile.h"
#include "run/TerrainProfile.h"
#include "scenes/LevelScene.h"
#include "state/GameData.h"
#include "support/EngineTest.h"

namespace {

using engine::Vec2;
using game::LevelFile;

// Runs one set of checks over each scene name that LevelScene::SceneNames() gives. Level() reads a
// scene's file once and hands the cached copy to each test; the fixture then picks the generator
// settings by the level's number and the section within them. Most checks walk GroundLine(), the
// chunks joined into one line of points, edge by edge with Angle(), or ask a TerrainProfile built
// from it for a height or slope at some x. The tests outside the fixture compare levels with each
// other, so they call Level() by name themselves.
constexpr float kRadToDeg = 57.29578f;

// Signed steepness of the edge from a to b in degrees, positive when climbing to the right: (0, 0)
// to (10, 5) gives about 26.6.
float Angle(Vec2 a, Vec2 b) { return std::atan2(b.y - a.y, b.x - a.x) * kRadToDeg; }

// Level 0 is the tutorial. A failed read records a test failure and returns default settings,
// because an ASSERT cannot be used in a function that returns a value.
game::LevelgenConfig Settings(int level) {
    std::string error;
    const std::string file =
        level == 0 ? "levelgen/tutorial.json" : "levelgen/level" + std::to_string(level) + ".json";
    auto c = game::LevelgenConfig::ReadFile(engine::ContentPath::Resolve(file), error);
    EXPECT_TRUE(c) << error;
    return c ? *c : game::LevelgenConfig{};
}

// The file of one scene, read once for all tests.
const LevelFile& Level(const std::string& name) {
    // Fixtures keep references into this map, which stay valid because std::map does not move its
    // elements when others are inserted.
    static std::map<std::string, LevelFile> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        auto level = LevelFile::Load(LevelFile::FileFor(name));
        EXPECT_TRUE(level) << name;
        // A file that fails to load is cached as an empty LevelFile, so its failure is recorded
        // once and later tests in the same run see an empty level.
        it = cache.emplace(name, level ? *level : LevelFile{}).first;
    }
    return it->second;
}

class ShippedLevelTest : public ::testing::TestWithParam<std::string> {
protected:
    // The order of these three members matters: settings are chosen by level.level, and section
    // refers into settings, so each must be initialised after the one before it.
    const LevelFile& level = Level(GetParam());
    const game::LevelgenConfig settings = Settings(level.level);
    // Sections count from 1 in the level file and from 0 in the settings, so section 3 reads index
    // 2. The tutorial uses the first entry. at() throws when the settings hold too few sections.
    const game::LevelgenConfig::Section& section =
        settings.sections.at(static_cast<size_t>(level.level == 0 ? 0 : level.section - 1));
};

TEST_P(ShippedLevelTest, SectionHasTheEconomyRecordsLengthExactly) {
    ASSERT_FALSE(level.chunks.empty());
    EXPECT_EQ(level.name, GetParam());
    const game::GameData& economy = game::GameData::Shipped();
    // The tutorial has no section distance of its own and is held to that of level 1, section 1.
    const float expected = level.level == 0 ? economy.GetSectionDistance(1, 1)
                                            : economy.GetSectionDistance(level.level, level.section);
    // Compared without a tolerance: a start and finish whose difference is off by even one
    // rounding step fail here.
    EXPECT_EQ(level.finish.x - level.start.x, expected);
    EXPECT_EQ(level.sectionLength, expected);
    EXPECT_EQ(level.record, game::LevelData::FileFor(level.level));
}

TEST_P(ShippedLevelTest, ChainsAreFitForBox2D) {
    int chunk = 0;
    for (const LevelFile::Chunk& c : level.chunks) {
        // Stops the test for this level, since front(), back() and the edge loop below need real
        // points.
        ASSERT_GE(c.points.size(), 2u);
        EXPECT_TRUE(c.layer == 9 || c.layer == 20 || c.layer == 22) << "chunk " << chunk;
        for (size_t i = 1; i < c.points.size(); ++i) {
            EXPECT_GT(Vec2::Distance(c.points[i - 1], c.points[i]), LevelFile::kLinearSlop)
                << "chunk " << chunk;
            // With x strictly rising there are no walls or overhangs, so each x has a single
            // ground height, which the profile's lookups by x depend on.
            EXPECT_GT(c.points[i].x, c.points[i - 1].x);
        }
        if (chunk > 0) {
            // Neighbouring chunks repeat the border point exactly; the smallest difference would
            // leave a gap or a step in the road.
            EXPECT_EQ(c.points.front(), level.chunks[static_cast<size_t>(chunk - 1)].points.back());
        }
        // A chunk may overrun its set length by up to 2 units: with a chunkLength of 40, a chunk
        // 42 wide still passes.
        EXPECT_LE(c.points.back().x - c.points.front().x, settings.chunkLength + 2.0f) << "chunk " << chunk;
        ++chunk;
    }
    for (Vec2 p : level.GroundLine()) {
        EXPECT_LT(std::fabs(p.x), 1000.0f) << "well within 2 km of the origin";
        EXPECT_LT(std::fabs(p.y), 200.0f);
    }
}

TEST_P(ShippedLevelTest, MarkersAndTriggersLieOnTheGround) {
    const game::TerrainProfile ground(level.GroundLine());
    EXPECT_NEAR(ground.HeightAt(level.start.x), level.start.y, 1e-3f);
    EXPECT_NEAR(ground.HeightAt(level.finish.x), level.finish.y, 1e-3f);
    EXPECT_LT(ground.DistanceTo(level.start), 1e-3f);
    EXPECT_LT(ground.DistanceTo(level.finish), 1e-3f);
    // The car waits on a flat and stops on one.
    EXPECT_NEAR(ground.SlopeAt(level.start.x - 0.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(ground.SlopeAt(level.start.x + 0.5f), 0.0f, 1e-4f);
    // Samples one unit before the end of the flat: with flatAfterFinish at 20, the height 19 units
    // past the finish must still be the finish's own.
    EXPECT_NEAR(ground.HeightAt(level.finish.x + settings.flatAfterFinish - 1.0f), level.finish.y, 1e-3f);
    // The finish line stands across the ground at the finish, from below it to far above.
    const LevelFile::Area& f = level.finishLine;
    EXPECT_FLOAT_EQ(f.center.x, level.finish.x);
    // Areas are stored as centre and full size, hence the halves. With the finish at height 0, a
    // centre at 30 and a height of 80 span -10 to 70 and pass both checks.
    EXPECT_LT(f.center.y - f.size.y / 2, level.finish.y - 5.0f);
    EXPECT_GT(f.center.y + f.size.y / 2, level.finish.y + 50.0f);
    for (const LevelFile::Area& a : level.putAwayAreas) {
        const Vec2 range = ground.HeightRange(a.center.x - a.size.x / 2, a.center.x + a.size.x / 2);
        // The area's top edge must be under the lowest ground across its whole width, not just
        // under the ground at its centre.
        const bool below = a.center.y + a.size.y / 2 < range.x;
        const bool beyond = a.center.x - a.size.x / 2 > ground.MaxX();
        EXPECT_TRUE(below || beyond) << "a put-away area never covers the road";
    }
}

TEST_P(ShippedLevelTest, GroundHasNoSpikesAndClimbsWithinTheLevelsLimits) {
    const std::vector<Vec2> line = level.GroundLine();
    // The steepest slope that any of the three settings permits, plus half a degree for rounding:
    // slopes of 12, 20 and 25 allow 25.5.
    const float allowed = std::max({section.maxSlope, section.steepSlope, settings.jump.kickerSlope}) + 0.5f;
    float steepestTurn = 0.0f, steepestClimb = 0.0f, over30 = 0.0f, playable = 0.0f;
    for (size_t i = 1; i < line.size(); ++i) {
        const float a = Angle(line[i - 1], line[i]);
        // A turn needs two edges, so it starts at the third point. It is taken before the skip
        // below, so the ground before the start and after the finish is checked for spikes too.
        if (i > 1) steepestTurn = std::max(steepestTurn, std::fabs(a - Angle(line[i - 2], line[i - 1])));
        // Climbs count only between start and finish; an edge that straddles either marker is left
        // out.
        if (line[i - 1].x < level.start.x || line[i].x > level.finish.x) continue;
        const float run = line[i].x - line[i - 1].x;
        playable += run;
        steepestClimb = std::max(steepestClimb, a);
        // Steep ground is weighed by its horizontal length rather than by its number of edges, so
        // finely divided slopes do not count for more.
        if (a > 30.0f) over30 += run;
        EXPECT_GT(a, -45.0f) << "no cliff at x " << line[i].x;
    }
    EXPECT_LE(steepestTurn, 30.0f) << "no spike: the ground turns gently between its points";
    EXPECT_LE(steepestClimb, allowed);
    EXPECT_LE(steepestClimb, 35.0f) << "every climb can be driven with turbo";
    // On 400 playable units, less than 8 may be steeper than 30°. With no playable edge the ratio
    // is 0/0, which is NaN and fails the check.
    EXPECT_LT(over30 / playable, 0.02f) << "climbs over 30° are a few short ones";
    if (level.level <= 3) {
        EXPECT_LE(steepestClimb, 30.0f) << "the early levels have none over 30°";
    }
}

TEST_P(ShippedLevelTest, JumpsHaveARampLipAndALandingSlope) {
    const std::vector<Vec2> line = level.GroundLine();
    int lips = 0;
    for (size_t i = 2; i < line.size(); ++i) {
        const float up = Angle(line[i - 2], line[i - 1]), next = Angle(line[i - 1], line[i]);
        // A lip is a point where a steep rise gives way to level or falling ground. With a
        // kickerSlope of 18, an edge of at least 12° followed by one of at most 2° counts.
        if (up < settings.jump.kickerSlope - 6.0f || next > 2.0f) continue;
        ++lips;
        // Beyond the lip the ground falls away into a landing slope and runs out flat again.
        const game::TerrainProfile ground(line);
        const float lipX = line[i - 1].x;
        EXPECT_LT(ground.HeightAt(lipX + 8.0f), line[i - 1].y) << "landing below the lip at x " << lipX;
        EXPECT_LT(ground.SlopeAt(lipX + 4.0f), 0.0f) << "a landing slope after the lip at x " << lipX;
    }
    // At least, not exactly: a natural crest as sharp as a ramp is counted as a lip too, and must
    // then pass the same landing checks.
    EXPECT_GE(lips, section.jumps);
}

TEST_P(ShippedLevelTest, SceneryIsTheLevelsOwnAndStandsOnTheGround) {
    const game::TerrainProfile ground(level.GroundLine());
    ASSERT_GT(level.scenery.size(), 20u) << "the level is dressed";
    const std::string own =
        "backgrounds/level" + std::to_string(level.level == 0 ? 1 : level.level) + "_prop_";
    for (const LevelFile::Scenery& s : level.scenery) {
        // rfind from position 0 can match only at the start, so this is a prefix test. The
        // tutorial uses level 1's art.
        EXPECT_EQ(s.sprite.rfind(own, 0), 0u) << s.sprite;
        EXPECT_NEAR(s.position.y, ground.HeightAt(s.position.x), 0.5f) << s.sprite << " at " << s.position.x;
        EXPECT_LT(s.order, 0) << "behind the ground's edge";
    }
    // Works both ways: a level with snow enabled needs an emitter, and one without it must have
    // none.
    EXPECT_EQ(level.snowEmitters.empty(), !game::LevelData::Shipped(level.level).enableSnow);
}

// Takes the steepest playable edge over a level's three sections. Equal values pass, so 14, 17,
// 17, 20 is fine while 16 after 17 fails.
TEST(ShippedLevelsTest, SteepestClimbGrowsFromLevelToLevel) {
    float previous = 0.0f;
    for (int l = 1; l <= 8; ++l) {
        float steepest = 0.0f;
        for (int s = 1; s <= 3; ++s) {
            const LevelFile& level = Level(LevelFile::SceneName(l, s));
            const std::vector<Vec2> line = level.GroundLine();
            for (size_t i = 1; i < line.size(); ++i) {
                if (line[i - 1].x >= level.start.x && line[i].x <= level.finish.x) {
                    steepest = std::max(steepest, Angle(line[i - 1], line[i]));
                }
            }
        }
        EXPECT_GE(steepest, previous) << "level " << l;
        previous = steepest;
    }
}

TEST(ShippedLevelsTest, TutorialIsGentleWithAJumpBeforeTheTurboLessonAndTheFinish) {
    const LevelFile& t = Level("lvl_tutorial");
    // Guards the dereference on the next line.
    ASSERT_TRUE(t.turboTutorialTrigger);
    const float turboX = t.turboTutorialTrigger->center.x;
    EXPECT_GT(turboX, t.start.x + 50.0f);
    EXPECT_LT(turboX, t.finish.x - 20.0f);
    const std::vector<Vec2> line = t.GroundLine();
    float lipX = 0.0f, steepest = 0.0f;
    for (size_t i = 2; i < line.size(); ++i) {
        const float up = Angle(line[i - 2], line[i - 1]), next = Angle(line[i - 1], line[i]);
        // Zero means that no lip has been found yet, so the first one is kept and later ones are
        // ignored.
        if (up > 10.0f && next < 2.0f && lipX == 0.0f) lipX = line[i - 1].x;
        if (line[i].x <= t.finish.x) steepest = std::max(steepest, Angle(line[i - 1], line[i]));
    }
    EXPECT_NE(lipX, 0.0f) << "the tutorial has a jump";
    EXPECT_LT(lipX, turboX) << "the jump comes before the turbo lesson";
    EXPECT_LE(steepest, 18.0f);
    // The turbo lesson's trigger belongs to the tutorial alone.
    for (int l = 1; l <= 8; ++l) {
        for (int s = 1; s <= 3; ++s) EXPECT_FALSE(Level(LevelFile::SceneName(l, s)).turboTutorialTrigger);
    }
}

class ShippedLevelArtTest : public testing_support::EngineTest {};

TEST_F(ShippedLevelArtTest, EveryScenerySpriteExists) {
    // Copied into a set because every prop of every scene is looked up in it.
    const std::vector<std::string> names = engine::SpriteLibrary::Current().Names();
    const std::set<std::string> art(names.begin(), names.end());
    for (const std::string& name : game::LevelScene::SceneNames()) {
        for (const LevelFile::Scenery& s : Level(name).scenery)
            EXPECT_TRUE(art.contains(s.sprite)) << name << ": " << s.sprite;
    }
}

// The scene name becomes the test's suffix. GoogleTest accepts only letters, digits and
// underscores there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelTest, ::testing::ValuesIn(game::LevelScene::SceneNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
