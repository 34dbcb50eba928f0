#pragma once
// UiParts: the interface components on one object, found once and kept by its RectTransform while
// the object's component list stays the same (the canvas looks them up for every element every
// frame).
#include <vector>

namespace engine {

class Button;
class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask;
class ScrollView;

struct UiParts {
    std::vector<Graphic*> graphics;  // not owning, all below
    LayoutGroup* layoutGroup = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* element = nullptr;
    CanvasGroup* group = nullptr;
    RectMask* mask = nullptr;
    Button* button = nullptr;
    ScrollView* scroll = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace engine
