#pragma once
// TutorialHintsBuilder: builds the tutorial's pieces into the level interface's canvas: the intro story
// panel (its text typed by a TypeWriterEffect, the whole panel as the skip area, the next button) under
// the fader, and the four hold hints above the driving buttons, just over the tutorial dimmer so that a
// hint stays lit when the dimmer comes. It hands the intro panel to the level interface. Laid out for
// 1920 × 1080 canvas units; everything starts hidden.
#include "engine/core/Ref.h"

namespace game {

class LevelTextController;
class LevelUIController;
class TutorialHints;

// TutorialHintsBuilder: builder of the intro panel and the hold hints.
class TutorialHintsBuilder {
public:
    static constexpr float kPanelScale = 2.0f;
    // Canvas units from a driving button's centre up to its hint's centre.
    static constexpr float kHintRise = 175.0f;

    static engine::Ref<TutorialHints> Build(LevelUIController& ui, LevelTextController* texts);
};

}  // namespace game
