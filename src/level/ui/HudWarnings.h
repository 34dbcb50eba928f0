#pragma once
// HudWarnings: the short warnings of the HUD ("out of fuel", "out of turbo", "too slow"). A warning takes
// the first hidden slot, fades in, holds and fades out on real time as the tween "WARNING" + its id, and
// hides its slot again; with every slot showing it is dropped.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/RichText.h"

namespace game {

class HudWarnings {
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kHoldSeconds = 1.5f;

    static std::string TweenId(int warningId) { return "WARNING" + std::to_string(warningId); }
    // Whether the warning is showing (its tween runs).
    static bool IsShowing(int warningId);
    // Shows `text` as warning `warningId` in the first hidden slot; false when every slot is showing.
    static bool Show(const std::vector<engine::Ref<engine::RichText>>& slots, int warningId,
                     const std::string& text);
    // Ends the warning at once (its slot hides).
    static void Hide(int warningId);
};

}  // namespace game
