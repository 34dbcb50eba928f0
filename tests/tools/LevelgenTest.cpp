// The level generator: regenerating from the committed settings gives the committed level files byte
// for byte; the same settings always give the same level, another seed another one; settings that
// break a rule are refused naming the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/ContentPath.h"
#include "levelgen/LevelGenerator.h"
#include "levelgen/LevelgenConfig.h"
#include "run/LevelFile.h"
#include "state/GameData.h"

namespace {

namespace fs = std::filesystem;
using game::LevelgenConfig;
using game::LevelGenerator;

// Binary mode keeps line endings as they are, which a byte-for-byte comparison needs. A file that
// cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class LevelgenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder;
        // a leftover under the same id is cleared first.
        out = fs::temp_directory_path() / ("dfr_levelgen_" + std::to_string(::getpid()));
        fs::remove_all(out);
        fs::create_directories(out);
    }
    void TearDown() override { fs::remove_all(out); }

    // A settings file that does not load is recorded as a failure, and the test goes on with
    // default settings.
    LevelgenConfig Config(const std::string& name) {
        std::string error;
        auto c = LevelgenConfig::ReadFile(engine::ContentPath::Resolve("levelgen/" + name), error);
        EXPECT_TRUE(c) << error;
        return c ? *c : LevelgenConfig{};
    }

    fs::path out;
};

// Compares in both directions: each generated file must have an equal committed one, and the count
// of committed .json files shows that no others lie there.
TEST_F(LevelgenTest, RegeneratingGivesTheCommittedFilesByteForByte) {
    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(LevelGenerator::GenerateAll(engine::ContentPath::Resolve("levelgen"),
                                            game::GameData::Shipped(), out.string(), written, error))
        << error;
    EXPECT_EQ(written.size(), 25u);
    int compared = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(out)) {
        const fs::path committed = fs::path(engine::ContentPath::Resolve("levels")) / e.path().filename();
        // Checked before reading, as a missing file would otherwise look like an empty one.
        ASSERT_TRUE(fs::exists(committed)) << committed;
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole level files.
        EXPECT_TRUE(ReadFile(e.path()) == ReadFile(committed))
            << e.path().filename()
            << " differs from the committed file: run levelgen and commit content/levels";
        ++compared;
    }
    EXPECT_EQ(compared, 25);
    int committedFiles = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(engine::ContentPath::Resolve("levels"))) {
        // The comparison adds 1 for a .json file and 0 for anything else.
        committedFiles += e.path().extension() == ".json";
    }
    EXPECT_EQ(committedFiles, 25) << "no stale level file lies beside the generated ones";
}

TEST_F(LevelgenTest, SameSettingsSameLevelOtherSeedOtherLevel) {
    LevelgenConfig c = Config("level6.json");
    const std::string once = LevelGenerator::Generate(c, 2, 1120.0f).ToJson();
    // Comparing the JSON text covers everything that would be written to a level file.
    EXPECT_EQ(LevelGenerator::Generate(c, 2, 1120.0f).ToJson(), once);
    c.seed += 1;
    const game::LevelFile other = LevelGenerator::Generate(c, 2, 1120.0f);
    EXPECT_NE(other.ToJson(), once);
    EXPECT_EQ(other.finish.x - other.start.x, 1120.0f) << "any seed keeps the section's length";
    // And the generated text reads back as a valid level.
    std::string error;
    EXPECT_TRUE(game::LevelFile::Parse(once, "generated", error)) << error;
}

// Settings and length are equal, so the section number alone has to change the ground.
TEST_F(LevelgenTest, SectionsOfALevelDiffer) {
    const LevelgenConfig c = Config("level2.json");
    const game::LevelFile a = LevelGenerator::Generate(c, 1, 300.0f);
    const game::LevelFile b = LevelGenerator::Generate(c, 2, 300.0f);
    EXPECT_NE(a.GroundLine(), b.GroundLine());
}

TEST_F(LevelgenTest, ScriptLongerThanTheSectionIsRefused) {
    LevelgenConfig c = Config("tutorial.json");
    // The added step of 400 is longer than the whole section of 250, so the script runs over
    // whatever it held before.
    c.script.push_back({"flat", 400.0f, 0.0f});
    try {
        LevelGenerator::Generate(c, 0, 250.0f);
        // FAIL records the failure and returns; it does not throw, so the handler below cannot
        // swallow it.
        FAIL() << "a script past the finish was accepted";
    } catch (const std::runtime_error& e) {
        // rfind from position 0 is a starts-with test; the figures that follow in the message are
        // left open.
        EXPECT_EQ(std::string(e.what()).rfind("tutorial.json: the script runs ", 0), 0u) << e.what();
    }
}

TEST_F(LevelgenTest, ScriptStepSteeperThanTheLimitIsRefused) {
    LevelgenConfig c = Config("tutorial.json");
    // Replaces the whole script, so this step is the only possible cause. Its length of 10 fits
    // easily in 250, which rules out the refusal for length.
    c.script = {{"climb", 10.0f, 5.0f}};
    EXPECT_THROW(LevelGenerator::Generate(c, 0, 250.0f), std::runtime_error);
}

TEST_F(LevelgenTest, UnknownSectionIsRefused) {
    EXPECT_THROW(LevelGenerator::Generate(Config("level1.json"), 4, 250.0f), std::runtime_error);
    // The tutorial is generated as section 0 in the tests above, so 1 is already one too many.
    EXPECT_THROW(LevelGenerator::Generate(Config("tutorial.json"), 1, 250.0f), std::runtime_error);
}

// The text field holds "old=>new", error is the expected message without the file name in front,
// and name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct BadSettings {
    const char* name;
    const char* text;
    const char* error;
};

class LevelgenSettingsErrorTest : public ::testing::TestWithParam<BadSettings> {};

TEST_P(LevelgenSettingsErrorTest, NamesTheFileAndTheField) {
    // A good tutorial settings file, changed by replacing one piece of text.
    std::string text = ReadFile(engine::ContentPath::Resolve("levelgen/tutorial.json"));
    const std::string from = GetParam().text;
    const size_t at = text.find(from.substr(0, from.find("=>")));
    // If the settings file no longer contains the old text, the test stops here instead of parsing
    // unchanged, valid settings.
    ASSERT_NE(at, std::string::npos);
    // For the Misspelt case the arrow is at 6, so the first six characters, "seed" with its
    // quotes, give way to what starts at 8, "sed" with its quotes. Only the first occurrence in
    // the file is replaced.
    const std::string what = from.substr(0, from.find("=>")), with = from.substr(from.find("=>") + 2);
    text.replace(at, what.size(), with);
    std::string error;
    EXPECT_FALSE(LevelgenConfig::Parse(text, "tutorial.json", error));
    // The whole message is compared, so the expected indexes depend on the order of entries in
    // tutorial.json: the first hill has to be the script's second step to be reported as
    // script[1].
    EXPECT_EQ(error, std::string("tutorial.json: ") + GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, LevelgenSettingsErrorTest,
    ::testing::Values(BadSettings{"NotGround", "\"layer\": 9=>\"layer\": 8",
                                  "surfaces[0].layer: 8 is not a ground layer (9, 11, 20, 22)"},
                      BadSettings{"Misspelt", "\"seed\"=>\"sed\"", "sed: unknown field"},
                      BadSettings{"UnknownStep", "\"type\": \"hill\"=>\"type\": \"loop\"",
                                  "script[1].type: \"loop\" is not a step of a script"},
                      BadSettings{"SteepClimbsLessSteep", "\"steepSlope\": 14=>\"steepSlope\": 10",
                                  "sections[0].steepSlope: 10 is out of range (14 to 45)"}),
    [](const ::testing::TestParamInfo<BadSettings>& info) { return std::string(info.param.name); });

}  // namespace
