#pragma once
// WarningSlot: the panel behind one warning text fades with the text. The warning tweens drive only the
// label's alpha; the slot copies it to its panel after the tweens of the frame, so both come and go
// together.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

namespace game {

// WarningSlot: keeps a warning panel's alpha on its label's.
class WarningSlot : public engine::Behaviour {
public:
    engine::Ref<engine::RichText> label;
    engine::Ref<engine::Image> panel;

    void LateUpdate() override;
};

}  // namespace game
