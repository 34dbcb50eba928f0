#pragma once
// LevelGenerator: builds the level files from the generator settings (content/levelgen/) with the
// generator's own fixed-seed random numbers, so the same settings always give the same bytes.
//
// A section runs from start x = −length / 2 to finish x = +length / 2 (the section lengths of the economy
// record), so even the longest stays well inside the 2 km around the origin that Box2D handles finely.
// Each end has a flat (the car waits on one, stops on the other) and a rise that closes the level. In
// between lie random features — hills, valleys, climbs, descents, rollers, flats — shaped as cosine
// curves whose steepest slope is chosen under the section's limit with room for the small bumps laid over
// them, plus jumps (a run-up, a ramp that is steepest at its lip and a longer landing slope down) and, on
// later levels, a few steeper climbs after a run-up. Curves have no corners but the ramp lips, so there
// are no spikes. The tutorial follows a fixed script instead.
#include <string>
#include <vector>

#include "levelgen/LevelgenConfig.h"
#include "run/LevelFile.h"

namespace game {

class GameData;

// LevelGenerator: level files from generator settings, deterministically.
class LevelGenerator {
public:
    // Metres of flat after each jump's landing and on top of each steep climb.
    static constexpr float kRunOut = 8.0f;
    static constexpr float kSteepRunUp = 20.0f;
    static constexpr float kSteepTop = 10.0f;
    // Margin kept under the slope limit for rounding the points to the centimetre, degrees.
    static constexpr float kRoundingMargin = 1.5f;
    // Metres over which the bumps fade in and out next to flats, jumps and steep climbs.
    static constexpr float kRoughnessFade = 4.0f;

    // Section `section` (1–3, 0 for the tutorial) of the configured level, `sectionLength` metres long.
    // Throws std::runtime_error naming the settings file when a script does not fit or breaks a limit.
    static LevelFile Generate(const LevelgenConfig& config, int section, float sectionLength);

    // Reads every *.json settings file of configDir, and writes lvl_tutorial.json and lvl_<L>_<S>.json for
    // every level into outDir with the section lengths of gameData. False with error on any failure.
    static bool GenerateAll(const std::string& configDir, const GameData& gameData, const std::string& outDir,
                            std::vector<std::string>& written, std::string& error);
};

}  // namespace game
