#pragma once
// LevelgenConfig: how tools/levelgen shapes the sections of one level (content/levelgen/level<N>.json,
// tutorial.json): the seed, the flats around start and finish, the ground layers and how long each
// stretch of one layer runs, per section the steepness, hill sizes, roughness, jumps and steep climbs
// (all growing with the level), the scenery, snow, rules that place objects (on the ground, over jumps,
// before other objects or across gullies dug for them), and for the tutorial a fixed script of features
// instead of random ones. Checked field by field when read.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace game {

// LevelgenConfig: the generator's settings for one level.
class LevelgenConfig {
public:
    struct Surface {
        int layer = 9;
        float weight = 1.0f;
    };
    // Per section, in section order (the tutorial has one).
    struct Section {
        float maxSlope = 20.0f;               // degrees; the steepest climb of ordinary ground
        engine::Vec2 hillHeight{2.0f, 6.0f};  // metres
        float roughness = 0.1f;               // metres of small bumps on ordinary ground
        int jumps = 1;
        int steepClimbs = 0;
        float steepSlope = 30.0f;              // degrees at the middle of a steep climb
        engine::Vec2 steepHeight{3.0f, 6.0f};  // metres
        float heightBand = 25.0f;              // the ground stays roughly within ± this of the start
    };
    struct Jump {
        engine::Vec2 kickerHeight{1.2f, 2.2f};  // metres of the ramp's lip over its foot
        float kickerSlope = 22.0f;              // degrees at the lip
        float landingSlope = 16.0f;             // degrees at the steepest of the landing
        engine::Vec2 landingDrop{1.0f, 3.0f};   // metres the landing ends below the ramp's foot
        float runUp = 16.0f;                    // metres of flat before the ramp
    };
    // Relative weights of the random features.
    struct FeatureWeights {
        float hill = 4.0f, valley = 3.0f, climb = 2.0f, descent = 2.0f, rollers = 1.5f, flat = 1.0f;
    };
    struct SceneryRule {
        std::vector<std::string> sprites;
        engine::Vec2 spacing{8.0f, 25.0f};  // metres between two of this rule
        engine::Vec2 scale{0.9f, 1.1f};
        float sink = 0.2f;       // metres below the ground (at scale 1)
        int order = -10;         // sorting order (the terrain draws at 0)
        bool flip = true;        // may be mirrored
        float maxSlope = 15.0f;  // degrees; steeper ground gets none
    };
    // Where a rule puts its objects.
    enum class Place {
        Ground,  // along the section on the ground, `spacing` apart
        Jump,    // over a jump's landing, `along` metres after its lip, `height` above the lip; one per jump
        Before,  // `along` metres before objects of the kind `of` placed by earlier rules
        Gully,   // across a gully `depth` deep and `width` long dug into flat ground, at the rims' height
    };
    struct ObjectRule {
        std::string kind;
        Place place = Place::Ground;
        engine::Vec2 spacing{20.0f, 40.0f};  // metres; Jump and Before: the least distance between two
        float fromStart = 30.0f;             // first one at least this far after the start
        float beforeFinish = 15.0f;          // last one at least this far before the finish
        float height = 0.0f;                 // metres above the ground (Jump: above the lip)
        float width = 0.0f;                  // metres the object covers after its x (a group of obstacles)
        float maxSlope = 90.0f;              // degrees; steeper ground under it moves it on
        engine::Vec2 clear{0.0f, 0.0f};      // metres before and after it kept free of objects placed so far
        float chance = 1.0f;             // Jump and Before: the share of the jumps or objects that get one
        engine::Vec2 along{0.0f, 0.0f};  // Jump: metres after the lip; Before: metres before the object
        std::string of;                  // Before: the kind it comes before
        float depth = 0.0f;              // Gully: metres deep at the middle
        std::vector<int> sections;       // empty: every section
        nlohmann::json settings = nlohmann::json::object();
    };
    // One step of a scripted layout: "flat", "hill", "valley", "climb", "descent", "jump", "turboTrigger".
    struct ScriptStep {
        std::string type;
        float length = 0.0f;  // metres (flat, hill, valley, climb, descent)
        float height = 0.0f;  // metres (hill, valley, climb, descent; jump: the kicker)
    };

    std::string source;  // file name, for messages
    int level = 1;       // 1–8, 0 for the tutorial
    std::string record;
    unsigned long long seed = 1;
    float sampleSpacing = 1.0f;  // metres between ground points
    float flatBeforeStart = 35.0f;
    float flatAfterStart = 20.0f;
    float flatBeforeFinish = 15.0f;
    float flatAfterFinish = 70.0f;
    engine::Vec2 endBerm{6.0f, 8.0f};  // height and length of the rise that closes each end, metres
    float chunkLength = 48.0f;         // longest chain chunk, metres
    std::vector<Surface> surfaces;
    engine::Vec2 surfaceStretch{60.0f, 160.0f};  // metres of one ground layer
    std::vector<Section> sections;
    Jump jump;
    FeatureWeights features;
    float roughnessWavelength = 5.0f;  // metres between bumps
    std::vector<SceneryRule> scenery;
    std::optional<float> snowRate;  // flakes per second; none: no snow
    std::vector<ObjectRule> objects;
    std::vector<ScriptStep> script;  // the tutorial's layout; empty: random features

    int SectionCount() const { return static_cast<int>(sections.size()); }

    static std::optional<LevelgenConfig> Parse(std::string_view text, std::string_view source,
                                               std::string& error);
    // Reads a file (any path); on failure gives nothing and sets error.
    static std::optional<LevelgenConfig> ReadFile(const std::string& path, std::string& error);
};

}  // namespace game
