/*
 * Copies the interface texts into the level's labels in one pass, skipping labels whose reference
 * is empty. The texts are taken as they stand at the call, so labels follow a later language
 * change only if Init runs again.
 */
#include "level/LevelTextController.h"

#include <string>

#include "engine/ui/RichText.h"
#include "localization/TextManager.h"
#include "state/GameDataManager.h"

namespace game {
namespace {

void Fill(const engine::Ref<engine::RichText>& label, const std::string& text) {
    if (engine::RichText* l = label.Get()) l->SetText(text);
}

}  // namespace

void LevelTextController::Init() {
    Fill(turboWindow1Text, TextManager::turboWindow1Text);
    Fill(turboWindow2Text, TextManager::turboWindow2Text);
    Fill(turboWindow3Text, TextManager::turboWindow3Text);
    Fill(distanceText, TextManager::distanceText);
    Fill(zombieHitsText, TextManager::zombiesHitsText);
    Fill(averageSpeedText, TextManager::averageSpeedText);
    Fill(totalCoinsText, TextManager::totalCoinsText);
    Fill(adText, TextManager::adText);
    Fill(resultGarageText, TextManager::garageText);
    Fill(garageText, TextManager::garageText);
    Fill(pauseText, TextManager::pauseText);
    Fill(resumeText, TextManager::resumeText);
    Fill(restartText, TextManager::restartText);
    // The tutorial labels come last so that this return can skip them; outside the tutorial they
    // keep the text they already had.
    if (!GameDataManager::ShowTutorial()) return;
    Fill(introText, TextManager::introText);
    Fill(nextButtonText, TextManager::nextText);
    // The gas, turbo and both turn hints share one text.
    Fill(gasHoldText, TextManager::holdText);
    Fill(turboHoldText, TextManager::holdText);
    Fill(rightTurnText, TextManager::holdText);
    Fill(leftTurnText, TextManager::holdText);
}

}  // namespace game
