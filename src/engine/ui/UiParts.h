#pragma once
// UiParts: the interface components on one object, found once and kept by its RectTransform while
// the object's component list stays the same (the canvas looks them up for every element every
// frame).
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Button;
class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class CoverFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask;
class ScaleToFit;
class ScrollView;

struct UiParts {
    // Refs, so a component destroyed since the last look reads null rather than dangling.
    std::vector<Ref<Graphic>> graphics;
    Ref<LayoutGroup> layoutGroup;
    Ref<ContentSizeFitter> fitter;
    Ref<CoverFitter> cover;
    Ref<ScaleToFit> scaleToFit;
    Ref<LayoutElement> element;
    Ref<CanvasGroup> group;
    Ref<RectMask> mask;
    Ref<Button> button;
    Ref<ScrollView> scroll;
    Ref<Canvas> canvas;
};

}  // namespace engine
