#include "menu/garage/UpgradeSpritesManager.h"

namespace game {

void UpgradeSpritesManager::Awake() {
    if (!I) I = this;
}

void UpgradeSpritesManager::OnDestroy() {
    if (I == this) I = nullptr;
}

const engine::Sprite* UpgradeSpritesManager::GetSprite(GameDataManager::CarUpgrade, int) const {
    return nullptr;  // stand-in until the garage is built
}

}  // namespace game
