#pragma once
// HorizontalLayoutGroup: a LayoutGroup that lays its children out left to right.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public LayoutGroup {
protected:
    int MainAxis() const override { return 0; }
};

}  // namespace engine
