#pragma once
// CustomQMSDK: the game's wrapper of the publisher's advertising library. It is kept across scenes (the
// first one is published as i), loads an interstitial each time it is enabled and answers whether a
// rewarded video is available. The publisher's application identifier and its three slot identifiers
// (splash, reward, interstitial) are settings of content/config/ads.json, object "publisher":
//   "publisher": { "appId": 23 letters, digits or '-', "splashSlotId": 8 letters,
//                  "rewardSlotId": 8 letters, "interstitialSlotId": 8 letters }
// A missing or malformed value is logged with its field and read as empty (or as given), never guessed.
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// CustomQMSDK: persistent wrapper of the publisher's library; only the interstitial slot is used.
class CustomQMSDK : public engine::Behaviour {
public:
    static constexpr const char* kInitLine = "Quillmoor Init";
    static constexpr const char* kSettingsObject = "publisher";
    static constexpr size_t kAppIdLength = 23;
    static constexpr size_t kSlotIdLength = 8;

    struct Settings {
        std::string appId;
        std::string splashSlotId;
        std::string rewardSlotId;
        std::string interstitialSlotId;
    };

    // The first wrapper created; later ones stay unregistered.
    static engine::Ref<CustomQMSDK> i;

    // The settings as the ad configuration text gives them; `source` names it in the log.
    static Settings ReadSettings(std::string_view json, std::string_view source);
    // The shipped file's settings (read once per call).
    static Settings ShippedSettings();

    // With the shipped settings.
    CustomQMSDK();
    explicit CustomQMSDK(Settings values);

    const std::string& appId() const { return settings.appId; }
    const std::string& interstitialSlotId() const { return settings.interstitialSlotId; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    bool IsRewardedVideoReady() const;
    void ShowRewardedVideo();
    void LoadInterstitialAd();
    // Shows the interstitial of the slot and loads the next one.
    void ShowInterstitialAd();

private:
    Settings settings;
};

}  // namespace game
