#pragma once
// TurboTutorialWindowBuilder: builds the turbo lesson window of normal levels over the HUD's fader: the
// title, a turbo button picture with the two bouncing tutorial arrows pointing at it, the two lines of
// instructions and the close button. It hands the window to the level interface, whose set-up slides it
// in once. Starts hidden below the screen; laid out for 1920 × 1080 canvas units.
#include "engine/core/Ref.h"

namespace game {

class LevelTextController;
class LevelUIController;
class TurboTutorialWindow;

// TurboTutorialWindowBuilder: builder of the turbo tutorial window.
class TurboTutorialWindowBuilder {
public:
    static constexpr float kWindowScale = 1.6f;
    // Canvas units of one arrow swing.
    static constexpr float kArrowSwing = 22.0f;

    static engine::Ref<TurboTutorialWindow> Build(LevelUIController& ui, LevelTextController* texts);
};

}  // namespace game
