/*
 * Turns a car, an upgrade kind and the car's stored level into an icon. The lookup first settles
 * on a sprite name, taken by level from the car's own list or else from the defaults, and only
 * then resolves that name in the current sprite library. The result is null when neither source
 * has a name.
 */
#include "menu/garage/UpgradeSpritesManager.h"

#include <algorithm>

#include "engine/render/SpriteLibrary.h"

namespace game {

void UpgradeSpritesManager::Awake() {
    if (!I) I = this;
}

void UpgradeSpritesManager::OnDestroy() {
    if (I == this) I = nullptr;
}

const engine::Sprite* UpgradeSpritesManager::GetSprite(GameDataManager::CarUpgrade carUpgrade,
                                                       int carID) const {
    const int kind = static_cast<int>(carUpgrade);
    if (kind < 0 || kind >= GameDataManager::kUpgradeKindCount) return nullptr;
    const std::string* name = nullptr;
    const std::vector<std::string>* list =
        carID >= 0 && carID < static_cast<int>(upgradeSprites.size())
            ? upgradeSprites[static_cast<size_t>(carID)].Sprites(carUpgrade)
            : nullptr;
    // The emptiness test also protects the clamp below, whose upper bound would be -1 for an empty
    // list.
    if (list && !list->empty()) {
        const int level = GameDataManager::I ? GameDataManager::I->GetCarUpgradeLevel(carID, carUpgrade) : 0;
        // Levels at or past the number of icons keep the last one.
        const int index = std::clamp(level, 0, static_cast<int>(list->size()) - 1);
        name = &(*list)[static_cast<size_t>(index)];
    } else if (kind < static_cast<int>(defaultSprites.size())) {
        name = &defaultSprites[static_cast<size_t>(kind)];
    }
    return name ? engine::SpriteLibrary::Current().Get(*name) : nullptr;
}

}  // namespace game
