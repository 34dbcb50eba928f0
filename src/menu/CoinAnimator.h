#pragma once
// CoinAnimator: shows a coin reward arriving. Coin sprites fly one after another from the end of one text
// (where the reward is written) to the end of another (the coin balance) while the balance counts up to
// its new value and, if asked, the reward text counts down to zero; the counting ends as the last coin
// lands. Used by the menu's rewarded-coin offer and by the result screen's double-coins offer.
//
// The flight and the counts are interface motion and run on real time, so they keep their timing under
// slow motion or a paused game.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Curve.h"
#include "engine/tween/Ease.h"

namespace engine {
class RichText;
class Scene;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

// CoinAnimator: coin flight from text to text with the counts that go with it.
class CoinAnimator : public engine::Behaviour {
public:
    // How coin amounts are written: groups of three digits split by a space ("12 345").
    struct NumberFormat {
        std::string groupSeparator = " ";
        std::string decimalSeparator = ".";
    };

    // Plays the menu's coin sound while the menu audio lives (the menu audio sets it and clears it on
    // going away); without it a landing coin plays the level audio's coin sound, set the same way by the
    // live level audio.
    static inline std::function<void()> menuCoinSound;
    static inline std::function<void()> levelCoinSound;

    float coinSpeed = 0.65f;          // seconds of one coin's flight; also the delay before the counts
    float coinAnimationDelay = 0.1f;  // seconds between two coins leaving
    int coinsPerFlyingCoin = 4200;    // coins of reward one flying sprite stands for
    int minFlyingCoins = 6;
    int maxFlyingCoins = 30;
    std::optional<engine::Ease> ease = engine::Ease::Linear;  // unset: animationCurve, else the default
    engine::Curve animationCurve;
    bool doArc = false;
    engine::Vec3 arcValue;                // offset of the arc's peak, canvas units
    std::optional<engine::Ease> arcEase;  // unset: arcAnimationCurve, else the default
    engine::Curve arcAnimationCurve;
    // Builds one flying coin under the given parent.
    engine::Prefab coinTemplate;
    engine::Ref<engine::SceneObject> coinsHolder;
    NumberFormat nfi;

    // "N0" with the given format: 12345 → "12 345", -1000 → "-1 000".
    static std::string FormatN0(long long value, const NumberFormat& format);
    // An amount as coin texts show it: "12 345 <sprite=0>".
    static std::string CoinText(long long value, const NumberFormat& format);
    static std::string CoinText(long long value);

    // The game's flying coin (the coin icon, 64 canvas units), the template the two offers use.
    static engine::SceneObject& FlyingCoin(engine::Scene& scene, engine::Transform* parent);

    // Number of sprites for a reward: coinsAdded / coinsPerFlyingCoin within [min, max].
    int FlyingCoinsFor(int coinsAdded) const;

    // Coins fly from the end of `from` to the end of `to`; `to` counts from finalCoins − coinsAdded up to
    // finalCoins and, with animateFromText, `from` counts from coinsAdded down to 0. callBack runs when the
    // last coin has landed.
    void AnimateCoinsFromTextToText(engine::RichText& from, engine::RichText& to, int coinsAdded,
                                    int finalCoins, bool animateFromText,
                                    std::function<void()> callBack = {});
    // Counts `text` from coinsFrom to coinsTo over duration seconds, starting coinSpeed seconds from now.
    void AnimateCoinsText(float coinsFrom, float coinsTo, engine::RichText& text, float duration);
    // World position of about the centre of the text's last character (the coin that ends coin texts).
    static engine::Vec3 GetLastCharPosition(engine::RichText& text);
    // Lands every coin still in the air at once.
    void StopCoinAnimation();

    // The flight is under way (coins still in the air).
    bool IsFlying() const;

private:
    static void PlayCoinSound();
};

}  // namespace game
