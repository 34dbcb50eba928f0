#include "menu/garage/CarUIObject.h"

#include "engine/core/SceneObject.h"

namespace game {

// stand-in until the garage is built: the picture only shows or hides itself.
void CarUIObject::Set() { gameObject().SetActive(true); }
void CarUIObject::SetUgrades() {}
void CarUIObject::LockCar() {}
void CarUIObject::UnlockAnimation() {}
void CarUIObject::AnimatePurchasedUpgrades(const std::map<GameDataManager::CarUpgrade, int>&, int) {}

}  // namespace game
