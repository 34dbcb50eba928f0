#pragma once
// ResultScreenBuilder: builds the result screen into the level interface's canvas: the window (header
// with its emblem, the distance bar with the best-distance marker, the rows of distance, zombies hit and
// average speed with their differences and coins, the total, the garage button and the double-coins
// offer with its glare), the skip area over it and the holder of the flying coins. Everything starts
// hidden, below the screen, over the HUD's fader. Laid out for 1920 × 1080 canvas units.
#include "engine/core/Ref.h"

namespace game {

class CoinAnimator;
class LevelAdController;
class LevelTextController;
class LevelUIController;
class ResultScreen;

// What the build made.
struct ResultScreenParts {
    engine::Ref<ResultScreen> screen;
    engine::Ref<LevelAdController> offer;
    engine::Ref<CoinAnimator> coinAnimator;
};

// ResultScreenBuilder: builder of the result window and its offer.
class ResultScreenBuilder {
public:
    // Picture pixels to canvas units of the window.
    static constexpr float kWindowScale = 2.0f;

    // Builds under the canvas that holds `ui`; the row and button names are handed to `texts` when given.
    static ResultScreenParts Build(LevelUIController& ui, LevelTextController* texts);
};

}  // namespace game
