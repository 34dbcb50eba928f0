#pragma once
// TutorialArrowAnimation: two arrows that bounce towards a button while they are shown: arrow 0 swings
// to its position − distance and arrow 1 to its position + distance, each in `speed` seconds and back,
// forever. Hiding them stops the swing and puts both back where they started, so showing them again
// swings about the same places. Interface motion on real time.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

// TutorialArrowAnimation: the bouncing pair of tutorial arrows.
class TutorialArrowAnimation : public engine::Behaviour {
public:
    float speed = 0.25f;    // seconds per half swing
    engine::Vec2 distance;  // canvas units of one swing
    std::array<engine::Ref<engine::RectTransform>, 2> arrows;
    std::array<engine::Vec2, 2> originalPositions{};

    void OnEnable() override;
    void OnDisable() override;

    bool Swinging() const;

private:
    bool remembered = false;
};

}  // namespace game
