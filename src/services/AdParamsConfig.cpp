/*
 * Turns the advertising settings text into a checked record. ReadFile fetches the text and hands
 * it to Parse, which runs ReadConfig over the parsed root; the small readers above it each check
 * one kind of field and report a bad one through Fail. The outcome travels as a Result whose empty
 * error means success. LoadOrDefault is the soft entry point: it swaps a failed Result for a
 * default record, so its callers never see the error.
 */
#include "services/AdParamsConfig.h"

#include <cmath>
#include <optional>

#include "engine/content/ContentPath.h"
#include "engine/content/RecordReader.h"
#include "engine/core/Log.h"

namespace game {
namespace {

using engine::RecordReader;

// The checks run on the double, before narrowing to float, and the code relies on Fail not
// returning. For example 30 and 86400 pass, while 0, -5 and 86401 are refused.
float ReadSeconds(const RecordReader& r, const char* key) {
    const nlohmann::json& v = r.Field(key);
    if (!v.is_number()) r.Fail(key, "expected a number of seconds");
    double s = v.get<double>();
    // A period of zero would re-show the banner every frame.
    if (!std::isfinite(s) || s <= 0.0 || s > 86400.0) r.Fail(key, "expected seconds above 0, at most a day");
    return static_cast<float>(s);
}

// Banner positions of the gateway: a bound far beyond any position in use.
int ReadPosition(const RecordReader& r, const char* key) { return r.Int(key, -1000000, 1000000); }

// The fallback decides whether the field is required: without one, absence is an error, and
// dereferencing it below is sound only because Fail does not return. The text itself is returned,
// not its number, so "3" stays "3"; an unquoted 3, "+3" and " 3" are refused.
std::string ReadDecimal(const RecordReader& entry, const char* key, std::optional<std::string> fallback) {
    const nlohmann::json* v = entry.Find(key);
    if (!v) {
        if (!fallback) entry.Fail(key, "missing");
        return *fallback;
    }
    if (!v->is_string() || !Ad::DecimalValue(v->get<std::string>()))
        entry.Fail(key, "expected a decimal integer as text, such as \"3\"");
    return v->get<std::string>();
}

std::vector<Ad> ReadAdParams(const RecordReader& root) {
    std::vector<Ad> out;
    for (const RecordReader& entry : root.Objects("adParams")) {
        entry.OnlyKnown({"adType", "adId", "openId", "param", "limit"});
        Ad ad;
        const nlohmann::json& type = entry.Field("adType");
        // A value that is not text and a name that is not known both end as an empty optional, so
        // one check covers them.
        auto parsed = type.is_string() ? InitAdTypeFromName(type.get<std::string>()) : std::nullopt;
        if (!parsed)
            entry.Fail("adType",
                       "expected \"initNativeBanner\", \"initNativeInterstitialAd\" or \"initRewardVideo\"");
        ad.adType = *parsed;
        ad.adId = entry.TextOr("adId", "");
        ad.openId = entry.TextOr("openId", "");
        ad.param = ReadDecimal(entry, "param", std::nullopt);
        // Only an absent limit becomes "-1"; one that is present but malformed is still an error.
        ad.limit = ReadDecimal(entry, "limit", std::string("-1"));
        out.push_back(std::move(ad));
    }
    return out;
}

// An empty list is accepted, an empty name within it is not. Order and duplicates are kept as
// written.
std::vector<std::string> ReadSceneList(const RecordReader& root, const char* key) {
    const nlohmann::json& list = root.Field(key);
    if (!list.is_array()) root.Fail(key, "expected a list of scene names");
    std::vector<std::string> out;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string field = RecordReader::Index(key, i);
        if (!list[i].is_string() || list[i].get<std::string>().empty())
            RecordReader::FailAt(field, "expected a scene name");
        std::string name = list[i].get<std::string>();
        // The gateway joins the list with ',' and looks the scene up in the joined text.
        if (name.find(',') != std::string::npos) RecordReader::FailAt(field, "a scene name cannot hold ','");
        out.push_back(std::move(name));
    }
    return out;
}

AdParamsConfig ReadConfig(const RecordReader& r) {
    r.OnlyKnown({"comment", "isOnBackPressed", "isRefreshBanner", "refreshBannerTime", "refreshBannerId",
                 "isRefreshNativeBanner", "refreshNativeBannerTime", "refreshNativeBannerId",
                 "isStandbyBanner", "masterBannerId", "adParams", "openBannerScene", "closeBannerScene"});
    r.Comment("comment");
    AdParamsConfig c;
    c.isOnBackPressed = r.Bool("isOnBackPressed");
    c.isRefreshBanner = r.Bool("isRefreshBanner");
    c.refreshBannerTime = ReadSeconds(r, "refreshBannerTime");
    c.refreshBannerId = ReadPosition(r, "refreshBannerId");
    c.isRefreshNativeBanner = r.Bool("isRefreshNativeBanner");
    c.refreshNativeBannerTime = ReadSeconds(r, "refreshNativeBannerTime");
    c.refreshNativeBannerId = ReadPosition(r, "refreshNativeBannerId");
    c.isStandbyBanner = r.Bool("isStandbyBanner");
    c.masterBannerId = ReadPosition(r, "masterBannerId");
    c.adParams = ReadAdParams(r);
    c.openBannerScene = ReadSceneList(r, "openBannerScene");
    c.closeBannerScene = ReadSceneList(r, "closeBannerScene");
    return c;
}

}  // namespace

// The config is assigned only after the whole text has been read, so on failure it keeps its
// defaults and no half-read settings get out.
AdParamsConfig::Result AdParamsConfig::Parse(std::string_view text, const std::string& sourceName) {
    Result result;
    if (auto config = RecordReader::ParseText(text, sourceName, result.error, ReadConfig))
        result.config = *config;
    return result;
}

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

// One bad field costs the whole file: the defaults replace the good fields too.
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
