#include "menu/RateUsWindow.h"

namespace game {

void RateUsWindow::Start() {
    if (!I) I = this;
}

void RateUsWindow::OnDestroy() {
    if (I == this) I = nullptr;
}

// Stand-ins until step 2 of the menu.
void RateUsWindow::OnEnable() {}
void RateUsWindow::SetText() {}
void RateUsWindow::ShowRateUs(float) {}
void RateUsWindow::HideRateUs(float) {}
void RateUsWindow::OnRateUsButtonClick() {}
bool RateUsWindow::IsOpenAndStill() const { return false; }

}  // namespace game
