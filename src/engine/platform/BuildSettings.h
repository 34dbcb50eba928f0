#pragma once
// BuildSettings: the settings the build gives the platform side (content/config/build.json): the product
// name and version the settings window shows, the store application identifier and the store page the
// rate-us window opens. A file that cannot be read keeps the defaults below, logged with file and field.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct BuildSettings {
    static constexpr const char* kFile = "config/build.json";

    std::string productName = "Dustfang Rally";
    std::string version = "0.1.0";
    std::string storeApplicationId = "com.dustfang.rally";
    // The desktop's form of the phone's "market://details?id=" link for storeApplicationId.
    std::string storePageUrl = "https://play.google.com/store/apps/details?id=com.dustfang.rally";

    // Every field is a non-empty text, and no other field is allowed; on failure gives nothing and sets
    // error to "SOURCE: FIELD: problem".
    static std::optional<BuildSettings> Parse(std::string_view text, std::string_view source, std::string& error);
    // The shipped settings; the defaults when the file is missing or wrong (logged).
    static BuildSettings Load();
};

}  // namespace engine
