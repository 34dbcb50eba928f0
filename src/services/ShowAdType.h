#pragma once
// ShowAdType: the kinds of advertisement request the game makes. A member's name is also the name of
// the platform activity's method that carries the request, so names and numbers never change.
#include <string_view>

namespace game {

// ShowAdType: request kinds; the names are the platform side's method names.
enum class ShowAdType {
    showBanner = 0,
    closeBanner = 1,
    showNativeBanner = 2,
    closeNativeBanner = 3,
    showInterstitialAd = 4,
    showRewardVideo = 5,
    showFullVideo = 6,
    showNativeInterstitialAd = 7,
    showMultipleNativeInterstitialAd = 8,
    showSplashAd = 9,
};

// The member's name ("showRewardVideo"); "unknown" for a value outside the list.
std::string_view ShowAdTypeName(ShowAdType type);

}  // namespace game
