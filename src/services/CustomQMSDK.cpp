#include "services/CustomQMSDK.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/content/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PublisherAds.h"
#include "services/AdParamsConfig.h"

namespace game {

engine::Ref<CustomQMSDK> CustomQMSDK::i;

namespace {

bool IsAppId(const std::string& s) {
    if (s.size() != CustomQMSDK::kAppIdLength) return false;
    for (unsigned char c : s) {
        if (!std::isalnum(c) && c != '-') return false;
    }
    return true;
}

bool IsSlotId(const std::string& s) {
    if (s.size() != CustomQMSDK::kSlotIdLength) return false;
    for (unsigned char c : s) {
        if (!std::isalpha(c)) return false;
    }
    return true;
}

// The text of one field, or empty (logged) when it is absent or not text.
std::string Field(const nlohmann::json& object, const char* name, std::string_view source) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_string()) {
        engine::Log::Warning("{}: {}.{}: missing; the publisher's library gets an empty identifier", source,
                             CustomQMSDK::kSettingsObject, name);
        return {};
    }
    return it->get<std::string>();
}

}  // namespace

CustomQMSDK::Settings CustomQMSDK::ReadSettings(std::string_view json, std::string_view source) {
    Settings s;
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Warning("{}: not a JSON object; the publisher's identifiers are empty", source);
        return s;
    }
    auto it = doc.find(kSettingsObject);
    if (it == doc.end()) {
        // The desktop build has no publisher's library and leaves the identifiers out on purpose.
        engine::Log::Info("{}: {}: missing; the publisher's identifiers are empty", source, kSettingsObject);
        return s;
    }
    if (!it->is_object()) {
        engine::Log::Warning("{}: {}: not an object; the publisher's identifiers are empty", source,
                             kSettingsObject);
        return s;
    }
    s.appId = Field(*it, "appId", source);
    s.splashSlotId = Field(*it, "splashSlotId", source);
    s.rewardSlotId = Field(*it, "rewardSlotId", source);
    s.interstitialSlotId = Field(*it, "interstitialSlotId", source);
    if (!s.appId.empty() && !IsAppId(s.appId)) {
        engine::Log::Warning("{}: {}.appId: expected {} letters, digits or '-'", source, kSettingsObject,
                             kAppIdLength);
    }
    const std::pair<const char*, const std::string*> slots[] = {
        {"splashSlotId", &s.splashSlotId},
        {"rewardSlotId", &s.rewardSlotId},
        {"interstitialSlotId", &s.interstitialSlotId}};
    for (const auto& [name, value] : slots) {
        if (!value->empty() && !IsSlotId(*value)) {
            engine::Log::Warning("{}: {}.{}: expected {} letters", source, kSettingsObject, name,
                                 kSlotIdLength);
        }
    }
    return s;
}

CustomQMSDK::Settings CustomQMSDK::ShippedSettings() {
    const auto text = engine::ContentPath::ReadText(AdParamsConfig::kFile);
    if (!text) return {};
    return ReadSettings(*text, "ads.json");
}

CustomQMSDK::CustomQMSDK() : settings(ShippedSettings()) {}

CustomQMSDK::CustomQMSDK(Settings values) : settings(std::move(values)) {}

void CustomQMSDK::Awake() {
    if (!i) {
        i = this;
        if (!transform().Parent()) engine::DontDestroyOnLoad(gameObject());
    }
    engine::Log::Info("{}", kInitLine);
}

void CustomQMSDK::OnEnable() { LoadInterstitialAd(); }

void CustomQMSDK::OnDestroy() {
    if (i.Get() == this) i.Reset();
}

bool CustomQMSDK::IsRewardedVideoReady() const {
    return engine::PublisherAds::Get().isRewardVideoADAvaliable();
}

void CustomQMSDK::ShowRewardedVideo() { engine::PublisherAds::Get().showRewardVideoAD(); }

void CustomQMSDK::LoadInterstitialAd() {
    engine::PublisherAds::Get().loadInterstitial(settings.interstitialSlotId);
    engine::Log::Info("load Interstitial");
}

void CustomQMSDK::ShowInterstitialAd() {
    engine::Log::Info("Interstitial ad Called");
    engine::PublisherAds::Get().showInterstitial(settings.interstitialSlotId);
    LoadInterstitialAd();
}

}  // namespace game
