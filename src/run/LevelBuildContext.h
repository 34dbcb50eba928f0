#pragma once
// LevelBuildContext: what the builder of a level scene knows once it has read the level: the scene's
// name, the level file and the level's record. The builders of placed objects (LevelPrefabs) are given
// this and nothing of the scene builder's own parts, so the parts of the game that bring their own
// objects (the hazards) need nothing from the scene builders above them.
#include <string>

#include "run/LevelFile.h"

namespace game {

class LevelData;

// LevelBuildContext: the level file and record a level scene is built from.
struct LevelBuildContext {
    std::string sceneName;
    LevelFile level;                       // the level file as read (or the flat stand-in, logged)
    const LevelData* levelData = nullptr;  // not owning: the shipped records live for the program
};

}  // namespace game
