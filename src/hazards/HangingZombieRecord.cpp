/*
 * Turns a hanging zombie's JSON settings into a typed record, covering its trigger's place and
 * size, the gantry and the skin.
 */
#include "hazards/HangingZombieRecord.h"

#include "hazards/HazardSettings.h"

namespace game {

using engine::RecordReader;

std::optional<HangingZombieRecord> HangingZombieRecord::Read(const nlohmann::json& settings,
                                                             std::string& error) {
    return HazardSettings::Read(settings, error, [](const RecordReader& r) {
        r.OnlyKnown({"triggerBefore", "triggerSize", "gantry", "randomSkin", "skin"});
        HangingZombieRecord z;
        z.triggerBefore = r.FloatOr("triggerBefore", z.triggerBefore, 0.0f, 100.0f);
        z.triggerSize = r.Vec2Or("triggerSize", z.triggerSize, 200.0f);
        // Both sides must be positive for the trigger to have an area, so {2, 0} is reported as an
        // error, while a triggerBefore of 0 is allowed.
        if (z.triggerSize.x <= 0.0f || z.triggerSize.y <= 0.0f) r.Fail("triggerSize", "must be above 0");
        z.gantry = r.BoolOr("gantry", z.gantry);
        z.randomSkin = r.BoolOr("randomSkin", z.randomSkin);
        z.skin = r.IntOr("skin", z.skin, 0, 1000);
        return z;
    });
}

}  // namespace game
