/*
 * Turns a level's JSON record into a checked LevelData and hands out the shipped records by level
 * number. Shipped looks in its cache first; on a miss it goes through FileFor and Load, which
 * passes the text to Parse, and Parse runs ReadRecord, where the first field found wrong ends the
 * read. A record that cannot be read is replaced by a plain one, so callers of Shipped get a
 * record either way. The query methods then choose from what was read: a random skin number for a
 * zombie kind, and sprite pointers for the picture names.
 */
#include "run/LevelData.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/content/ContentPath.h"
#include "engine/content/RecordReader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteLibrary.h"

namespace game {

using engine::RecordReader;

namespace {

using Json = nlohmann::json;

// Zombie kinds in the order of Zombie::ZombieType (Small, Big, Large, Boss).
constexpr int kZombieKinds = 4;
// Skin identifiers index the figures' skin lists; far more than any figure has is a typing mistake.
constexpr int kMaxSkin = 63;

// A key is a pair with the time first, as in [0.25, "#rrggbb"], while the gradient's key structs
// take the value first, hence the swapped indices below. Times and alphas must lie within 0 to 1.
// At least one colour key is required, but an empty alphaKeys list is passed on as it is.
engine::Gradient ReadGradient(const RecordReader& r) {
    r.OnlyKnown({"colorKeys", "alphaKeys", "mode"});
    std::vector<engine::GradientColorKey> colors;
    const Json& ck = r.Array("colorKeys");
    for (size_t i = 0; i < ck.size(); ++i) {
        // This path goes into the error text: a bad second key is reported at index 1, with [0] or
        // [1] added when just its time or its value is wrong.
        const std::string where = fmt::format("{}[{}]", r.FieldPath("colorKeys"), i);
        if (!ck[i].is_array() || ck[i].size() != 2)
            throw RecordReader::Error{where, "expected [time, \"#rrggbb\"]"};
        colors.push_back({RecordReader::AsColor(ck[i][1], where + "[1]"),
                          RecordReader::AsFloat(ck[i][0], where + "[0]", 0, 1)});
    }
    std::vector<engine::GradientAlphaKey> alphas;
    const Json& ak = r.Array("alphaKeys");
    for (size_t i = 0; i < ak.size(); ++i) {
        const std::string where = fmt::format("{}[{}]", r.FieldPath("alphaKeys"), i);
        if (!ak[i].is_array() || ak[i].size() != 2)
            throw RecordReader::Error{where, "expected [time, alpha]"};
        alphas.push_back({RecordReader::AsFloat(ak[i][1], where + "[1]", 0, 1),
                          RecordReader::AsFloat(ak[i][0], where + "[0]", 0, 1)});
    }
    if (colors.empty()) r.Fail("colorKeys", "expected at least 1 entry");
    // A missing mode means blend. Other spellings are refused, so the choice at the end needs to
    // test for "fixed" alone.
    const std::string mode = r.StringOr("mode", "blend");
    if (mode != "blend" && mode != "fixed")
        r.Fail("mode", fmt::format("\"{}\" is neither \"blend\" nor \"fixed\"", mode));
    return engine::Gradient(std::move(colors), std::move(alphas),
                            mode == "fixed" ? engine::Gradient::Mode::Fixed : engine::Gradient::Mode::Blend);
}

LevelData ReadRecord(const RecordReader& r) {
    // "comment" is an accepted key whose text is not kept.
    r.OnlyKnown({"comment", "levelID", "look", "groundParticlesGradient", "backgroundSprites",
                 "smallZombieSkins", "bigZombieSkins", "bigRunningZombieSkins", "bossZombieSkins",
                 "enableSnow", "obstacleSprites"});
    LevelData d;
    d.levelID = r.Int("levelID", 0, 8);
    const RecordReader look = r.Object("look");
    look.OnlyKnown({"name", "skyColor", "terrainFill", "terrainEdge"});
    d.look.name = look.String("name");
    d.look.skyColor = look.Color("skyColor");
    d.look.terrainFill = look.String("terrainFill");
    d.look.terrainEdge = look.String("terrainEdge");
    d.groundParticlesGradient = ReadGradient(r.Object("groundParticlesGradient"));
    d.backgroundSprites = r.StringArray("backgroundSprites");
    // Only the count is checked here. A name without a sprite shows up later, in
    // BackgroundSpriteList.
    if (d.backgroundSprites.empty() || d.backgroundSprites.size() > 2) {
        r.Fail("backgroundSprites",
               fmt::format("expected 1 or 2 pictures, found {}", d.backgroundSprites.size()));
    }
    // Nothing here asks for at least one entry; for an empty list GetZombieSkinID answers 0.
    d.smallZombieSkins = r.IntArray("smallZombieSkins", 0, kMaxSkin);
    d.bigZombieSkins = r.IntArray("bigZombieSkins", 0, kMaxSkin);
    d.bigRunningZombieSkins = r.IntArray("bigRunningZombieSkins", 0, kMaxSkin);
    d.bossZombieSkins = r.IntArray("bossZombieSkins", 0, kMaxSkin);
    d.enableSnow = r.Bool("enableSnow");
    d.obstacleSprites = LevelObstacleSprites::Read(r.Object("obstacleSprites"));
    return d;
}

}  // namespace

int LevelData::GetZombieSkinID(int zombieType) const {
    const std::vector<int>* skins = nullptr;
    switch (zombieType) {
        case 0:
            skins = &smallZombieSkins;
            break;
        case 1:
            skins = &bigZombieSkins;
            break;
        case 2:
            skins = &bigRunningZombieSkins;
            break;
        case 3:
            skins = &bossZombieSkins;
            break;
        default:
            // The same answer as for an empty list, so a caller cannot tell either case from a
            // real skin 0.
            return 0;
    }
    // Ties the four cases above to kZombieKinds: changing that count stops the build until the
    // switch is looked at again.
    static_assert(kZombieKinds == 4);
    // Must come before the draw, since an empty list has no element to index. With three skins the
    // index has to be 0, 1 or 2, so the size serves as an excluded upper bound.
    if (skins->empty()) return 0;
    return (*skins)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(skins->size())))];
}

std::vector<const engine::Sprite*> LevelData::BackgroundSpriteList() const {
    std::vector<const engine::Sprite*> out;
    for (const std::string& name : backgroundSprites) {
        // Skipping a missing sprite can shift positions: if the first of two pictures is missing,
        // the second ends up at index 0.
        if (const engine::Sprite* s = engine::SpriteLibrary::Current().Get(name)) out.push_back(s);
    }
    return out;
}

std::string LevelData::FileFor(int levelID) {
    return levelID == kTutorial ? std::string("records/levels/tutorial.json")
                                : fmt::format("records/levels/level{}.json", levelID);
}

std::optional<LevelData> LevelData::Parse(std::string_view text, std::string_view source,
                                          std::string& error) {
    return RecordReader::ParseText(text, source, error, [](const RecordReader& r) { return ReadRecord(r); });
}

std::optional<LevelData> LevelData::Load(const std::string& relative) {
    std::optional<std::string> text = engine::ContentPath::ReadText(relative);
    if (!text) return std::nullopt;
    std::string error;
    std::optional<LevelData> d = Parse(*text, relative, error);
    if (!d) engine::Log::Error("{}", error);
    return d;
}

// Entries are never erased or replaced, so a returned reference stays good while the cache lives,
// and LevelBuildContext can hold a bare pointer to one.
const LevelData& LevelData::Shipped(int levelID) {
    static std::map<int, std::unique_ptr<LevelData>> cache;
    auto it = cache.find(levelID);
    if (it != cache.end()) return *it->second;
    std::optional<LevelData> loaded = Load(FileFor(levelID));
    auto record = std::make_unique<LevelData>();
    if (loaded) {
        *record = std::move(*loaded);
    } else {
        // The remaining fields keep their defaults: no background pictures, no snow and empty skin
        // lists.
        record->levelID = levelID;
        record->look.name = "plain";
        record->look.terrainFill = kFallbackFill;
        record->obstacleSprites.levelID = levelID;
    }
    // The plain record is cached just like one that was read, so a level that failed is not tried
    // again during this run of the program.
    return *cache.emplace(levelID, std::move(record)).first->second;
}

}  // namespace game
