#include "engine/platform/PublisherAds.h"

namespace engine {

PublisherAds::PublisherAds(Engine&) {}

PublisherAds& PublisherAds::Get() { return Engine::Current().Module<PublisherAds>(); }

void PublisherAds::showRewardVideoAD() { ++rewardVideoRequests; }

void PublisherAds::loadInterstitial(const std::string& slotId) { interstitialLoads.push_back(slotId); }

void PublisherAds::showInterstitial(const std::string& slotId) {
    // Only the phone build hands the slot to the platform side; here the request ends with the record.
    interstitialShows.push_back(slotId);
}

}  // namespace engine
