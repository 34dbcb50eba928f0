#include "menu/MenuTextController.h"

namespace game {

void MenuTextController::Awake() {
    if (!I) I = this;
}

void MenuTextController::OnDestroy() {
    if (I == this) I = nullptr;
}

void MenuTextController::SetTexts() { OnLanguageChange.Invoke(); }  // stand-in until step 2 of the menu

}  // namespace game
