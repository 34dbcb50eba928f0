/*
 * Turns a geyser's JSON settings into a typed record, with the struct's defaults standing in for
 * absent keys.
 */
#include "hazards/GeyserRecord.h"

#include "hazards/HazardSettings.h"

namespace game {

using engine::RecordReader;

std::optional<GeyserRecord> GeyserRecord::Read(const nlohmann::json& settings, std::string& error) {
    return HazardSettings::Read(settings, error, [](const RecordReader& r) {
        r.OnlyKnown({"force", "columnHeight"});
        GeyserRecord g;
        g.force = r.FloatOr("force", g.force, 0.0f, 1.0e6f);
        // The height must be positive because it becomes the trigger box's vertical size.
        g.columnHeight = r.FloatOr("columnHeight", g.columnHeight, 0.1f, 100.0f);
        return g;
    });
}

}  // namespace game
