#pragma once
// AdNetworkAgent: our own stand-in for the ad network's agent. In this build the network shows nothing;
// the agent keeps what the game told it — the application key and ad units it was started with, whether
// it tracks the network state, and whether the application is paused — so the start-up can be checked.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class AdNetworkAgent : public EngineModule {
public:
    // The kinds of advertisement the agent can be started for.
    enum class AdUnit { RewardedVideo, Interstitial, Offerwall, Banner };

    explicit AdNetworkAgent(Engine& engine);
    // The current engine's agent.
    static AdNetworkAgent& Get();

    // The agent's calls, under the network's own names.
    void init(const std::string& appKey, const std::vector<AdUnit>& adUnits);
    void shouldTrackNetworkState(bool track);
    void onApplicationPause(bool isPaused);

    bool IsInitialised() const { return initCount > 0; }
    int InitCount() const { return initCount; }
    const std::string& AppKey() const { return appKey; }
    const std::vector<AdUnit>& AdUnits() const { return adUnits; }
    bool TracksNetworkState() const { return trackNetworkState; }
    bool IsPaused() const { return paused; }

private:
    int initCount = 0;
    std::string appKey;
    std::vector<AdUnit> adUnits;
    bool trackNetworkState = false;
    bool paused = false;
};

}  // namespace engine
