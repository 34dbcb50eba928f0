#pragma once
// ReplayContent: the fingerprint of the content that decides a run: the level file, the level's record,
// the car's record, the economy record and the physics settings (the art, the sounds and the texts only
// change how a run looks). A replay keeps it, so a replay of content that has changed since says so
// instead of driving a different run.
#include <string>

#include "state/Replay.h"

namespace game {

// ReplayContent: hashes the content files of a run.
class ReplayContent {
public:
    // For a run of `scene` ("lvl_tutorial" or "lvl_L_S") with car `carId`, or with the tutorial's car.
    // A file that cannot be read counts as empty, so its coming back changes the fingerprint too.
    static std::string Hash(const std::string& scene, int carId, bool tutorialCar);
    // Whether `replay` was recorded by this version of the game with the content it has now: only such a
    // replay drives the same run again, or stands as a section's best.
    static bool Matches(const Replay& replay);
};

}  // namespace game
