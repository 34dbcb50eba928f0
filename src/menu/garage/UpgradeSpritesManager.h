#pragma once
// UpgradeSpritesManager: chooses the garage icon of an upgrade kind for a car at the car's current level
// of that kind, from the per-car UpgradeSprites records, with a default icon per kind for a car whose list
// is empty. Published as I (the first one wins).
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "menu/UpgradeSprites.h"
#include "state/GameDataManager.h"

namespace engine {
struct Sprite;
}

namespace game {

// UpgradeSpritesManager: the upgrade icons by car, kind and level.
class UpgradeSpritesManager : public engine::Behaviour {
public:
    static inline engine::Ref<UpgradeSpritesManager> I;

    std::vector<UpgradeSprites> upgradeSprites;  // by car id
    std::vector<std::string> defaultSprites;     // by kind value

    void Awake() override;
    void OnDestroy() override;

    // Null for a kind outside Turbo…Transmission.
    const engine::Sprite* GetSprite(GameDataManager::CarUpgrade carUpgrade, int carID) const;  // not owning
};

}  // namespace game
