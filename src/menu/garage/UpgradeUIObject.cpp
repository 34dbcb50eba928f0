#include "menu/garage/UpgradeUIObject.h"

namespace game {

// stand-in until the garage is built: every operation below does nothing yet.
void UpgradeUIObject::Set(bool) {}
void UpgradeUIObject::SetUpgradeIcon() {}
void UpgradeUIObject::SetUpgradePriceColor() {}
void UpgradeUIObject::OnClick() {}
void UpgradeUIObject::OpenUpgrade() {}
void UpgradeUIObject::CloseUpgrade() {}
void UpgradeUIObject::BuyAnimation() {}
void UpgradeUIObject::Disable() {}

}  // namespace game
