/*
 * Turns the build's settings file into a BuildSettings value: Load reads the text and Parse checks
 * and converts it, and if either step fails the caller still gets a usable value made of the
 * struct's defaults.
 */
#include "engine/platform/BuildSettings.h"

#include "engine/content/ContentPath.h"
#include "engine/content/RecordReader.h"
#include "engine/core/Log.h"

namespace engine {

std::optional<BuildSettings> BuildSettings::Parse(std::string_view text, std::string_view source,
                                                  std::string& error) {
    return RecordReader::ParseText(text, source, error, [](const RecordReader& r) {
        r.OnlyKnown({"productName", "version", "storeApplicationId", "storePageUrl"});
        BuildSettings settings;
        settings.productName = r.String("productName");
        settings.version = r.String("version");
        settings.storeApplicationId = r.String("storeApplicationId");
        settings.storePageUrl = r.String("storePageUrl");
        return settings;
    });
}

BuildSettings BuildSettings::Load() {
    const std::optional<std::string> text = ContentPath::ReadText(kFile);
    if (!text) return {};
    std::string error;
    // Parse is all or nothing, so one wrong field drops the whole file rather than mixing its
    // values with defaults.
    if (std::optional<BuildSettings> settings = Parse(*text, kFile, error)) return *settings;
    Log::Warning("{}; the built-in build settings are used", error);
    return {};
}

}  // namespace engine
