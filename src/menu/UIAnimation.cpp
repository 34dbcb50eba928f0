/*
 * Builds each motion as a tween and ties the object's active state to it: showing activates in
 * OnStart, hiding deactivates in OnComplete, so a delayed show stays as it was until its delay has
 * passed. The callbacks run later than the call that made them, so they hold the object through a
 * Ref and test it first.
 */
#include "menu/UIAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/kit/GraphicTweens.h"

namespace game {
namespace {

// moveTo is an absolute anchored position, not an offset. OutBack runs past it and settles back;
// InBack first pulls away from it.
engine::Tween MoveRect(engine::RectTransform& rect, engine::Vec2 moveTo, float delay, engine::Ease ease) {
    return engine::TweenShortcuts::DoProperty(rect, &engine::RectTransform::anchoredPosition,
                                              &engine::RectTransform::SetAnchoredPosition, moveTo,
                                              UIAnimation::kDuration)
        .SetEase(ease)
        .SetDelay(delay)
        .SetId(engine::TweenId(rect.gameObject()));
}

engine::Tween FadeImage(engine::Image& image, engine::Color to, float delay) {
    return engine::GraphicTweens::Tint(image, to, UIAnimation::kDuration).SetDelay(delay);
}

}  // namespace

void UIAnimation::MoveInRect(engine::RectTransform& transformToMove, engine::Vec2 moveTo, float delay) {
    engine::Ref<engine::SceneObject> object(transformToMove.gameObject());
    MoveRect(transformToMove, moveTo, delay, engine::Ease::OutBack).OnStart([object] {
        if (object) object->SetActive(true);
    });
}

void UIAnimation::MoveOutRect(engine::Vec2 moveTo, engine::RectTransform& transformToMove, float delay,
                              std::function<void()> onComplete) {
    engine::Ref<engine::SceneObject> object(transformToMove.gameObject());
    MoveRect(transformToMove, moveTo, delay, engine::Ease::InBack)
        .OnComplete([object, onComplete = std::move(onComplete)] {
            // onComplete still finds the object active. The Ref is tested only afterwards, because
            // the callback may have destroyed the object.
            if (onComplete) onComplete();
            if (object) object->SetActive(false);
        });
}

void UIAnimation::FadeInImage(engine::Image& image, engine::Color colorToFade, float delay, float colorAlpha,
                              std::function<void()> OnTweenEnd) {
    // Cleared before the delay, so an image that is already active does not show its old alpha
    // while it waits. Since alpha is replaced at both ends, a caller can pass the image's current
    // colour even after a fade-out left it at 0: with colorAlpha 0.65 it still ends at 0.65.
    image.SetColor(colorToFade.WithAlpha(0.0f));
    engine::Ref<engine::SceneObject> object(image.gameObject());
    auto tween = FadeImage(image, colorToFade.WithAlpha(colorAlpha), delay).OnStart([object] {
        if (object) object->SetActive(true);
    });
    if (OnTweenEnd) tween.OnComplete(std::move(OnTweenEnd));
}

void UIAnimation::FadeOutImage(engine::Image& image, engine::Color colorToFade, float delay,
                               std::function<void()> OnTweenEnd) {
    engine::Ref<engine::SceneObject> object(image.gameObject());
    FadeImage(image, colorToFade.WithAlpha(0.0f), delay)
        .OnComplete([object, OnTweenEnd = std::move(OnTweenEnd)] {
            // The reverse of MoveOutRect's order: OnTweenEnd finds the object already inactive, so
            // if it shows the object again, that lasts.
            if (object) object->SetActive(false);
            if (OnTweenEnd) OnTweenEnd();
        });
}

bool UIAnimation::IsTweening(const engine::Object& target) {
    return engine::TweenManager::Get().IsTweening(engine::TweenId(target));
}

}  // namespace game
