// The content checker passes the shipped content and names file and field on a broken copy.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "app/ContentChecker.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary so that the bytes come back unchanged. A file that cannot be opened gives an
// empty string, not an error; Break then stops at its assertion and Edit at the JSON parser's
// exception.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces the whole file; the stream's destructor flushes and closes it, so the checker sees the
// new text as soon as this returns.
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// Looks for a part of a line, so an expectation may stop at the file and field and leave the rest
// of the wording open.
bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& l : lines) {
        if (l.find(part) != std::string::npos) return true;
    }
    return false;
}

// Gives each test its own fresh copy of the shipped content to damage, so the source tree is never
// written to.
class ContentCheckerTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run side by side out of each other's folder.
    // Leftovers under the same name go first, because copying onto existing files would fail.
    void SetUp() override {
        copy = fs::temp_directory_path() / ("dfr-content-" + std::to_string(::getpid()));
        fs::remove_all(copy);
        fs::copy(DFR_SOURCE_CONTENT_DIR, copy, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(copy); }
    // Replaces the first match of a pattern in a content file.
    void Break(const std::string& relative, const std::string& pattern, const std::string& replacement) {
        fs::path p = copy / relative;
        std::string text = ReadFile(p);
        // The pattern is an ECMAScript regular expression, and a $ in the replacement would be
        // read as a group reference.
        std::string broken = std::regex_replace(text, std::regex(pattern), replacement,
                                                std::regex_constants::format_first_only);
        // Guards against a pattern that no longer fits the content, which would leave the copy
        // sound. A failed ASSERT leaves this helper but not the calling test, which goes on and
        // marks itself failed.
        ASSERT_NE(text, broken) << "pattern " << pattern << " not found in " << relative;
        WriteFile(p, broken);
    }
    // Rewrites a content file through a JSON edit.
    void Edit(const std::string& relative, const std::function<void(nlohmann::json&)>& edit) {
        // Suits faults that depend on values already in the file, such as a point moved by some
        // metres. The file is written anew with its own spacing and key order, so a later Break on
        // it must not rely on the shipped layout.
        fs::path p = copy / relative;
        nlohmann::json j = nlohmann::json::parse(ReadFile(p));
        edit(j);
        WriteFile(p, j.dump(2));
    }
    fs::path copy;
};

// Checks the source folder itself, not the copy, and turns each problem into a failure of its own,
// so one run lists them together.
TEST_F(ContentCheckerTest, ShippedContentIsSound) {
    auto problems = game::ContentChecker::Check(DFR_SOURCE_CONTENT_DIR);
    for (const auto& p : problems) ADD_FAILURE() << p;
}

TEST_F(ContentCheckerTest, BrokenCopiesNameFileAndField) {
    struct Case {
        const char* file;
        const char* pattern;
        const char* replacement;
        const char* expected;
    };
    // Each row does one kind of damage: a mistyped value, a renamed text key, an emptied
    // translation, a misspelt field, broken JSON syntax and an unknown field.
    const Case cases[] = {
        {"records/game_data.json", R"("carCount"\s*:\s*8)", R"("carCount": "eight")",
         "records/game_data.json"},
        {"localized_texts/text.xml", R"(<string id="PAUSE">)", R"(<string id="PAUSED">)",
         "key PAUSE is missing"},
        {"localized_texts/text.xml", R"(<ru>[^<]*</ru>)", "<ru></ru>", "no \"ru\" text"},
        {"art/coin.json", R"("size")", R"("sise")", "art/coin.json"},
        {"audio/click.json", R"(\{)", "[", "audio/click.json"},
        {"config/physics.json", R"(\{)", "{\"bogus\": 1,", "config/physics.json"},
    };
    for (const Case& c : cases) {
        // Restores the sound copy by hand, so that one case's damage cannot answer for the next.
        // The fixture's own SetUp and TearDown run around the test as well, which does no harm:
        // remove_all accepts a folder that is already gone.
        SetUp();
        Break(c.file, c.pattern, c.replacement);
        auto problems = game::ContentChecker::Check(copy.string());
        EXPECT_TRUE(AnyContains(problems, c.expected))
            << c.file << ": expected a problem naming " << c.expected;
        TearDown();
    }
}

// One broken copy with a fault in each of many files, checked once (a check reads every art file, which
// is most of its time); each fault must come back naming its own file and field.
TEST_F(ContentCheckerTest, RecordsAndLevelsNameFileAndField) {
    std::vector<std::string> expected;
    // Notes the message beside the damage that causes it; the comparison waits until the single
    // check at the end.
    auto expect = [&](std::string part) { expected.push_back(std::move(part)); };

    // Cars: a sprite that does not exist, a gone sprite, the wrong id, a mistyped value.
    Break("records/cars/car3.json", R"("bodyArt"\s*:\s*"[^"]*")", R"("bodyArt": "cars/car3_bodywork")");
    expect("records/cars/car3.json: template.bodyArt: no sprite \"cars/car3_bodywork\"");
    // Here the car's record stays as it was and the picture goes, so the fault must be reported
    // against the record that refers to it.
    fs::remove(copy / "art/cars/car1_wheel2.json");
    expect("records/cars/car1.json: template.wheelArt[2]: no sprite \"cars/car1_wheel2\"");
    Break("records/cars/car5.json", R"("carId"\s*:\s*5)", R"("carId": 4)");
    expect("records/cars/car5.json: carId");
    Break("records/cars/car6.json", R"("torqueForce"\s*:\s*[0-9.]+)", R"("torqueForce": "strong")");
    expect("records/cars/car6.json: torqueForce");
    // Level records: a skin the figure lacks, missing pictures.
    Break("records/levels/level3.json", R"("bossZombieSkins"\s*:\s*\[[^\]]*\])",
          R"("bossZombieSkins": [1, 7])");
    // The list is [1, 7]: entry 0 is acceptable, so the message has to carry index 1.
    expect(
        "records/levels/level3.json: bossZombieSkins[1]: skin 7 is not one of the 3 skins of "
        "figures/boss_zombie.json");
    Break("records/levels/level4.json", R"("backgrounds/level4_panel2")", R"("backgrounds/level4_panel9")");
    expect("records/levels/level4.json: backgroundSprites[0]");
    Break("records/levels/level5.json", R"("terrain/level5_edge")", R"("terrain/level5_rim")");
    expect("records/levels/level5.json: look.terrainEdge");
    // Level files: the economy's section length, markers off the ground, a too short chain edge, a missing
    // scenery picture, the wrong record, placed zombies, a file that is no section.
    Break("records/game_data.json", R"(\b520\b)", "530");
    // The level still measures 520 m from start to finish; the record's first 520 is what changed.
    // The mismatch is nevertheless reported under the level file, naming both numbers.
    expect(
        "levels/lvl_2_3.json: finish: finish x − start x is 520 m, records/game_data.json's "
        "sectionDistances has 530 m");
    // Lifts the start marker by 1 m, and the finish marker below is sunk by 0.3 m, so both
    // directions off the ground are covered.
    Edit("levels/lvl_3_1.json", [](nlohmann::json& j) { j["start"][1] = j["start"][1].get<float>() + 1.0f; });
    expect("levels/lvl_3_1.json: start: ");
    Edit("levels/lvl_3_2.json",
         [](nlohmann::json& j) { j["finish"][1] = j["finish"][1].get<float>() - 0.3f; });
    expect("levels/lvl_3_2.json: finish: ");
    Edit("levels/lvl_4_1.json", [](nlohmann::json& j) {
        auto& points = j["terrain"]["chunks"][0]["points"];
        // Copies point 1, shifts it by 0.004 m and inserts it at index 2. The edge from point 1 to
        // point 2 is then 4 mm long, and the fault is named at its second end.
        nlohmann::json close = points[1];
        close[0] = close[0].get<double>() + 0.004;
        points.insert(points.begin() + 2, close);
    });
    expect("levels/lvl_4_1.json: terrain.chunks[0].points[2]: ");
    Edit("levels/lvl_4_2.json", [](nlohmann::json& j) {
        // Without this, indexing an empty JSON array would quietly add an entry, and the test
        // would check scenery that the level never had.
        ASSERT_FALSE(j["scenery"].empty());
        j["scenery"][0]["sprite"] = "backgrounds/level4_prop_piano";
    });
    expect("levels/lvl_4_2.json: scenery[0].sprite: no sprite \"backgrounds/level4_prop_piano\"");
    Edit("levels/lvl_5_1.json", [](nlohmann::json& j) { j["record"] = "records/levels/level6.json"; });
    expect("levels/lvl_5_1.json: record");
    std::size_t bossAt = 0, smallAt = 0;
    Edit("levels/lvl_5_2.json", [&](nlohmann::json& j) {
        // Taken before push_back, the size is the index the new object will get: with 12 objects
        // present it lands at 12. The expectation thus holds however many objects the level ships
        // with.
        bossAt = j["objects"].size();
        // randomSkin is off so that the fixed skin number is the setting under test. The place is
        // counted from the level's start, 50 m ahead of it.
        j["objects"].push_back({{"kind", "bossZombie"},
                                {"position", {j["start"][0].get<double>() + 50.0, 2.0}},
                                {"settings", {{"randomSkin", false}, {"skin", 9}}}});
    });
    expect("levels/lvl_5_2.json: objects[" + std::to_string(bossAt) + "].settings.skin: skin 9");
    Edit("levels/lvl_5_3.json", [&](nlohmann::json& j) {
        smallAt = j["objects"].size();
        j["objects"].push_back({{"kind", "smallZombie"},
                                {"position", {j["start"][0].get<double>() + 50.0, 2.0}},
                                {"settings", {{"walkSpeed", "fast"}}}});
    });
    expect("levels/lvl_5_3.json: objects[" + std::to_string(smallAt) + "].settings: walkSpeed");
    std::size_t spawnerAt = 0;
    Edit("levels/lvl_6_1.json", [&](nlohmann::json& j) {
        spawnerAt = j["objects"].size();
        // The crate numbers are [1, 6], so the message must point at entry 1 and leave entry 0
        // alone.
        j["objects"].push_back({{"kind", "obstacleSpawner"},
                                {"position", {j["start"][0].get<double>() + 60.0, 1.0}},
                                {"settings", {{"generateByLevel", false}, {"createIdxs", {1, 6}}}}});
    });
    expect("levels/lvl_6_1.json: objects[" + std::to_string(spawnerAt) +
           "].settings.createIdxs[1]: crate look 6 is not one of the 4 crate kinds");
    // The later hazards: an unknown kind, a wrong setting of each new kind, a barrel type beyond the two, a
    // fixed skin the figure does not have.
    std::size_t at[7] = {};
    Edit("levels/lvl_7_1.json", [&](nlohmann::json& j) {
        const double x = j["start"][0].get<double>() + 70.0;
        // The order here is tied to the objectAt(0) to objectAt(6) expectations below. The unknown
        // kind gets an explicit empty object, because a default JSON value would be null and could
        // bring in a second fault.
        const std::pair<const char*, nlohmann::json> added[] = {
            {"flyingCow", nlohmann::json::object()},
            {"flyingZombie", {{"bobSeconds", -1}}},
            {"hangingZombie", {{"randomSkin", false}, {"skin", 10}}},
            {"flyingBarrel", {{"barrel", 2}}},
            {"brokenBeam", {{"parts", 13}}},
            {"geyser", {{"force", "strong"}}},
            {"obstacleSpawner", {{"placeholders", {{{"obstacle", "barrel"}, {"x", 0}, {"barrel", 2}}}}}},
        };
        // The 7 must match both the list above and the size of the index array; a new row needs
        // all three changed.
        for (std::size_t k = 0; k < 7; ++k) {
            at[k] = j["objects"].size();
            j["objects"].push_back(
                {{"kind", added[k].first}, {"position", {x, 2.0}}, {"settings", added[k].second}});
        }
    });
    // Reads the indices that the edit has just stored, so it may be called only after it.
    auto objectAt = [&](std::size_t k) {
        return "levels/lvl_7_1.json: objects[" + std::to_string(at[k]) + "]";
    };
    expect(objectAt(0) + ".kind: \"flyingCow\" is no kind of object the game builds");
    expect(objectAt(1) + ".settings: bobSeconds");
    // Skin 10 of 10, like barrel 2 of 2 below, is the first number past the end when counting from
    // 0, which catches a limit that is off by one.
    expect(objectAt(2) + ".settings.skin: skin 10 is not one of the 10 skins of figures/hanging_zombie.json");
    expect(objectAt(3) + ".settings: barrel");
    expect(objectAt(4) + ".settings: parts");
    expect(objectAt(5) + ".settings: force");
    expect(objectAt(6) + ".settings.placeholders[0].barrel: barrel type 2 is not one of the 2 barrel types");
    // The copied level is sound in itself; its new name is the fault.
    fs::copy_file(copy / "levels/lvl_8_3.json", copy / "levels/lvl_9_1.json");
    expect("levels/lvl_9_1.json: (file): not a section of the game");
    // Garage icons: a car short, an icon that does not exist.
    Edit("records/upgrade_sprites.json", [](nlohmann::json& j) {
        // Dropping the last entry leaves 7 for 8 cars and keeps the index of entry 0, which gets
        // the second fault.
        j["upgradeSprites"].erase(j["upgradeSprites"].size() - 1);
        j["upgradeSprites"][0]["wheelSprites"][2] = "ui/upgrade_tyre2";
    });
    expect("records/upgrade_sprites.json: upgradeSprites: 7 entries for 8 cars");
    expect("records/upgrade_sprites.json: upgradeSprites[0].wheelSprites[2]: no sprite \"ui/upgrade_tyre2\"");

    auto problems = game::ContentChecker::Check(copy.string());
    // Each expected message must appear, but additional problems do not fail the test, since one
    // fault may bring others with it.
    for (const std::string& e : expected)
        EXPECT_TRUE(AnyContains(problems, e)) << "expected a problem: " << e;
    // Prints what was found after a miss, so that a changed wording can be told from a fault that
    // went unnoticed.
    if (HasFailure()) {
        for (const auto& p : problems) std::printf("  found: %s\n", p.c_str());
    }
}

// A fault in the upgrade icon file's shape is the reader's message.
TEST_F(ContentCheckerTest, UpgradeIconFileReadThroughItsReader) {
    // Renaming the field makes the old one missing and the new one unknown; the expected message
    // is the one about the unknown name.
    Break("records/upgrade_sprites.json", R"("defaultSprites")", R"("fallbackSprites")");
    auto problems = game::ContentChecker::Check(copy.string());
    EXPECT_TRUE(AnyContains(problems, "records/upgrade_sprites.json: fallbackSprites: unknown field"));
}

// A file that is gone must come back as an ordinary problem line, not as an exception or a silent
// pass.
TEST_F(ContentCheckerTest, MissingFileIsAProblem) {
    fs::remove(copy / "config/ads.json");
    auto problems = game::ContentChecker::Check(copy.string());
    EXPECT_TRUE(AnyContains(problems, "config/ads.json: cannot be read"));
}

}  // namespace
