/*
 * Loads a level's crate looks from its record, then answers which look to spawn and which picture
 * belongs to it. Read refuses empty lists, so the logged fallbacks here serve objects filled in
 * some other way.
 */
#include "run/LevelObstacleSprites.h"

#include <fmt/format.h>

#include "engine/content/RecordReader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteLibrary.h"

namespace game {

using engine::RecordReader;

int LevelObstacleSprites::GetCrateIdxByLevelID() const {
    if (levelCrateIds.empty()) {
        engine::Log::Error("Level {} allows no crate look, using crate 0", levelID);
        return 0;
    }
    // An id listed twice is twice as likely: {0, 0, 2} gives crate 0 two times in three.
    return levelCrateIds[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(levelCrateIds.size())))];
}

const engine::Sprite* LevelObstacleSprites::GetCrateSprite(int spriteIdx) const {
    if (spriteIdx < 0 || spriteIdx >= static_cast<int>(crateSprites.size())) {
        engine::Log::Error("Level {} has no crate sprite {}", levelID, spriteIdx);
        return nullptr;
    }
    return engine::SpriteLibrary::Current().Get(crateSprites[static_cast<size_t>(spriteIdx)]);
}

LevelObstacleSprites LevelObstacleSprites::Read(const RecordReader& r) {
    r.OnlyKnown({"levelID", "crateSprites", "levelCrateIds"});
    LevelObstacleSprites s;
    s.levelID = r.Int("levelID", 0, 8);
    s.crateSprites = r.StringArray("crateSprites");
    if (s.crateSprites.empty()) r.Fail("crateSprites", "expected at least 1 entry");
    // Needs the non-empty check above. Three sprites give last = 2, so ids 0 to 2 fit.
    const int last = static_cast<int>(s.crateSprites.size()) - 1;
    s.levelCrateIds = r.IntArray("levelCrateIds", 0, last);
    if (s.levelCrateIds.empty()) r.Fail("levelCrateIds", "expected at least 1 entry");
    return s;
}

}  // namespace game
