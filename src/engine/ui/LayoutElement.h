#pragma once
// LayoutElement: sizes an element asks of the layout group it sits in (canvas units; a negative
// value leaves that size to the element's content), or ignoreLayout to be left where it is.
#include "engine/core/Behaviour.h"

namespace engine {

class LayoutElement : public Behaviour {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
};

}  // namespace engine
