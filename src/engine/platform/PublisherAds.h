#pragma once
// PublisherAds: our own stand-in for the publisher's advertising library, answering as that library
// answers in this build: no rewarded video is ever available, showing one and loading an interstitial
// do nothing, and showing an interstitial reaches the platform side only on a phone, which this build
// never is. It writes down what it was asked, so a caller's requests can be checked.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class PublisherAds : public EngineModule {
public:
    explicit PublisherAds(Engine& engine);
    // The current engine's library.
    static PublisherAds& Get();

    // The library's four calls, under the library's own names.
    bool isRewardVideoADAvaliable() const { return false; }
    void showRewardVideoAD();
    void loadInterstitial(const std::string& slotId);
    void showInterstitial(const std::string& slotId);

    // What was asked, in order.
    int RewardVideoRequests() const { return rewardVideoRequests; }
    const std::vector<std::string>& InterstitialLoads() const { return interstitialLoads; }
    const std::vector<std::string>& InterstitialShows() const { return interstitialShows; }

private:
    int rewardVideoRequests = 0;
    std::vector<std::string> interstitialLoads;
    std::vector<std::string> interstitialShows;
};

}  // namespace engine
