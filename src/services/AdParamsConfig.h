#pragma once
// AdParamsConfig: the advertising gateway's settings as the ad configuration file gives them
// (content/config/ads.json): back key, banner refresh, stand-by banner, the kinds the platform side
// prepares at start and the scenes that open or close the native banner. Identifiers and keys of the
// advertising networks live in that file only.
//
// Every field is checked when read; an error names the file and the field
// ("ads.json: adParams[1].param: expected a decimal integer as text, such as \"3\""). Unknown fields
// are errors too, so a misspelt setting never goes unnoticed.
//
// Shape of the file (every field but "comment" required, except where marked):
//   "isOnBackPressed": bool
//   "isRefreshBanner": bool, "refreshBannerTime": seconds > 0, "refreshBannerId": int
//   "isRefreshNativeBanner": bool, "refreshNativeBannerTime": seconds > 0, "refreshNativeBannerId": int
//   "isStandbyBanner": bool, "masterBannerId": int
//   "adParams": [{"adType": "initNativeBanner" | "initNativeInterstitialAd" | "initRewardVideo",
//                 "adId": text (optional, ""), "openId": text (optional, ""),
//                 "param": decimal integer as text, "limit": decimal integer as text (optional, "-1")}]
//   "openBannerScene", "closeBannerScene": lists of scene names (non-empty, without ',')
//   "comment": a string or a list of strings, optional, not read
#include <string>
#include <string_view>
#include <vector>

#include "services/Ad.h"

namespace game {

// AdParamsConfig: the gateway's settings record and its reader.
class AdParamsConfig {
public:
    // Under the content folder.
    static constexpr const char* kFile = "config/ads.json";

    bool isOnBackPressed = false;
    bool isRefreshBanner = false;
    float refreshBannerTime = 30.0f;  // seconds
    int refreshBannerId = 0;
    bool isRefreshNativeBanner = false;
    float refreshNativeBannerTime = 30.0f;  // seconds
    int refreshNativeBannerId = 1;
    bool isStandbyBanner = false;
    int masterBannerId = 0;
    std::vector<Ad> adParams;
    std::vector<std::string> openBannerScene;
    std::vector<std::string> closeBannerScene;

    struct Result;

    // sourceName is what errors call the file.
    static Result Parse(std::string_view json, const std::string& sourceName);
    // A file under the content folder.
    static Result ReadFile(const std::string& relativePath, const std::string& sourceName);
    // The shipped file; fails soft for play: logs the error and returns the defaults (nothing to
    // prepare, no refresh, no scene lists).
    static AdParamsConfig LoadOrDefault();
};

struct AdParamsConfig::Result {
    AdParamsConfig config;
    std::string error;  // empty when the file was good
    bool ok() const { return error.empty(); }
};

}  // namespace game
