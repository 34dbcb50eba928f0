/*
 * Enabling records where the arrows stand and starts an endless tween on each; disabling kills
 * those tweens and writes the recorded places back. An empty arrow slot is skipped throughout.
 */
#include "tutorial/TutorialArrowAnimation.h"

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

namespace game {

void TutorialArrowAnimation::OnEnable() {
    for (size_t i = 0; i < arrows.size(); ++i) {
        if (arrows[i]) originalPositions[i] = arrows[i]->anchoredPosition();
    }
    remembered = true;
    // With distance {0, 22}, arrow 0 moves down 22 and arrow 1 up 22, so a pair placed above and
    // below a button closes in on it.
    const engine::Vec2 targets[2] = {originalPositions[0] - distance, originalPositions[1] + distance};
    for (size_t i = 0; i < arrows.size(); ++i) {
        if (!arrows[i]) continue;
        engine::TweenShortcuts::DoProperty(*arrows[i], &engine::RectTransform::anchoredPosition,
                                           &engine::RectTransform::SetAnchoredPosition, targets[i], speed)
            .From(originalPositions[i])
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetUpdate(true);
    }
}

void TutorialArrowAnimation::OnDisable() {
    if (!engine::Engine::HasCurrent()) return;
    for (size_t i = 0; i < arrows.size(); ++i) {
        if (!arrows[i]) continue;
        engine::TweenManager::Get().Kill(engine::TweenId(arrows[i]));
        // A killed tween leaves its arrow mid-swing, and the next OnEnable would record that point
        // as the new start.
        if (remembered) arrows[i]->SetAnchoredPosition(originalPositions[i]);
    }
}

bool TutorialArrowAnimation::Swinging() const {
    for (const auto& arrow : arrows) {
        if (arrow && engine::TweenManager::Get().IsTweening(engine::TweenId(arrow))) return true;
    }
    return false;
}

}  // namespace game
