#pragma once
// AdManager: the bookkeeping of the rewarded videos. It keeps the menu's coin reward for a video across
// launches (preference key "menuAdReward"), and plays the rewarded videos that go through the
// publisher's library, reporting to the level's offer at once when none is available.
#include <functional>

namespace game {

// AdManager: static menu reward and the publisher's rewarded video; no instances.
class AdManager {
public:
    static constexpr const char* kMenuAdRewardKey = "menuAdReward";
    // The smallest menu reward, and the reward of a fresh installation.
    static constexpr int kBaseAdReward = 150;

    // Coins the menu's rewarded video gives.
    static inline int menuAdReward = kBaseAdReward;
    // The smallest menu reward; the result screen compares half the run's coins with it.
    static inline int adReward = kBaseAdReward;

    // Start-up: the stored reward when there is one; otherwise the reward stays as it is.
    static void LoadMenuAdReward();
    // Stores the reward at once and logs it.
    static void SetMenuAdReward(int coins);

    // Whether the publisher's library has a rewarded video (never, in this build).
    static bool IsAdReady();
    // Shows the publisher's rewarded video, or reports the failure at once to the level's offer.
    static void ShowRewardedAd();
    // The level's offer that waits for the video: set by the live level ad controller while it lives
    // (outside a level nobody is waiting and it is unset).
    static inline std::function<void()> rewardedAdFailed;
};

}  // namespace game
