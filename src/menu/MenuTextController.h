#pragma once
// MenuTextController: writes the localized labels of the menu scene from the text store, and tells the
// listeners that show texts of their own (the upgrade window, the rate-us window) that the language
// changed. Published as I (the first one wins).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class RichText;
}

namespace game {

// MenuTextController: the menu's labels and the language-change event.
class MenuTextController : public engine::Behaviour {
public:
    static inline engine::Ref<MenuTextController> I;
    // Raised by SetTexts after the labels are written; the upgrade and rate-us windows listen.
    static inline engine::UiEvent OnLanguageChange;

    engine::Ref<engine::RichText> playText;
    engine::Ref<engine::RichText> mapText;
    engine::Ref<engine::RichText> stageText;
    engine::Ref<engine::RichText> tutorialGarageText;
    engine::Ref<engine::RichText> quitHeaderText;
    engine::Ref<engine::RichText> quitQuestionText;
    engine::Ref<engine::RichText> quitYesButtonText;
    engine::Ref<engine::RichText> resetProgressYesBtnText;
    engine::Ref<engine::RichText> quitNoButtonText;
    engine::Ref<engine::RichText> resetProgressNoBtnText;
    engine::Ref<engine::RichText> settingsHeaderText;
    engine::Ref<engine::RichText> mapGarageText;
    engine::Ref<engine::RichText> endGameText;
    // The game-finished window's header ("the end"), beside its message.
    engine::Ref<engine::RichText> gameFinishedHeaderText;
    engine::Ref<engine::RichText> adText;
    engine::Ref<engine::RichText> resetProgressBtnText;
    engine::Ref<engine::RichText> resetProgressHeaderText;
    engine::Ref<engine::RichText> resetConfirmText;

    void Awake() override;
    void OnDestroy() override;

    // Writes every label, then raises OnLanguageChange.
    void SetTexts();
};

}  // namespace game
