#pragma once
// InitAdType: the advertisement kinds the platform side prepares when the game starts. A member's name
// is the platform activity's method that prepares it, and the name is what the ad configuration file
// writes, so names and numbers never change.
#include <optional>
#include <string_view>

namespace game {

// InitAdType: kinds prepared at start; the names are the platform side's method names.
enum class InitAdType {
    initNativeBanner = 0,
    initNativeInterstitialAd = 1,
    initRewardVideo = 2,
};

// The member's name ("initRewardVideo"); "unknown" for a value outside the list.
std::string_view InitAdTypeName(InitAdType type);
// The member of that exact name, or none.
std::optional<InitAdType> InitAdTypeFromName(std::string_view name);

}  // namespace game
