#include "menu/MenuController.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "menu/garage/CarUIObject.h"
#include "menu/garage/UpgradePanelController.h"
#include "menu/map/MapController.h"

namespace game {

bool MenuController::IsNearSquare(float ratio) {
    return ratio > kNearSquareMinRatio && ratio <= kNearSquareMaxRatio;
}

void MenuController::Awake() {
    if (!I) I = this;
}

void MenuController::Start() { InitMenu(); }

void MenuController::OnDestroy() {
    if (I == this) I = nullptr;
}

void MenuController::InitMenu() {
    // Stand-in until step 2 of the menu: only the two initialisation signals are waited for.
    if (UpgradePanelController::I) {
        UpgradePanelController::I->OnInit.AddListener([this] { OnElementInited(); });
        UpgradePanelController::I->Init();
    }
    if (MapController::I) {
        MapController::OnMapInit.AddListener([this] { OnElementInited(); });
        MapController::I->Init();
    }
}

void MenuController::OnElementInited() {
    if (++elementsInited != elementsToInit) return;
    if (topFader) topFader->gameObject().SetActive(false);
}

engine::Ref<CarUIObject> MenuController::GetCarUIObject(int cardID) const {
    if (cardID < 0 || cardID >= static_cast<int>(carUIObjects.size())) return {};
    return carUIObjects[static_cast<size_t>(cardID)];
}

// Stand-ins until step 2 of the menu.
void MenuController::UpdateCoinText() {}
void MenuController::SetActualCar() {}
void MenuController::SetActualCar(int) {}
void MenuController::SetCar() {}
void MenuController::SetStageName() {}
std::string MenuController::StageName() { return {}; }
void MenuController::InitSettingsWindow() {}
void MenuController::MusicButtonPressed() {}
void MenuController::SoundButtonPressed() {}
void MenuController::RollLanguageLeft() {}
void MenuController::RollLanguageRight() {}
int MenuController::LanguageLeftOf(int index) { return index; }
int MenuController::LanguageRightOf(int index) { return index; }
void MenuController::PlayButtonPressed() {}
void MenuController::CloseActualWindow() {}
void MenuController::SettingsWindowIn() {}
void MenuController::SettingsWindowOut() {}
void MenuController::QuitWindowIn() {}
void MenuController::QuitWindowOut() {}
void MenuController::QuitGame() {}
void MenuController::ResetWindowIn(float) {}
void MenuController::ResetWindowOut(float) {}
void MenuController::ResetProgress() {}
void MenuController::GameFinishedWindowIn(float) {}
void MenuController::GameFinishedWindowOut() {}
void MenuController::MapIn() {}
void MenuController::MapOut() {}
void MenuController::MapAndPlayButtonsIn(float) {}
void MenuController::MapAndPlayButtonsOut(float) {}
void MenuController::TutorialLevelImgOut(float) {}
void MenuController::ApplyNearSquareRule() {}
void MenuController::ChangeLanguageTo(int) {}

}  // namespace game
