/*
 * Runs one FNV-1a hash through the names and bytes of five files, each file continuing from the
 * value the last one left. A replay matches when both that hash and its game version agree with
 * the present ones.
 */
#include "level/ReplayContent.h"

#include <fmt/format.h>

#include <cstdio>
#include <vector>

#include "engine/content/ContentPath.h"
#include "engine/core/Fnv1a.h"
#include "run/LevelData.h"
#include "run/LevelFile.h"
#include "state/GameData.h"
#include "vehicle/CarDataReader.h"

namespace game {

std::string ReplayContent::Hash(const std::string& scene, int carId, bool tutorialCar) {
    int level = LevelData::kTutorial, section = 0;
    // Both numbers must parse: "lvl_2_3" gives level 2, while "lvl_2" stores 2 yet returns 1, so
    // the level is set back to the tutorial.
    if (scene != LevelFile::SceneName(LevelData::kTutorial, 0) &&
        std::sscanf(scene.c_str(), "lvl_%d_%d", &level, &section) != 2) {
        level = LevelData::kTutorial;
    }
    // The order is part of the hash; changing it unmatches every stored replay.
    const std::vector<std::string> files = {
        LevelFile::FileFor(scene),
        LevelData::FileFor(level),
        tutorialCar ? std::string(CarDataReader::kTutorialFileName) : CarDataReader::FileName(carId),
        GameData::kFileName,
        "config/physics.json",
    };
    uint64_t hash = engine::Fnv1a::kOffset;
    for (const std::string& file : files) {
        // The name goes in as well, so moving bytes from one file to the next changes the hash.
        hash = engine::Fnv1a::Hash(file, hash);
        const std::string path = engine::ContentPath::Resolve(file);
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) continue;
        char buffer[8192];
        size_t n = 0;
        // FNV-1a works byte by byte, so the buffer size does not affect the result.
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            hash = engine::Fnv1a::Hash({buffer, n}, hash);
        std::fclose(f);
    }
    return fmt::format("{:016x}", hash);
}

bool ReplayContent::Matches(const Replay& replay) {
    return replay.gameVersion == DFR_VERSION &&
           replay.contentHash == Hash(replay.scene, replay.carId, replay.tutorialCar);
}

}  // namespace game
