// The physics settings file: every field checked, errors naming file and field, and the game's own file.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsConfigReader.h"

namespace {

using engine::PhysicsConfigReader;

// Quotes the digits as a JSON string without checking them, so that the tests can also pass rows
// that are too short or hold a wrong digit.
std::string Row(const std::string& bits) { return "\"" + bits + "\""; }

// A valid file with every layer pair colliding except those given, and extra fields spliced in.
std::string File(const std::string& layers = R"({"0": "default", "8": "car", "9": "ground"})",
                 const std::string& extra = "", int rowCount = 32, const std::string& row8 = "") {
    std::string text = "{\"layers\": " + layers + ", \"matrix\": [";
    // A rowCount below 32 gives a matrix with missing rows. A non-empty row8 replaces row 8 alone,
    // while the other rows stay all ones.
    for (int i = 0; i < rowCount; ++i) {
        std::string bits(32, '1');
        if (i == 8 && !row8.empty()) bits = row8;
        text += (i ? ", " : "") + Row(bits);
    }
    // The extra text goes right after the matrix, so it has to bring its own leading comma, as in
    // , "gravity": [0].
    text += "]" + extra + "}";
    return text;
}

TEST(PhysicsConfigTest, ReadsLayersMatrixGravityAndIterations) {
    std::string bits(32, '1');
    // Row 8, column 8 is on the diagonal, so a single zero keeps the matrix symmetric and the file
    // valid.
    bits[8] = '0';
    std::string text =
        "{\"comment\": [\"why\"], \"gravity\": [0, -20], \"velocityIterations\": 10, "
        "\"positionIterations\": 4, \"timeOfImpact\": false, \"layers\": {\"0\": \"default\", \"8\": \"car\"}, \"matrix\": [";
    // Only row 8 gets the changed digits. A comma goes before every row except the first, as JSON
    // allows none after the last.
    for (int i = 0; i < 32; ++i) text += (i ? ", " : "") + Row(i == 8 ? bits : std::string(32, '1'));
    text += "]}";
    auto r = PhysicsConfigReader::Parse(text, "physics.json");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.settings.gravity.y, -20.0f);
    EXPECT_EQ(r.settings.velocityIterations, 10);
    EXPECT_EQ(r.settings.positionIterations, 4);
    EXPECT_FALSE(r.settings.timeOfImpact);
    EXPECT_EQ(r.settings.layers.Name(8), "car");
    EXPECT_EQ(r.settings.layers.IndexOf("car"), 8);
    // A layer without a name reads as an empty string and is not an error.
    EXPECT_EQ(r.settings.layers.Name(5), "");
    EXPECT_FALSE(r.settings.layers.Collides(8, 8));
    EXPECT_TRUE(r.settings.layers.Collides(8, 9));
}

TEST(PhysicsConfigTest, SpacesInRowsAreIgnored) {
    auto r = PhysicsConfigReader::Parse(
        File(R"({"0": "default"})", "", 32, "11111111 01111111 11111111 11111111"), "physics.json");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_FALSE(r.settings.layers.Collides(8, 8));
}

TEST(PhysicsConfigTest, ErrorsNameTheFileAndTheField) {
    std::string asymmetric(32, '1');
    asymmetric[9] = '0';  // 8×9 off but 9×8 on
    struct Case {
        const char* what;
        std::string text;
        std::string error;
    };
    // Each case built with File spoils one thing and leaves the rest valid, so the error can only
    // come from the field under test. The duplicate name is reported on layer 9 although the text
    // lists it first: the keys are taken in string order, where "22" comes before "9".
    const Case cases[] = {
        {"not JSON", "{", "physics.json: (file): not valid JSON"},
        {"not an object", "[1]", "physics.json: (file): expected a JSON object"},
        {"no layers", R"({"matrix": []})", "physics.json: layers: missing"},
        {"no matrix", R"({"layers": {}})", "physics.json: matrix: missing"},
        {"layer out of range", File(R"({"32": "far"})"),
         "physics.json: layers.32: the key must be a layer number"},
        {"layer not a number", File(R"({"car": "8"})"),
         "physics.json: layers.car: the key must be a layer number"},
        {"empty name", File(R"({"3": ""})"), "physics.json: layers.3: expected a non-empty name"},
        {"duplicate name", File(R"({"9": "ground", "22": "ground"})"),
         "physics.json: layers.9: name \"ground\" is already layer 22"},
        {"too few rows", File(R"({})", "", 31), "physics.json: matrix: expected a list of 32 rows"},
        {"short row", File(R"({})", "", 32, std::string(31, '1')),
         "physics.json: matrix[8]: expected 32 digits, found 31"},
        {"bad digit", File(R"({})", "", 32, std::string(31, '1') + "2"),
         "physics.json: matrix[8]: unexpected character '2'"},
        {"asymmetric", File(R"({})", "", 32, asymmetric),
         "physics.json: matrix[8][9]: is 0 but matrix[9][8] is 1; the matrix must be symmetric"},
        {"unknown field", File(R"({})", R"(, "matirx": 1)"), "physics.json: matirx: unknown field"},
        {"bad gravity", File(R"({})", R"(, "gravity": [0])"),
         "physics.json: gravity: expected [x, y] in m/s²"},
        {"iterations", File(R"({})", R"(, "velocityIterations": 0)"),
         "physics.json: velocityIterations: 0 is out of range (1 to 100)"},
        {"fractional iterations", File(R"({})", R"(, "positionIterations": 2.5)"),
         "physics.json: positionIterations: expected a whole number"},
        {"time of impact not a flag", File(R"({})", R"(, "timeOfImpact": 1)"),
         "physics.json: timeOfImpact: expected true or false"},
        {"bad comment", File(R"({})", R"(, "comment": 3)"),
         "physics.json: comment: expected a string or a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = PhysicsConfigReader::Parse(c.text, "physics.json");
        EXPECT_FALSE(r.ok());
        // Searching backwards from position 0 finds the text only at the very start, so this is a
        // prefix test: an error may go on with more detail.
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
        // The asymmetric case has this very pair switched off in its text, so a matrix taken over
        // half-read would show here.
        EXPECT_TRUE(r.settings.layers.Collides(8, 9)) << "a failed read leaves the defaults";
    }
}

TEST(PhysicsConfigTest, MissingFileFailsSoftWithTheDefaults) {
    // Made before the reads so that the error logged by LoadOrDefault is caught. ReadFile hands
    // its error back in the result, but LoadOrDefault returns only settings, so the log is where
    // its failure can be seen.
    engine::LogCapture log(engine::LogLevel::Error);
    auto r = PhysicsConfigReader::ReadFile("no-such-dir/physics.json");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error.rfind("physics.json: cannot be read", 0), 0u) << r.error;
    engine::PhysicsSettings s = PhysicsConfigReader::LoadOrDefault("no-such-dir/physics.json");
    EXPECT_TRUE(log.ContainsSubstring("physics.json: cannot be read"));
    // The defaults are ordinary gravity and a matrix in which even layer 8 meets itself, unlike
    // the game's own file.
    EXPECT_EQ(s.gravity.y, -9.81f);
    EXPECT_TRUE(s.layers.Collides(8, 8));
}

TEST(PhysicsConfigTest, TheGamesFileReadsAndSeparatesWhatTheGameNeeds) {
    // The directory is a string macro that must be defined for the build. This reads the game's
    // real settings, so a change to the layers there has to agree with the checks below.
    auto r = PhysicsConfigReader::ReadFile(std::string(DFR_SOURCE_CONTENT_DIR) + "/config/physics.json");
    ASSERT_TRUE(r.ok()) << r.error;
    // A reference into r, which lives to the end of the test.
    const engine::CollisionLayers& l = r.settings.layers;
    EXPECT_EQ(r.settings.gravity.y, -9.81f);
    for (int layer : {0, 8, 9, 11, 15, 17, 18, 19, 20, 21, 22, 24, 25, 26})
        EXPECT_FALSE(l.Name(layer).empty()) << layer;
    EXPECT_EQ(l.IndexOf("car"), 8);
    EXPECT_EQ(l.IndexOf("zombies"), 17);
    // Layer 11 is in this list and is also one of the three layers checked against it, so obstacle
    // pieces must collide with one another too.
    for (int ground : {9, 11, 20, 22}) {
        EXPECT_TRUE(l.Collides(8, ground)) << "the car drives on " << ground;
        EXPECT_TRUE(l.Collides(17, ground)) << "zombies stand on " << ground;
        EXPECT_TRUE(l.Collides(11, ground)) << "obstacle pieces land on " << ground;
    }
    EXPECT_TRUE(l.Collides(8, 17)) << "the car hits zombies";
    EXPECT_TRUE(l.Collides(8, 11)) << "and obstacles";
    EXPECT_TRUE(l.Collides(21, 11)) << "crushing parts break obstacles";
    EXPECT_TRUE(l.Collides(21, 17)) << "and throw zombies";
    EXPECT_TRUE(l.Collides(15, 11)) << "put-away takes obstacles back";
    EXPECT_TRUE(l.Collides(25, 17)) << "geysers fling zombies";
    EXPECT_TRUE(l.Collides(24, 0)) << "the spawner sensor finds spawners";
    EXPECT_TRUE(l.Collides(0, 26)) << "the collector sees collected objects";
    // From here on come pairs that must stay apart. One order per pair is enough, because the
    // reader refuses a matrix that is not symmetric.
    EXPECT_FALSE(l.Collides(8, 8)) << "the car's parts do not fight";
    EXPECT_FALSE(l.Collides(8, 15)) << "the car is never put away";
    EXPECT_FALSE(l.Collides(8, 21));
    EXPECT_FALSE(l.Collides(24, 9)) << "the spawner sensor touches no ground";
    EXPECT_FALSE(l.Collides(24, 17));
    EXPECT_EQ(l.IndexOf("corpses"), 18);
    for (int ground : {9, 20, 22}) EXPECT_TRUE(l.Collides(18, ground)) << "bones lie on " << ground;
    EXPECT_TRUE(l.Collides(18, 11)) << "and tumble over obstacles";
    EXPECT_TRUE(l.Collides(18, 15)) << "and meet put-away";
    // The list includes 18 itself: bones pass through one another as well as through the other
    // layers named.
    for (int passes : {8, 17, 18, 21, 24, 25})
        EXPECT_FALSE(l.Collides(18, passes)) << "bones do not meet layer " << passes;
    for (int taken : {0, 11, 17, 25, 26}) EXPECT_TRUE(l.Collides(19, taken)) << "the collector sees " << taken;
    // Together with the list above, this fixes layer 19 against every layer whose name is checked
    // at the top, except 19 itself and 21, which are left open.
    for (int passed : {8, 9, 15, 18, 20, 22, 24})
        EXPECT_FALSE(l.Collides(19, passed)) << "the collector makes no contact with layer " << passed;
    EXPECT_FALSE(r.settings.timeOfImpact) << "the tunnel guard alone keeps bodies out of the ground";
    // Runs over all 32 layers and not just the named ones, so a row for an unused layer must also
    // keep its first digit at 1.
    for (int a = 0; a < 32; ++a) {
        EXPECT_TRUE(l.Collides(a, 0)) << "the default layer meets every layer: " << a;
    }
}

}  // namespace
