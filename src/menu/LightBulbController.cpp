/*
 * Plays one of three looping light shows on the bulbs. Start draws a number, ShowFor turns it into
 * a show, and StartShow builds that show as a single tween sequence whose steps call the colour
 * and intensity methods. Those methods pass the change on to each bulb, skipping empty references.
 * The sequence carries the controller's tween id, so the running show can be ended by StartShow or
 * OnDestroy.
 */
#include "menu/LightBulbController.h"

#include <memory>

#include "engine/core/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace game {
namespace {

// The colours in the order the two colour shows visit them.
constexpr LightBulb::LightColor kShowOrder[] = {LightBulb::LightColor::Blue, LightBulb::LightColor::Yellow,
                                                LightBulb::LightColor::Red, LightBulb::LightColor::Green};
// Draws 0–98: a third of the outcomes for each show.
constexpr int kShowDraws = 99;

}  // namespace

LightBulbController::Show LightBulbController::ShowFor(int draw) {
    // The bounds are inclusive, giving 33 draws to each show: 32 is still ColorSwitch, 33 and 65
    // are FadingColorSwitch, 66 is Fading.
    if (draw <= 32) return Show::ColorSwitch;
    if (draw <= 65) return Show::FadingColorSwitch;
    return Show::Fading;
}

void LightBulbController::Start() { StartShow(ShowFor(engine::Random::Range(0, kShowDraws))); }

void LightBulbController::OnDestroy() { engine::TweenManager::Get().Kill(engine::TweenId(*this)); }

void LightBulbController::StartShow(Show which) {
    currentShow = which;
    auto& tweens = engine::TweenManager::Get();
    // The old show must end before the new one is built; two loops would otherwise drive the same
    // bulbs against each other.
    tweens.Kill(engine::TweenId(*this));
    engine::Sequence show = tweens.NewSequence();
    LightBulbController* self = this;  // not owning; the show is killed when the controller goes
    // An intensity tween from `from` to `to`, applied by `apply`; each pass starts again from `from`.
    auto intensity = [&tweens, self](float from, float to, float seconds, std::function<void(float)> apply) {
        // The getter and setter share this value on the heap, because both outlive this call and
        // the tween reads back what it last wrote.
        auto value = std::make_shared<float>(from);
        return tweens
            .To([value] { return *value; },
                [value, apply](float v) {
                    *value = v;
                    apply(v);
                },
                to, seconds, engine::Ref<engine::Object>(self))
            .From(from);
    };
    switch (which) {
        case Show::ColorSwitch:
            for (LightBulb::LightColor c : kShowOrder) {
                // One colour lights per step and TurnOnColor switches the others off, so a pass
                // over four colours takes 4 × 0.5 = 2 s.
                show.AppendCallback([self, c] { self->TurnOnColor(c); }).AppendInterval(kSwitchSeconds);
            }
            break;
        case Show::FadingColorSwitch:
            for (LightBulb::LightColor c : kShowOrder) {
                auto apply = [self, c](float v) { self->ChangeColorIntensity(c, v); };
                // Each colour takes 0.5 + 1 + 0.5 = 2 s, so a full pass lasts 8 s.
                show.Append(intensity(0.0f, 1.0f, kFadeSeconds, apply))
                    .AppendInterval(kColorHoldSeconds)
                    .Append(intensity(1.0f, 0.0f, kFadeSeconds, apply));
            }
            break;
        case Show::Fading: {
            auto apply = [self](float v) { self->ChangeIntensity(v); };
            // All bulbs move together here, and a pass lasts 0.5 + 0.5 + 0.5 = 1.5 s.
            show.Append(intensity(0.0f, 1.0f, kFadeSeconds, apply))
                .AppendInterval(kAllHoldSeconds)
                .Append(intensity(1.0f, 0.0f, kFadeSeconds, apply));
            break;
        }
    }
    show.SetLoops(-1, engine::LoopType::Restart).SetId(engine::TweenId(*this));
}

void LightBulbController::TurnOnAll(bool turnOn) {
    for (const auto& bulb : lightBulbs) {
        if (bulb) bulb->TurnOn(turnOn);
    }
}

void LightBulbController::ChangeIntensity(float intensity) {
    for (const auto& bulb : lightBulbs) {
        if (bulb) bulb->ShineIntensity(intensity);
    }
}

void LightBulbController::ChangeColorIntensity(LightBulb::LightColor lightColor, float intensity) {
    for (const auto& bulb : lightBulbs) {
        // Bulbs of other colours keep the intensity they had, unlike TurnOnColor, which sets every
        // bulb.
        if (bulb && bulb->color == lightColor) bulb->ShineIntensity(intensity);
    }
}

void LightBulbController::TurnOnColor(LightBulb::LightColor lightColor) {
    for (const auto& bulb : lightBulbs) {
        if (bulb) bulb->TurnOn(bulb->color == lightColor);
    }
}

}  // namespace game
