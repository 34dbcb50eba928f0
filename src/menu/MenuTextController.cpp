/*
 * Copies the strings held by TextManager, plus the stage name from MenuController, into the menu's
 * labels in a single pass. The labels keep the text they were given, so the store has to hold the
 * wanted language before SetTexts is called, and a later change there shows only after another
 * call.
 */
#include "menu/MenuTextController.h"

#include <string>

#include "engine/ui/RichText.h"
#include "localization/TextManager.h"
#include "menu/MenuController.h"

namespace game {
namespace {

// A label that is not bound is skipped, so the others are still written.
void Write(const engine::Ref<engine::RichText>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

void MenuTextController::Awake() {
    if (!I) I = this;
}

void MenuTextController::OnDestroy() {
    if (I == this) I = nullptr;
}

void MenuTextController::SetTexts() {
    Write(playText, TextManager::playText);
    Write(mapText, TextManager::mapText);
    Write(stageText, MenuController::StageName());
    Write(tutorialGarageText, TextManager::garageText);
    Write(quitHeaderText, TextManager::quitText);
    Write(quitQuestionText, TextManager::quitQuestionText);
    Write(quitYesButtonText, TextManager::yesText);
    Write(resetProgressYesBtnText, TextManager::yesText);
    Write(quitNoButtonText, TextManager::noText);
    Write(resetProgressNoBtnText, TextManager::noText);
    Write(settingsHeaderText, TextManager::settingsText);
    Write(mapGarageText, TextManager::garageText);
    Write(endGameText, TextManager::endgame2Text);
    Write(gameFinishedHeaderText, TextManager::endText);
    Write(adText, TextManager::adText);
    Write(resetProgressBtnText, TextManager::resetProgressText);
    Write(resetProgressHeaderText, TextManager::resetProgressText);
    Write(resetConfirmText, TextManager::resetConfirmText);
    if (OnLanguageChange.ListenerCount() > 0) OnLanguageChange.Invoke();
}

}  // namespace game
