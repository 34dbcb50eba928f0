#pragma once
// IronSourceInit: starts the ad network's agent once per launch, for rewarded videos only, with network
// state tracking on, and tells it whenever the application is paused or resumed. Kept across scenes; the
// first one is published as Instance. The application key is a setting of content/config/ads.json:
//   "adNetwork": { "appKey": 8 hexadecimal characters }
// Without a key the agent is not started (logged): an agent started with no key would only fail later.
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// IronSourceInit: persistent start-up of the ad network's agent.
class IronSourceInit : public engine::Behaviour {
public:
    static constexpr const char* kSettingsObject = "adNetwork";
    static constexpr size_t kAppKeyLength = 8;

    static engine::Ref<IronSourceInit> Instance;

    // The key as the ad configuration text gives it (empty, logged, when absent); `source` names it.
    static std::string ReadAppKey(std::string_view json, std::string_view source);
    static std::string ShippedAppKey();

    // With the shipped key.
    IronSourceInit();
    explicit IronSourceInit(std::string appKey);

    // The ad network's application key.
    std::string APP_KEY;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace game
