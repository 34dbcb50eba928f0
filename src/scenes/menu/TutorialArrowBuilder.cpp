/*
 * Hangs an arrow picture and the animation that moves it on a button, under one holder that the
 * caller gets back switched off.
 */
#include "scenes/menu/TutorialArrowBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/kit/UiKit.h"
#include "tutorial/TutorialArrowAnimation.h"

namespace game {

engine::SceneObject& AddTutorialArrows(engine::Transform& button, const std::string& name, const engine::Place& arrow,
                                       float swing) {
    engine::RectTransform& arrows = engine::UiKit::AddStretched(button, name);
    engine::RectTransform& picture = engine::UiKit::AddPicture(arrows.transform(), "Arrow", "ui/tutorial_arrow", arrow);
    auto& animation = arrows.gameObject().AddComponent<TutorialArrowAnimation>();
    // Only one arrow is made here, so the second entry is null.
    animation.arrows = {engine::Ref<engine::RectTransform>(picture), nullptr};
    // With x at zero the travel is vertical: a swing of 24 gives {0, 24}.
    animation.distance = {0.0f, swing};
    // The picture is the holder's child, so this one switch hides it too.
    arrows.gameObject().SetActive(false);
    return arrows.gameObject();
}

}  // namespace game
