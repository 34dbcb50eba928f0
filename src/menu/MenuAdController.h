#pragma once
// MenuAdController: the menu's coin offer. Its button, with a glare sweeping over it, gives the stored
// menu reward (150 coins on a fresh install, then what the last run set) for a rewarded video: a success
// pays it and flies coins from the button into the top bar's balance; after a failed video the button
// stays disabled until the menu is set up again. It is hidden in the tutorial. It also takes the outcome
// of a free-upgrade video played through the publisher's library. Published as I.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class RectTransform;
class RichText;
}  // namespace engine

namespace game {

class CoinAnimator;

// MenuAdController: the menu's rewarded-coin offer and its video outcomes.
class MenuAdController : public engine::Behaviour {
public:
    static constexpr int kRewardedVideoPosition = 2;

    static inline engine::Ref<MenuAdController> I;

    engine::Ref<engine::RichText> adRewardText;
    engine::Ref<engine::Button> adButton;
    engine::Ref<engine::RectTransform> adButtonGlare;
    engine::Ref<CoinAnimator> coinAnimator;
    bool freeUpgradeReward = false;  // the pending video is for a free upgrade
    engine::Vec2 glareStartPosition;

    void Awake() override;
    void OnDestroy() override;

    // Hidden in the tutorial; otherwise "+" reward and the coin icon, interactable, with the glare.
    void SetAdButton();
    void EnableAdButton(bool enable);
    void StartAdBtnAnimation();
    void StopAdBtnAnimation();
    bool GlareMoving() const;

    void OnAdButtonClick();
    void OnFreeUpgradeButtonClick();

    void RewardedVideoAdRewardedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAdShowFailedEvent(const std::string& error);
    void RewardedVideoAdEndedEvent();

private:
    void PayMenuReward(bool flyCoins);

    bool glareRecorded = false;
};

}  // namespace game
