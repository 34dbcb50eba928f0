/*
 * Turns a flying zombie's JSON settings into a typed record, starting from the struct's defaults
 * and checking each number against a range.
 */
#include "hazards/FlyingZombieRecord.h"

#include "hazards/HazardSettings.h"

namespace game {

using engine::RecordReader;

std::optional<FlyingZombieRecord> FlyingZombieRecord::Read(const nlohmann::json& settings,
                                                           std::string& error) {
    return HazardSettings::Read(settings, error, [](const RecordReader& r) {
        r.OnlyKnown({"bobHeight", "bobSeconds", "randomSkin", "skin"});
        FlyingZombieRecord z;
        // A negative height is accepted, so -0.4 bobs below the starting point; the duration must
        // stay positive.
        z.bobHeight = r.FloatOr("bobHeight", z.bobHeight, -5.0f, 5.0f);
        z.bobSeconds = r.FloatOr("bobSeconds", z.bobSeconds, 0.1f, 30.0f);
        z.randomSkin = r.BoolOr("randomSkin", z.randomSkin);
        z.skin = r.IntOr("skin", z.skin, 0, 1000);
        return z;
    });
}

}  // namespace game
