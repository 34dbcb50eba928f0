/*
 * Turns a flying barrel's JSON settings into a typed record, starting from the struct's defaults
 * and overriding them key by key within fixed ranges.
 */
#include "hazards/FlyingBarrelRecord.h"

#include "hazards/HazardSettings.h"

namespace game {

using engine::RecordReader;

std::optional<FlyingBarrelRecord> FlyingBarrelRecord::Read(const nlohmann::json& settings,
                                                           std::string& error) {
    return HazardSettings::Read(settings, error, [](const RecordReader& r) {
        r.OnlyKnown({"barrel", "bobHeight", "bobSeconds"});
        FlyingBarrelRecord b;
        b.barrel = r.IntOr("barrel", b.barrel, 0, 1);
        b.bobHeight = r.FloatOr("bobHeight", b.bobHeight, -5.0f, 5.0f);
        // The 0.1 lower bound keeps the bob's duration above zero.
        b.bobSeconds = r.FloatOr("bobSeconds", b.bobSeconds, 0.1f, 30.0f);
        return b;
    });
}

}  // namespace game
