#pragma once
// LevelAdController: the rewarded-video offer on the level's result screen. Its button offers the run's
// coins once more (double coins); a successful video pays them and flies coins from the button to the
// result screen's total, a failed one gives the garage button back and leaves the offer dimmed. It also
// takes the outcome of the more-fuel video played through the publisher's library. The offer is active
// while its area (adBackground) is switched on, whether or not the hidden window around it is; it is
// absent in the tutorial. A glare sweeps over the button while it
// can be pressed (GlareSweep). One per level scene, published as I.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace engine {
class SceneObject;
}

namespace game {

class CoinAnimator;
class ResultScreen;

// LevelAdController: the result screen's double-coins offer and the level's rewarded-video outcomes.
class LevelAdController : public engine::Behaviour {
public:
    enum class RewardType { Coins = 0, MoreFuel = 1 };

    // Rewarded videos are asked for at this position.
    static constexpr int kRewardedVideoPosition = 2;

    static engine::Ref<LevelAdController> I;

    engine::Ref<engine::Button> adButton;
    engine::Ref<engine::CanvasGroup> adButtonGroup;
    engine::Ref<engine::RectTransform> adButtonGlare;
    engine::Ref<engine::RichText> adButtonText;
    engine::Ref<engine::SceneObject> adBackground;
    engine::Ref<CoinAnimator> coinAnimator;
    RewardType currentRewardType = RewardType::Coins;
    engine::Vec2 glareStartPosition;  // the glare's rest position; zero until recorded
    // The screen whose coins the offer doubles.
    engine::Ref<ResultScreen> resultScreen;

    void Awake() override;
    void OnDestroy() override;

    bool IsAdActive() const;
    // In the tutorial the offer goes away; otherwise it shows "0" coins until the count writes on it.
    void SetAdUI();
    void SetAdButtonText(const std::string& text);
    // Only while the offer is active: interactable and full alpha, or dimmed; `hide` takes the button away.
    void EnableAdButton(bool enabled, bool hide);
    void StartGlareAnimation();
    void StopGlareAnimation();
    bool GlareMoving() const;

    // Double coins (the button).
    void OnAdButtonClick();
    // More fuel through the publisher's library.
    void OnMoreFuelAdButtonClick();
    void OnAdSuccess();
    void OnAdFail();

    // Outcomes of a video played through the publisher's library.
    void RewardedVideoAdRewardedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAdShowFailedEvent(const std::string& error);
    void RewardedVideoAdEndedEvent();

private:
    void PayDoubleCoins();

    bool glareRecorded = false;
};

}  // namespace game
