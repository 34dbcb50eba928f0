#pragma once
// LevelObstacleSprites: the crate looks of a level: every crate picture, and which of them (by index)
// the level's spawners may put on the road. Part of a level's record (content/records/levels/).
#include <string>
#include <vector>

namespace engine {
class RecordReader;
struct Sprite;
}

namespace game {

// LevelObstacleSprites: crate pictures and the crate looks allowed in one level.
class LevelObstacleSprites {
public:
    int levelID = 0;                        // kept with the record; the game does not read it
    std::vector<std::string> crateSprites;  // sprite names, by crate look index
    std::vector<int> levelCrateIds;         // indexes into crateSprites

    // A uniformly random element of levelCrateIds (the game's random numbers); 0, logged, when empty.
    int GetCrateIdxByLevelID() const;
    // The picture of crate look spriteIdx; null, logged, when the index or the picture is missing.
    const engine::Sprite* GetCrateSprite(int spriteIdx) const;

    // Reads the record's "obstacleSprites" object; throws RecordReader::Error.
    static LevelObstacleSprites Read(const engine::RecordReader& reader);
};

}  // namespace game
