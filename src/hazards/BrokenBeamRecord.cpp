/*
 * Turns a beam's JSON settings into a record through HazardSettings::Read, which is given the
 * lambda that reads the fields.
 */
#include "hazards/BrokenBeamRecord.h"

#include "hazards/HazardSettings.h"

namespace game {

using engine::RecordReader;

std::optional<BrokenBeamRecord> BrokenBeamRecord::Read(const nlohmann::json& settings, std::string& error) {
    return HazardSettings::Read(settings, error, [](const RecordReader& r) {
        r.OnlyKnown({"parts", "breakForce", "brakeAll", "triggerBefore", "triggerSize"});
        BrokenBeamRecord b;
        // The fresh record supplies the fallbacks, so the struct's initial values are the only
        // defaults.
        b.parts = r.IntOr("parts", b.parts, 1, kMaxParts);
        b.breakForce = r.FloatOr("breakForce", b.breakForce, 0.0f, 1000.0f);
        b.brakeAll = r.BoolOr("brakeAll", b.brakeAll);
        b.triggerBefore = r.FloatOr("triggerBefore", b.triggerBefore, 0.0f, 200.0f);
        b.triggerSize = r.Vec2Or("triggerSize", b.triggerSize, 400.0f);
        // Both sides must be positive: 2 by 0 fails, as an area without height.
        if (b.triggerSize.x <= 0.0f || b.triggerSize.y <= 0.0f) r.Fail("triggerSize", "must be above 0");
        return b;
    });
}

}  // namespace game
