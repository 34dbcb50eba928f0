#include "engine/platform/BuildSettings.h"

#include <nlohmann/json.hpp>

#include "engine/content/ContentPath.h"
#include "engine/core/Log.h"

namespace engine {

std::optional<BuildSettings> BuildSettings::Parse(std::string_view text, std::string_view source,
                                                  std::string& error) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = std::string(source) + ": (file): not a JSON object";
        return std::nullopt;
    }
    BuildSettings settings;
    struct Field {
        const char* name;
        std::string* value;
    };
    const Field fields[] = {{"productName", &settings.productName},
                            {"version", &settings.version},
                            {"storeApplicationId", &settings.storeApplicationId},
                            {"storePageUrl", &settings.storePageUrl}};
    for (const Field& field : fields) {
        const auto it = root.find(field.name);
        if (it == root.end() || !it->is_string() || it->get<std::string>().empty()) {
            error = std::string(source) + ": " + field.name + ": expected a non-empty text";
            return std::nullopt;
        }
        *field.value = it->get<std::string>();
    }
    return settings;
}

BuildSettings BuildSettings::Load() {
    const std::optional<std::string> text = ContentPath::ReadText(kFile);
    if (!text) return {};
    std::string error;
    if (std::optional<BuildSettings> settings = Parse(*text, kFile, error)) return *settings;
    Log::Warning("{}; the built-in build settings are used", error);
    return {};
}

}  // namespace engine
