/*
 * Plays a coin reward as two things timed to each other: tweens that count the texts, and one
 * sequence of coin sprites flying between them. AnimateCoinsFromTextToText drives both: it
 * measures the text ends, sizes the flight with FlyingCoinsFor, starts the counts, then inserts a
 * move per sprite into the sequence. The sequence carries this object's tween id, by which
 * StopCoinAnimation and IsFlying find it. The sound hooks are static, so all animators share them.
 */
#include "menu/CoinAnimator.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/kit/UiKit.h"
#include "localization/TextManager.h"

namespace game {
namespace {

// Canvas units of a flying coin, about the coin icon of the texts it flies between.
constexpr engine::Vec2 kFlyingCoinSize{64.0f, 64.0f};

}  // namespace

std::string CoinAnimator::FormatN0(long long value, const NumberFormat& format) {
    const bool negative = value < 0;
    // The sign is taken off first so that it doesn't count as a digit; with it, -123 would be
    // grouped as "- 123".
    std::string digits = std::to_string(negative ? -value : value);
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A separator goes in wherever a multiple of three digits is left. For 12345, n is 5 and
        // at i = 2 three digits remain, giving "12 345"; i > 0 keeps 123 from starting with a
        // separator.
        if (i > 0 && (n - i) % 3 == 0) out += format.groupSeparator;
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string CoinAnimator::CoinText(long long value, const NumberFormat& format) {
    return FormatN0(value, format) + TextManager::coinSpriteTag;
}

std::string CoinAnimator::CoinText(long long value) { return CoinText(value, NumberFormat{}); }

int CoinAnimator::FlyingCoinsFor(int coinsAdded) const {
    const int perCoin = std::max(1, coinsPerFlyingCoin);
    // With the defaults, 10000 coins give 2, raised to 6; 42000 give 10; 200000 give 47, cut to
    // 30. The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires, and perCoin is at least 1 so the division can't be by zero.
    return std::clamp(coinsAdded / perCoin, minFlyingCoins, std::max(minFlyingCoins, maxFlyingCoins));
}

engine::SceneObject& CoinAnimator::FlyingCoin(engine::Scene& scene, engine::Transform* parent) {
    engine::SceneObject& coin = scene.CreateObject("FlyingCoin", parent);
    auto& rect = coin.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(kFlyingCoinSize);
    engine::UiKit::AddImage(rect, "ui/coin_icon");
    return coin;
}

engine::Vec3 CoinAnimator::GetLastCharPosition(engine::RichText& text) {
    const engine::TextInfo& info = text.textInfo();
    // A text without characters has no last one to aim at, so its own position serves.
    if (info.characters.empty()) return text.transform().Position();
    const engine::TextInfo::Character& last = info.characters.back();
    const float half = last.pointSize * 0.5f;
    // Takes the character as a square of its point size: with size 40 and bottom left (100, 10),
    // the centre is (120, 30).
    const engine::Vec2 local = last.bottomLeft + engine::Vec2{half, half};
    return engine::Vec3(text.rectTransform().LocalToWorld(local), 0.0f);
}

void CoinAnimator::AnimateCoinsText(float coinsFrom, float coinsTo, engine::RichText& text, float duration) {
    engine::RichText* label = &text;  // not owning: the tween ends with its target
    // Copied so that the lambda, which runs after this call returns, holds its own format and
    // doesn't depend on this animator.
    NumberFormat format = nfi;
    engine::TweenManager::Get()
        .To(
            {}, [label, format](float v) { label->SetText(CoinText(static_cast<long long>(v), format)); },
            coinsTo, duration, engine::Ref<engine::Object>(text))
        .From(coinsFrom)
        .SetDelay(coinSpeed)
        .SetUpdate(true);
}

void CoinAnimator::PlayCoinSound() {
    // At most one sound plays per landing, the menu's first; with neither hook set the coin lands
    // silently.
    if (menuCoinSound) {
        menuCoinSound();
    } else if (levelCoinSound) {
        levelCoinSound();
    }
}

void CoinAnimator::AnimateCoinsFromTextToText(engine::RichText& from, engine::RichText& to, int coinsAdded,
                                              int finalCoins, bool animateFromText,
                                              std::function<void()> callBack) {
    engine::Log::Info("{} : :{}", from.gameObject().name, to.gameObject().name);
    // Both ends are measured before the counts begin to change the texts, and the coins keep these
    // points for the whole flight.
    const engine::Vec3 target = GetLastCharPosition(to);
    const engine::Vec3 source = GetLastCharPosition(from);

    const int n = FlyingCoinsFor(coinsAdded);
    // The time between the first and the last landing. With 10 coins and the defaults it is 0.9 s:
    // the counts wait 0.65 s and end at 1.55 s, just when the last coin, which leaves at 0.9 s,
    // arrives.
    const float d = coinAnimationDelay * static_cast<float>(n - 1);
    AnimateCoinsText(static_cast<float>(finalCoins - coinsAdded), static_cast<float>(finalCoins), to, d);
    if (animateFromText) AnimateCoinsText(static_cast<float>(coinsAdded), 0.0f, from, d);

    auto& tweens = engine::TweenManager::Get();
    engine::Sequence flight = tweens.NewSequence();
    const engine::Vec3 start{source.x, source.y, 0.0f};
    const engine::Vec3 path{target.x - source.x, target.y - source.y, 0.0f};
    engine::Transform* holder = coinsHolder ? &coinsHolder->transform() : &transform();  // not owning
    for (int i = 0; i < n; ++i) {
        // The counts are already running at this point, so they go on even when no coin can be
        // made.
        if (!coinTemplate) {
            engine::Log::Warning("CoinAnimator '{}': no coin template; nothing flies", gameObject().name);
            break;
        }
        engine::SceneObject& coin = engine::Instantiate(coinTemplate, holder);
        coin.transform().SetPosition(start);
        // Hidden until its turn; otherwise the whole batch would sit on the source text from the
        // start.
        coin.SetActive(false);
        engine::Ref<engine::SceneObject> coinRef(coin);
        const float at = static_cast<float>(i) * coinAnimationDelay;

        engine::Tween move = engine::TweenShortcuts::DoMove(coin.transform(), path, coinSpeed).SetRelative();
        // ease wins over animationCurve, so the curve has effect only once ease is unset.
        if (ease) {
            move.SetEase(*ease);
        } else if (!animationCurve.Empty()) {
            move.SetEase(animationCurve);
        }
        // The callbacks hold a Ref and test it, because the coin may be destroyed before its tween
        // starts or ends.
        move.OnStart([coinRef, start] {
            if (!coinRef) return;
            coinRef->SetActive(true);
            // Again once awake: a coin that wakes only now would lose the place given while it slept.
            coinRef->transform().SetPosition(start);
        });
        move.OnComplete([coinRef] {
            // Played before the test, so a landing is heard even if its sprite is already gone.
            PlayCoinSound();
            if (!coinRef) return;
            coinRef->SetActive(false);
            engine::Destroy(*coinRef);
        });
        flight.Insert(at, move);

        if (doArc) {
            // Out by arcValue and back: two yoyo loops of half the flight time, 0.325 s each at
            // the default speed, so the arc ends together with the move.
            engine::Tween arc = engine::TweenShortcuts::DoMove(coin.transform(), arcValue, coinSpeed * 0.5f)
                                    .SetRelative()
                                    .SetLoops(2, engine::LoopType::Yoyo);
            if (arcEase) {
                arc.SetEase(*arcEase);
            } else if (!arcAnimationCurve.Empty()) {
                arc.SetEase(arcAnimationCurve);
            }
            flight.Insert(at, arc);
        }
    }
    // The id is made from the same cast to Object as in StopCoinAnimation and IsFlying; the three
    // have to stay alike for the flight to be found.
    flight.SetId(engine::TweenId(static_cast<const engine::Object&>(*this))).SetUpdate(true);
    flight.OnComplete([end = std::move(callBack)] {
        if (end) end();
    });
}

void CoinAnimator::StopCoinAnimation() {
    engine::TweenManager::Get().Complete(engine::TweenId(static_cast<const engine::Object&>(*this)));
}

bool CoinAnimator::IsFlying() const {
    return engine::TweenManager::Get().IsTweening(engine::TweenId(static_cast<const engine::Object&>(*this)));
}

}  // namespace game
