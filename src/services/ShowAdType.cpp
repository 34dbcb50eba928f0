/*
 * Maps each advertisement request kind to a fixed text through one switch; the views point at
 * string literals, so they stay valid for the whole run.
 */
#include "services/ShowAdType.h"

namespace game {

std::string_view ShowAdTypeName(ShowAdType type) {
    // Without a default label, a compiler that warns about unhandled members can report a kind
    // added without its text.
    switch (type) {
        case ShowAdType::showBanner:
            return "showBanner";
        case ShowAdType::closeBanner:
            return "closeBanner";
        case ShowAdType::showNativeBanner:
            return "showNativeBanner";
        case ShowAdType::closeNativeBanner:
            return "closeNativeBanner";
        case ShowAdType::showInterstitialAd:
            return "showInterstitialAd";
        case ShowAdType::showRewardVideo:
            return "showRewardVideo";
        case ShowAdType::showFullVideo:
            return "showFullVideo";
        case ShowAdType::showNativeInterstitialAd:
            return "showNativeInterstitialAd";
        case ShowAdType::showMultipleNativeInterstitialAd:
            return "showMultipleNativeInterstitialAd";
        case ShowAdType::showSplashAd:
            return "showSplashAd";
    }
    // Reached only by a number cast to the enum, such as 10.
    return "unknown";
}

}  // namespace game
