/*
 * Keeps the latest values passed to each call; a repeated init replaces the key and units while
 * its count goes on rising.
 */
#include "engine/platform/AdNetworkAgent.h"

namespace engine {

AdNetworkAgent::AdNetworkAgent(Engine&) {}

AdNetworkAgent& AdNetworkAgent::Get() { return Engine::Current().Module<AdNetworkAgent>(); }

void AdNetworkAgent::init(const std::string& key, const std::vector<AdUnit>& units) {
    ++initCount;
    appKey = key;
    adUnits = units;
}

void AdNetworkAgent::shouldTrackNetworkState(bool track) { trackNetworkState = track; }

void AdNetworkAgent::onApplicationPause(bool isPaused) { paused = isPaused; }

}  // namespace engine
