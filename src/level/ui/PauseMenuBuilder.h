#pragma once
// PauseMenuBuilder: builds the pause button in the HUD's top-left corner (bound to the pause key, under
// the tutorial dimmer and the fader) and the pause window over the fader: title, resume, restart and
// garage buttons, and the music and sound buttons, which it hands to the level interface. The window
// starts hidden below the screen. Laid out for 1920 × 1080 canvas units.
#include "engine/core/Ref.h"

namespace game {

class LevelTextController;
class LevelUIController;
class PauseMenu;

// PauseMenuBuilder: builder of the pause button and window.
class PauseMenuBuilder {
public:
    static constexpr float kWindowScale = 1.6f;

    // Builds under the canvas that holds `ui`; the texts' labels are handed to `texts` when given.
    static engine::Ref<PauseMenu> Build(LevelUIController& ui, LevelTextController* texts);
};

}  // namespace game
