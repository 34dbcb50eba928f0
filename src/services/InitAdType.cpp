/*
 * Maps advertisement kinds to their exact, case-sensitive names and back, with one switch holding
 * the spelling for both directions.
 */
#include "services/InitAdType.h"

namespace game {

std::string_view InitAdTypeName(InitAdType type) {
    switch (type) {
        case InitAdType::initNativeBanner:
            return "initNativeBanner";
        case InitAdType::initNativeInterstitialAd:
            return "initNativeInterstitialAd";
        case InitAdType::initRewardVideo:
            return "initRewardVideo";
    }
    return "unknown";
}

std::optional<InitAdType> InitAdTypeFromName(std::string_view name) {
    // A new kind must be added to this list too, or its name will not be found.
    for (InitAdType t :
         {InitAdType::initNativeBanner, InitAdType::initNativeInterstitialAd, InitAdType::initRewardVideo}) {
        if (InitAdTypeName(t) == name) return t;
    }
    return std::nullopt;
}

}  // namespace game
