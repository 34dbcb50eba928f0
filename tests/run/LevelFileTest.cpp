// Level files: a good file reads field by field and writes back to the same bytes; a bad one is
// refused with an error naming the file and the field.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "run/LevelFile.h"

namespace {

using game::LevelFile;
using Json = nlohmann::json;

// A small but complete section: 20 m long, two chunks on two layers.
const char* kGood = R"({
  "format": 1, "name": "lvl_2_3", "level": 2, "section": 3, "record": "records/levels/level2.json",
  "sectionLength": 20, "start": [-10, 0], "finish": [10, 1],
  "camera": {"orthographicSize": 5.4, "offset": [5, 1.5], "smoothSpeed": 0.12, "zoomSpeed": 1,
             "leftWall": {"offset": [-13.6, 0], "size": [1, 160]},
             "collector": {"center": [-10, 0], "size": [21, 160]},
             "parallaxSpeed": 0.9, "firstPictureDiffers": true},
  "terrain": {"fillDepth": 25, "chunks": [
      {"layer": 9, "points": [[-30, 0], [-10, 0], [0, 0.5]]},
      {"layer": 20, "points": [[0, 0.5], [10, 1], [30, 1]]}]},
  "finishLine": {"center": [10, 41], "size": [2, 100]},
  "putAwayAreas": [{"center": [0, -30], "size": [100, 10]}],
  "turboTutorialTrigger": {"center": [0, 40], "size": [2, 100]},
  "snowEmitters": [{"offset": [0, 1], "width": 26, "rate": 90}],
  "scenery": [{"sprite": "backgrounds/level2_prop_pine", "position": [-5, -0.1], "scale": 1.1, "flipX": true,
               "order": -12}],
  "objects": [{"kind": "zombie", "position": [5, 0.75], "settings": {"type": 1, "awake": false}}]
})";

TEST(LevelFileTest, ReadsEveryPartOfAGoodFile) {
    std::string error;
    auto level = LevelFile::Parse(kGood, "levels/lvl_2_3.json", error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->name, "lvl_2_3");
    EXPECT_EQ(level->level, 2);
    EXPECT_EQ(level->section, 3);
    EXPECT_FLOAT_EQ(level->sectionLength, 20.0f);
    EXPECT_EQ(level->start, engine::Vec2(-10, 0));
    ASSERT_EQ(level->chunks.size(), 2u);
    EXPECT_EQ(level->chunks[1].layer, 20);
    // Two chunks of three points each; the join at (0, 0.5) stands in both but counts once, so 3 +
    // 3 − 1 = 5.
    EXPECT_EQ(level->GroundLine().size(), 5u) << "chunks share their join";
    EXPECT_FLOAT_EQ(level->camera.leftWallOffset.x, -13.6f);
    EXPECT_FLOAT_EQ(level->camera.collector.size.x, 21.0f);
    ASSERT_TRUE(level->turboTutorialTrigger);
    EXPECT_EQ(level->snowEmitters.size(), 1u);
    ASSERT_EQ(level->scenery.size(), 1u);
    EXPECT_TRUE(level->scenery[0].flipX);
    EXPECT_EQ(level->scenery[0].order, -12);
    ASSERT_EQ(level->objects.size(), 1u);
    EXPECT_EQ(level->objects[0].kind, "zombie");
    EXPECT_EQ(level->objects[0].settings.at("type"), 1);
}

TEST(LevelFileTest, WritingAndReadingAgainGivesTheSameBytes) {
    std::string error;
    auto level = LevelFile::Parse(kGood, "a", error);
    ASSERT_TRUE(level) << error;
    // The first written text is the yardstick, not kGood, whose spacing and layout are free.
    // Reading it back under another file name and writing it again must change nothing, so a
    // number that comes back altered, or a field that is written but not read, shows up in the
    // comparison.
    const std::string text = level->ToJson();
    auto again = LevelFile::Parse(text, "b", error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->ToJson(), text);
    // 10 − (−10) is exactly 20 in floating point, so the two can be compared without a tolerance.
    EXPECT_EQ(again->finish.x - again->start.x, again->sectionLength);
}

TEST(LevelFileTest, SceneNamesAndFiles) {
    // Level 0 section 0 has a name of its own in place of lvl_0_0; the other name here is built
    // from both numbers.
    EXPECT_EQ(LevelFile::SceneName(0, 0), "lvl_tutorial");
    EXPECT_EQ(LevelFile::SceneName(8, 3), "lvl_8_3");
    EXPECT_EQ(LevelFile::FileFor("lvl_3_2"), "levels/lvl_3_2.json");
}

// One way to spoil kGood. change edits the parsed JSON in place; name ends up in the test's name
// in gtest, so it has to be unique and free of spaces and dashes.
struct BadCase {
    const char* name;
    std::function<void(Json&)> change;
    const char* error;  // the whole message after "levels/x.json: "
};

class LevelFileErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(LevelFileErrorTest, NamesTheFileAndTheField) {
    // Each case starts from its own copy of kGood and goes back through text, as a file would. The
    // full message is compared, which fixes the field path, the numbers and the wording, and also
    // which fault is reported when a change causes several.
    Json j = Json::parse(kGood);
    GetParam().change(j);
    std::string error;
    EXPECT_FALSE(LevelFile::Parse(j.dump(), "levels/x.json", error));
    EXPECT_EQ(error, std::string("levels/x.json: ") + GetParam().error);
}

// Some changes break more than one rule, so the expected message also settles which one is named.
// TutorialWithSection makes level 0 with section 3, which no longer fits the name lvl_2_3 either,
// yet the section must be reported. LengthOff gives 10.5 − (−10) = 20.5 against a sectionLength of
// 20. ChunksDoNotJoin lowers the second chunk's first point to 0.4 while the first chunk ends at
// 0.5.
INSTANTIATE_TEST_SUITE_P(
    Fields, LevelFileErrorTest,
    ::testing::Values(
        BadCase{"MissingFinish", [](Json& j) { j.erase("finish"); }, "finish: missing"},
        BadCase{"UnknownField", [](Json& j) { j["colour"] = 1; }, "colour: unknown field"},
        BadCase{"OtherFormat", [](Json& j) { j["format"] = 2; }, "format: 2 is not the known format 1"},
        BadCase{"NameAndNumbersDisagree", [](Json& j) { j["name"] = "lvl_2_2"; },
                "name: \"lvl_2_2\" does not match level 2 section 3"},
        BadCase{"TutorialWithSection", [](Json& j) { j["level"] = 0; },
                "section: the tutorial has level and section 0, others 1–8 and 1–3"},
        BadCase{"LengthOff", [](Json& j) { j["finish"][0] = 10.5; },
                "finish: finish x − start x is 20.5, the section is 20 m"},
        BadCase{"NoChunks", [](Json& j) { j["terrain"]["chunks"] = Json::array(); },
                "terrain.chunks: a level needs at least one chunk of ground"},
        BadCase{"NotGround", [](Json& j) { j["terrain"]["chunks"][1]["layer"] = 8; },
                "terrain.chunks[1].layer: 8 is not a ground layer (9, 11, 20, 22)"},
        BadCase{"PointNotAPair", [](Json& j) { j["terrain"]["chunks"][0]["points"][1] = Json::array({1}); },
                "terrain.chunks[0].points[1]: expected [x, y]"},
        BadCase{"RunsBack", [](Json& j) { j["terrain"]["chunks"][0]["points"][1][0] = -40; },
                "terrain.chunks[0].points[1]: x -40 does not run on from -30"},
        BadCase{
            "EdgeShorterThanSlop",
            [](Json& j) {
                // The previous point is (-30, 0). Floats of this size lie about 0.0000019 apart,
                // so -29.997 is rounded and the distance comes out as 0.0030002594 rather than
                // 0.003, which the message shows. It is under the 0.005 limit, so the edge is
                // refused.
                j["terrain"]["chunks"][0]["points"][1] = Json::array({-29.997, 0});
            },
            "terrain.chunks[0].points[1]: 0.0030002594 m from the previous point (more than 0.005 needed)"},
        BadCase{"ChunksDoNotJoin", [](Json& j) { j["terrain"]["chunks"][1]["points"][0][1] = 0.4; },
                "terrain.chunks[1].points[0]: must be the last point of the previous chunk"},
        BadCase{"StartOffTheGround",
                [](Json& j) {
                    // The ground line begins at x -30, so -31 is just off its end. The finish
                    // moves too, to keep -11 − (-31) = 20; otherwise the section length would be
                    // wrong as well and the case would no longer test the start alone.
                    j["start"][0] = -31;
                    j["finish"][0] = -11;
                },
                "start: must lie over the ground line"},
        BadCase{"FarFromTheOrigin", [](Json& j) { j["terrain"]["chunks"][1]["points"][2][0] = 2500; },
                "terrain.chunks[1].points[2][0]: 2500 is out of range (-2000 to 2000)"},
        BadCase{"FlatArea", [](Json& j) { j["putAwayAreas"][0]["size"][1] = 0; },
                "putAwayAreas[0].size: width and height must be above 0"},
        BadCase{"WallOffsetMissing", [](Json& j) { j["camera"]["leftWall"].erase("offset"); },
                "camera.leftWall.offset: missing"},
        BadCase{"EmptyKind", [](Json& j) { j["objects"][0]["kind"] = ""; },
                "objects[0].kind: must not be empty"},
        BadCase{"SettingsNotAnObject", [](Json& j) { j["objects"][0]["settings"] = 3; },
                "objects[0].settings: expected a JSON object"},
        BadCase{"SceneryWithoutSprite", [](Json& j) { j["scenery"][0].erase("sprite"); },
                "scenery[0].sprite: missing"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(LevelFileTest, TextThatIsNotJsonIsNamedToo) {
    std::string error;
    EXPECT_FALSE(LevelFile::Parse("{\"format\": ", "levels/broken.json", error));
    // rfind with position 0 matches at the very start or not at all, so this is a test for the
    // prefix. What follows it is left open; (file) stands where other messages name a field.
    EXPECT_EQ(error.rfind("levels/broken.json: (file): not valid JSON", 0), 0u) << error;
}

}  // namespace
