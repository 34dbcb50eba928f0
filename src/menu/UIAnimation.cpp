#include "menu/UIAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Stand-ins until step 2 of the menu: the end states at once, without motion.
void UIAnimation::MoveInRect(engine::RectTransform& transformToMove, engine::Vec2 moveTo, float) {
    transformToMove.gameObject().SetActive(true);
    transformToMove.SetAnchoredPosition(moveTo);
}

void UIAnimation::MoveOutRect(engine::Vec2 moveTo, engine::RectTransform& transformToMove, float,
                              std::function<void()> onComplete) {
    transformToMove.SetAnchoredPosition(moveTo);
    if (onComplete) onComplete();
    transformToMove.gameObject().SetActive(false);
}

void UIAnimation::FadeInImage(engine::Image& image, engine::Color colorToFade, float, float colorAlpha,
                              std::function<void()> OnTweenEnd) {
    image.gameObject().SetActive(true);
    image.SetColor(colorToFade.WithAlpha(colorAlpha));
    if (OnTweenEnd) OnTweenEnd();
}

void UIAnimation::FadeOutImage(engine::Image& image, engine::Color colorToFade, float,
                               std::function<void()> OnTweenEnd) {
    image.SetColor(colorToFade.WithAlpha(0.0f));
    image.gameObject().SetActive(false);
    if (OnTweenEnd) OnTweenEnd();
}

bool UIAnimation::IsTweening(const engine::Object&) { return false; }

}  // namespace game
