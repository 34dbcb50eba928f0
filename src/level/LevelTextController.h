#pragma once
// LevelTextController: fills the level's fixed labels (turbo window, result screen, pause menu and, in
// the tutorial, the intro and the hold hints) with the interface texts of the current language. The
// level interface gives it its labels; a label it has not been given is passed over.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RichText;
}

namespace game {

// LevelTextController: localized texts of the level's labels.
class LevelTextController : public engine::Behaviour {
public:
    engine::Ref<engine::RichText> turboWindow1Text;
    engine::Ref<engine::RichText> turboWindow2Text;
    engine::Ref<engine::RichText> turboWindow3Text;
    engine::Ref<engine::RichText> distanceText;
    engine::Ref<engine::RichText> zombieHitsText;
    engine::Ref<engine::RichText> averageSpeedText;
    engine::Ref<engine::RichText> totalCoinsText;
    engine::Ref<engine::RichText> resultGarageText;
    engine::Ref<engine::RichText> adText;
    engine::Ref<engine::RichText> pauseText;
    engine::Ref<engine::RichText> resumeText;
    engine::Ref<engine::RichText> restartText;
    engine::Ref<engine::RichText> garageText;
    engine::Ref<engine::RichText> introText;
    engine::Ref<engine::RichText> nextButtonText;
    engine::Ref<engine::RichText> gasHoldText;
    engine::Ref<engine::RichText> turboHoldText;
    engine::Ref<engine::RichText> rightTurnText;
    engine::Ref<engine::RichText> leftTurnText;

    // Called by the level set-up; the tutorial texts only while the tutorial runs.
    void Init();
};

}  // namespace game
