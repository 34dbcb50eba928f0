#pragma once
// GhostGapReadout: the small panel beside the distance bar that says how far behind or ahead of the
// ghost of the section's best run the player is, in seconds ("+1.3 s" behind in a warm red, "−0.4 s"
// ahead in green). It shows from the first gas press until the run ends. The unit comes from the text
// key "GHOST_GAP" ("{0} s" in English), the number with one decimal.
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class RichText;
class SceneObject;
}  // namespace engine

namespace game {

class GhostCar;

class GhostGapReadout : public engine::Behaviour {
public:
    engine::Ref<GhostCar> ghost;
    engine::Ref<engine::RichText> label;
    engine::Ref<engine::SceneObject> panel;  // shown while there is a gap to tell

    // Builds the panel to the right of `bar` (the distance bar's frame) and returns the readout.
    static GhostGapReadout& Build(engine::RectTransform& bar, GhostCar& ghost);
    // "+1.3 s", "−0.4 s", "0.0 s": the gap in seconds, in the current language's form.
    static std::string Text(double gap);

    void LateUpdate() override;

private:
    std::optional<double> shown;  // rounded to the tenth shown; none while hidden
};

}  // namespace game
