#pragma once
// ContentSizeFitter: sizes its element to the minimum or preferred size of its content (its layout
// group's children, its text) on each axis it is asked to; a card list in a scroll view grows with
// its cards this way.
#include "engine/core/Behaviour.h"

namespace engine {

class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Applies the fit now (the canvas calls it in its layout pass before placing the element).
    void Fit();
};

}  // namespace engine
