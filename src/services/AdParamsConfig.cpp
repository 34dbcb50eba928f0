/*
 * Turns JSON settings text into an AdParamsConfig, or into an error that names the offending
 * field. LoadOrDefault goes through ReadFile to Parse, which checks the root's shape and keys and
 * then calls one small reader per field. The readers share no state and report trouble by throwing
 * FieldError, which Parse catches. Reading stops at the first bad field, so one run reports one
 * error.
 */
#include "services/AdParamsConfig.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/content/ContentPath.h"
#include "engine/core/Log.h"

namespace game {
namespace {

using nlohmann::json;

// Thrown inside the reader only; Parse turns it into the result's error.
struct FieldError {
    // Path of the offending value, such as "adParams[1].param", or "(file)" when the root itself
    // has the wrong shape.
    std::string field;
    std::string message;
};

// Being noreturn, it lets callers use an iterator or value right after the check without an else
// branch.
[[noreturn]] void Fail(std::string field, std::string message) {
    throw FieldError{std::move(field), std::move(message)};
}

// The reference points into `object`, so it lasts only as long as the parsed document. A key
// holding null counts as present; the caller's type check refuses it.
const json& Required(const json& object, const std::string& prefix, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) Fail(prefix + key, "missing");
    return *it;
}

// Without this check a misspelt optional key would silently take its default: "limt" in the first
// entry now fails as "adParams[0].limt".
void CheckKnown(const json& object, const std::string& prefix, const std::set<std::string>& known) {
    for (const auto& [key, value] : object.items()) {
        if (!known.contains(key)) Fail(prefix + key, "unknown field");
    }
}

bool ReadBool(const json& root, const char* key) {
    const json& v = Required(root, "", key);
    if (!v.is_boolean()) Fail(key, "expected true or false");
    return v.get<bool>();
}

int ReadInt(const json& root, const char* key) {
    const json& v = Required(root, "", key);
    // 3.0 is refused too, because the JSON library stores it as a floating-point number.
    if (!v.is_number_integer()) Fail(key, "expected a whole number");
    // Read wide first, so that 3000000000 meets the range check before the cast to int.
    long long n = v.get<long long>();
    if (n < -1000000 || n > 1000000) Fail(key, "expected a position from -1000000 to 1000000");
    return static_cast<int>(n);
}

// Whole and fractional numbers both pass, such as 30 and 30.5; 86400 is the largest accepted.
float ReadSeconds(const json& root, const char* key) {
    const json& v = Required(root, "", key);
    if (!v.is_number()) Fail(key, "expected a number of seconds");
    double s = v.get<double>();
    // A period of zero would re-show the banner every frame.
    if (!std::isfinite(s) || s <= 0.0 || s > 86400.0) Fail(key, "expected seconds above 0, at most a day");
    return static_cast<float>(s);
}

// Only an absent key gives the fallback. A present value of another type fails, and empty text is
// accepted.
std::string ReadText(const json& entry, const std::string& prefix, const char* key, std::string fallback) {
    auto it = entry.find(key);
    if (it == entry.end()) return fallback;
    if (!it->is_string()) Fail(prefix + key, "expected text");
    return it->get<std::string>();
}

// An empty `fallback` makes the field mandatory, as for "param"; "limit" passes "-1" instead. The
// text is checked but returned as written, so "007" keeps its zeros.
std::string ReadDecimal(const json& entry, const std::string& prefix, const char* key,
                        std::optional<std::string> fallback) {
    auto it = entry.find(key);
    if (it == entry.end()) {
        if (!fallback) Fail(prefix + key, "missing");
        return *fallback;
    }
    // The type test must come first: get<std::string>() on a non-string throws the JSON library's
    // own exception, which Parse does not catch. An unquoted 3 is therefore refused here.
    if (!it->is_string() || !Ad::DecimalValue(it->get<std::string>())) {
        Fail(prefix + key, "expected a decimal integer as text, such as \"3\"");
    }
    return it->get<std::string>();
}

std::vector<Ad> ReadAdParams(const json& root) {
    const json& list = Required(root, "", "adParams");
    if (!list.is_array()) Fail("adParams", "expected a list of entries");
    std::vector<Ad> out;
    for (size_t i = 0; i < list.size(); ++i) {
        // Ends in a dot so that readers can append the key; the object check below cuts it off to
        // name the entry itself.
        const std::string prefix = "adParams[" + std::to_string(i) + "].";
        const json& entry = list[i];
        if (!entry.is_object()) Fail(prefix.substr(0, prefix.size() - 1), "expected an object");
        CheckKnown(entry, prefix, {"adType", "adId", "openId", "param", "limit"});
        Ad ad;
        const json& type = Required(entry, prefix, "adType");
        // A value that is not text skips the lookup and ends in the same error as an unknown name.
        auto parsed = type.is_string() ? InitAdTypeFromName(type.get<std::string>()) : std::nullopt;
        if (!parsed) {
            Fail(prefix + "adType",
                 "expected \"initNativeBanner\", \"initNativeInterstitialAd\" or \"initRewardVideo\"");
        }
        ad.adType = *parsed;
        ad.adId = ReadText(entry, prefix, "adId", "");
        ad.openId = ReadText(entry, prefix, "openId", "");
        ad.param = ReadDecimal(entry, prefix, "param", std::nullopt);
        ad.limit = ReadDecimal(entry, prefix, "limit", std::string("-1"));
        out.push_back(std::move(ad));
    }
    return out;
}

// Keeps the file's order and any duplicates; an empty list is valid.
std::vector<std::string> ReadSceneList(const json& root, const char* key) {
    const json& list = Required(root, "", key);
    if (!list.is_array()) Fail(key, "expected a list of scene names");
    std::vector<std::string> out;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string field = std::string(key) + "[" + std::to_string(i) + "]";
        if (!list[i].is_string() || list[i].get<std::string>().empty()) Fail(field, "expected a scene name");
        std::string name = list[i].get<std::string>();
        // The gateway joins the list with ',' and looks the scene up in the joined text.
        if (name.find(',') != std::string::npos) Fail(field, "a scene name cannot hold ','");
        out.push_back(std::move(name));
    }
    return out;
}

// The comment is optional and only its type is checked; its text is not stored.
void CheckComment(const json& root) {
    auto it = root.find("comment");
    if (it == root.end() || it->is_string()) return;
    if (it->is_array()) {
        for (const json& line : *it) {
            if (!line.is_string()) Fail("comment", "expected a string or a list of strings");
        }
        return;
    }
    Fail("comment", "expected a string or a list of strings");
}

}  // namespace

AdParamsConfig::Result AdParamsConfig::Parse(std::string_view text, const std::string& sourceName) {
    Result result;
    // With exceptions turned off, malformed text comes back as a discarded value, tested next.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        result.error = sourceName + ": not valid JSON";
        return result;
    }
    try {
        if (!root.is_object()) Fail("(file)", "expected an object of settings");
        // Runs before the readers, so a misspelt required key is reported as unknown rather than
        // missing. A new setting needs its key in this set as well as a reader below.
        CheckKnown(root, "",
                   {"comment", "isOnBackPressed", "isRefreshBanner", "refreshBannerTime", "refreshBannerId",
                    "isRefreshNativeBanner", "refreshNativeBannerTime", "refreshNativeBannerId",
                    "isStandbyBanner", "masterBannerId", "adParams", "openBannerScene", "closeBannerScene"});
        CheckComment(root);
        AdParamsConfig& c = result.config;
        c.isOnBackPressed = ReadBool(root, "isOnBackPressed");
        c.isRefreshBanner = ReadBool(root, "isRefreshBanner");
        c.refreshBannerTime = ReadSeconds(root, "refreshBannerTime");
        c.refreshBannerId = ReadInt(root, "refreshBannerId");
        c.isRefreshNativeBanner = ReadBool(root, "isRefreshNativeBanner");
        c.refreshNativeBannerTime = ReadSeconds(root, "refreshNativeBannerTime");
        c.refreshNativeBannerId = ReadInt(root, "refreshNativeBannerId");
        c.isStandbyBanner = ReadBool(root, "isStandbyBanner");
        c.masterBannerId = ReadInt(root, "masterBannerId");
        c.adParams = ReadAdParams(root);
        c.openBannerScene = ReadSceneList(root, "openBannerScene");
        c.closeBannerScene = ReadSceneList(root, "closeBannerScene");
    } catch (const FieldError& e) {
        // Drops the fields filled in before the throw, so a failed result carries defaults rather
        // than a half-read mixture.
        result.config = AdParamsConfig();
        result.error = sourceName + ": " + e.field + ": " + e.message;
    }
    return result;
}

// `relativePath` is what gets opened; `sourceName` only labels the error messages.
AdParamsConfig::Result AdParamsConfig::ReadFile(const std::string& relativePath,
                                                const std::string& sourceName) {
    auto text = engine::ContentPath::ReadText(relativePath);
    if (!text) {
        Result result;
        result.error = sourceName + ": cannot be read";
        return result;
    }
    return Parse(*text, sourceName);
}

// The error is logged here because the returned config carries no sign that loading failed.
AdParamsConfig AdParamsConfig::LoadOrDefault() {
    Result result = ReadFile(kFile, "ads.json");
    if (!result.ok()) {
        engine::Log::Error("{}; advertising runs without prepared kinds, refresh or banner scenes",
                           result.error);
        return AdParamsConfig();
    }
    return result.config;
}

}  // namespace game
