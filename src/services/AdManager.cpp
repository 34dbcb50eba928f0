/*
 * Keeps the menu video's coin reward in a static value backed by the preferences, and starts
 * rewarded videos. Until LoadMenuAdReward runs, a reward stored by an earlier launch has no
 * effect.
 */
#include "services/AdManager.h"

#include "engine/core/Log.h"
#include "engine/platform/PublisherAds.h"
#include "engine/prefs/Preferences.h"

namespace game {

void AdManager::LoadMenuAdReward() {
    if (!engine::Preferences::HasCurrent()) return;
    const engine::Preferences& prefs = engine::Preferences::Current();
    if (prefs.HasKey(kMenuAdRewardKey)) menuAdReward = prefs.GetInt(kMenuAdRewardKey, menuAdReward);
}

void AdManager::SetMenuAdReward(int coins) {
    menuAdReward = coins;
    // Without current preferences the new reward still holds for this run, but nothing is stored
    // for the next launch.
    if (engine::Preferences::HasCurrent()) engine::Preferences::Current().SetInt(kMenuAdRewardKey, coins);
    engine::Log::Info("menuAdReward: {}", coins);
}

bool AdManager::IsAdReady() { return engine::PublisherAds::Get().isRewardVideoADAvaliable(); }

void AdManager::ShowRewardedAd() {
    if (IsAdReady()) {
        engine::PublisherAds::Get().showRewardVideoAD();
        return;
    }
    // No video: the level's offer takes its failure path now (outside a level nobody is waiting).
    if (rewardedAdFailed) rewardedAdFailed();
}

}  // namespace game
