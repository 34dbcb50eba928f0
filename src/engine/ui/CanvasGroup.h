#pragma once
// CanvasGroup: settings for a whole subtree of the interface: its alpha multiplies every graphic
// below it, `interactable` false makes the buttons below unusable, `blocksRaycasts` false lets
// pointers pass through it.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasGroup : public Behaviour {
public:
    // Adds a RectTransform when the object has none (the canvas finds groups through it).
    void Awake() override;
    float alpha() const { return alphaValue; }
    void SetAlpha(float value) { alphaValue = math::Clamp01(value); }

    bool interactable = true;
    bool blocksRaycasts = true;

private:
    float alphaValue = 1.0f;
};

}  // namespace engine
