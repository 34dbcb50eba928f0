#pragma once
// TurboTutorialWindow: the one-time window of a normal level that explains the turbo after its first
// upgrade. The level set-up slides it in over the dimmed level when "showTurboTutorial" is stored true
// (and stores it false); its close button slides it out and lifts the dimmer. Interface motion on real
// time.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace game {

class LevelUIController;

// TurboTutorialWindow: the turbo lesson window of normal levels and its close button.
class TurboTutorialWindow : public engine::Behaviour {
public:
    static constexpr float kFadeOutDelay = 0.1f;
    static constexpr float kSlideOutSeconds = 0.35f;
    static constexpr engine::Vec2 kHiddenPosition{0.0f, -1550.0f};

    engine::Ref<LevelUIController> levelUI;  // the fader
    engine::Ref<engine::RectTransform> window;
    engine::Ref<engine::Button> closeButton;

    // Binds the close button; the builder calls it once.
    void ConnectButtons();
    void CloseTutorialWindow();
    bool IsShowing() const;
};

}  // namespace game
