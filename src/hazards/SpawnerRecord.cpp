/*
 * Turns a level object's JSON settings into a SpawnerRecord. Read deals with null and non-object
 * settings itself and passes the rest to ReadGroup, which calls ReadPlaceholder for each
 * placeholder. Both start from a default record and offer its current values as fallbacks, so the
 * defaults are kept in the struct alone.
 */
#include "hazards/SpawnerRecord.h"

#include <fmt/format.h>

#include <limits>

#include "engine/content/RecordReader.h"

namespace game {

namespace {

using engine::RecordReader;

// Metres from the group's position: beyond any section's length (2.5 km at most).
constexpr float kMaxDistance = 10000.0f;

// Keys are listed here and read below; a new field needs both.
SpawnerRecord::Placeholder ReadPlaceholder(const RecordReader& r) {
    r.OnlyKnown({"obstacle", "x", "plank", "barrel"});
    SpawnerRecord::Placeholder p;
    if (r.Has("obstacle")) {
        const std::string what = r.String("obstacle");
        if (what == "crate") {
            p.obstacle = GameDataManager::Obstacle::Crate;
        } else if (what == "plank") {
            p.obstacle = GameDataManager::Obstacle::WoodPlank;
        } else if (what == "barrel") {
            p.obstacle = GameDataManager::Obstacle::Barrel;
        } else {
            r.Fail("obstacle", fmt::format("\"{}\" is none of crate, plank, barrel", what));
        }
    }
    p.x = r.FloatOr("x", p.x, -kMaxDistance, kMaxDistance);
    // Only the lower bound is a real limit: plank 9 passes here, and it is
    // ObstacleSpawner::PoolFor that checks the index against its pools.
    p.plank = r.IntOr("plank", p.plank, 1, std::numeric_limits<int>::max());
    p.barrel = r.IntOr("barrel", p.barrel, 0, std::numeric_limits<int>::max());
    return p;
}

SpawnerRecord ReadGroup(const RecordReader& r) {
    r.OnlyKnown({"placeholders", "triggerBefore", "triggerSize", "generateByLevel", "createIdxs"});
    SpawnerRecord g;
    if (r.Has("placeholders")) {
        for (const RecordReader& p : r.Objects("placeholders")) g.placeholders.push_back(ReadPlaceholder(p));
    }
    // A negative value is accepted and puts the trigger after the group's position.
    g.triggerBefore = r.FloatOr("triggerBefore", g.triggerBefore, -kMaxDistance, kMaxDistance);
    if (r.Has("triggerSize")) {
        g.triggerSize = r.Vec2("triggerSize", kMaxDistance);
        // Zero is refused as well: {2, 0} fails just as {2, -40} does.
        if (g.triggerSize.x <= 0.0f || g.triggerSize.y <= 0.0f)
            r.Fail("triggerSize", "width and height must be above 0");
    }
    g.generateByLevel = r.BoolOr("generateByLevel", g.generateByLevel);
    if (r.Has("createIdxs")) g.createIdxs = r.IntArray("createIdxs", 0, std::numeric_limits<int>::max());
    return g;
}

}  // namespace

std::optional<SpawnerRecord> SpawnerRecord::Read(const nlohmann::json& settings, std::string& error) {
    // Null settings are valid and give the defaults: no placeholders and a trigger 20 m ahead of
    // the group.
    if (settings.is_null()) return SpawnerRecord{};
    if (!settings.is_object()) {
        error = "settings: must be an object";
        return std::nullopt;
    }
    return RecordReader::ParsePart(settings, error, ReadGroup);
}

}  // namespace game
