/*
 * Reads the publisher's identifiers and passes rewarded video and interstitial calls on to the
 * publisher's library. The settings are fixed at construction, so they are in place before Awake
 * and OnEnable run; OnEnable then requests the first interstitial, and showing one requests the
 * next. Reading is lenient, unlike that of the gateway's own settings: problems are logged and
 * leave empty or unchanged identifiers, and the wrapper is still built. The static i refers to the
 * first wrapper to wake and is released only by that same wrapper.
 */
#include "services/CustomQMSDK.h"

#include <cctype>

#include "engine/content/ContentPath.h"
#include "engine/content/RecordReader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PublisherAds.h"
#include "services/AdParamsConfig.h"

namespace game {

engine::Ref<CustomQMSDK> CustomQMSDK::i;

namespace {

using Settings = CustomQMSDK::Settings;

// Checks the form only: exactly kAppIdLength characters, each a letter, digit or '-'. The unsigned
// char matters, because std::isalnum is undefined for negative values other than EOF.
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

// The text of one identifier, or empty (logged) when it is absent or not text: the others still count.
std::string Identifier(const engine::RecordReader& publisher, const char* name, std::string_view source) {
    const nlohmann::json* v = publisher.Find(name);
    if (!v || !v->is_string()) {
        engine::Log::Warning("{}: {}: missing; the publisher's library gets an empty identifier", source,
                             publisher.FieldPath(name));
        return {};
    }
    return v->get<std::string>();
}

// Missing identifiers are dealt with one at a time, so a bad splash slot does not cost the
// interstitial slot its value.
Settings ReadPublisher(const engine::RecordReader& root, std::string_view source) {
    Settings s;
    const nlohmann::json* object = root.Find(CustomQMSDK::kSettingsObject);
    if (!object) {
        // The desktop build has no publisher's library and leaves the identifiers out on purpose.
        engine::Log::Info("{}: {}: missing; the publisher's identifiers are empty", source,
                          CustomQMSDK::kSettingsObject);
        return s;
    }
    if (!object->is_object()) {
        engine::Log::Warning("{}: {}: not an object; the publisher's identifiers are empty", source,
                             CustomQMSDK::kSettingsObject);
        return s;
    }
    const engine::RecordReader publisher(*object, CustomQMSDK::kSettingsObject);
    s.appId = Identifier(publisher, "appId", source);
    s.splashSlotId = Identifier(publisher, "splashSlotId", source);
    s.rewardSlotId = Identifier(publisher, "rewardSlotId", source);
    s.interstitialSlotId = Identifier(publisher, "interstitialSlotId", source);
    // A wrong form is only logged and the value stays as given: an appId of 22 letters draws a
    // warning and is still returned. Empty ones are skipped here, since an absent identifier has
    // already been logged.
    if (!s.appId.empty() && !IsAppId(s.appId)) {
        engine::Log::Warning("{}: {}: expected {} letters, digits or '-'", source,
                             publisher.FieldPath("appId"), CustomQMSDK::kAppIdLength);
    }
    const std::pair<const char*, const std::string*> slots[] = {
        {"splashSlotId", &s.splashSlotId},
        {"rewardSlotId", &s.rewardSlotId},
        {"interstitialSlotId", &s.interstitialSlotId}};
    for (const auto& [name, value] : slots) {
        if (!value->empty() && !IsSlotId(*value))
            engine::Log::Warning("{}: {}: expected {} letters", source, publisher.FieldPath(name),
                                 CustomQMSDK::kSlotIdLength);
    }
    return s;
}

}  // namespace

// Text that cannot be parsed gives four empty identifiers and a warning, so callers need no error
// path.
CustomQMSDK::Settings CustomQMSDK::ReadSettings(std::string_view json, std::string_view source) {
    std::string error;
    auto settings = engine::RecordReader::ParseText(
        json, source, error, [&](const engine::RecordReader& root) { return ReadPublisher(root, source); });
    if (!settings) {
        engine::Log::Warning("{}; the publisher's identifiers are empty", error);
        return {};
    }
    return *settings;
}

// Reads the same file as AdParamsConfig but takes only the publisher's object from it. An
// unreadable file gives empty settings.
CustomQMSDK::Settings CustomQMSDK::ShippedSettings() {
    const auto text = engine::ContentPath::ReadText(AdParamsConfig::kFile);
    if (!text) return {};
    return ReadSettings(*text, "ads.json");
}

CustomQMSDK::CustomQMSDK() : settings(ShippedSettings()) {}

CustomQMSDK::CustomQMSDK(Settings values) : settings(std::move(values)) {}

void CustomQMSDK::Awake() {
    // A later wrapper leaves i alone, yet it still logs the line below and loads an interstitial
    // when enabled.
    if (!i) {
        i = this;
        // Only an object without a parent is marked to outlast its scene; one under a parent can
        // still become i.
        if (!transform().Parent()) engine::DontDestroyOnLoad(gameObject());
    }
    engine::Log::Info("{}", kInitLine);
}

void CustomQMSDK::OnEnable() { LoadInterstitialAd(); }

void CustomQMSDK::OnDestroy() {
    // The comparison keeps a later wrapper's destruction from clearing the published one. Once i
    // is reset, the next wrapper to wake takes its place.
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
    // Requests the next interstitial straight after the show call, without waiting for the ad to
    // close.
    LoadInterstitialAd();
}

}  // namespace game
