#pragma once
// VerticalLayoutGroup: a LayoutGroup that lays its children out top to bottom.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public LayoutGroup {
protected:
    int MainAxis() const override { return 1; }
};

}  // namespace engine
