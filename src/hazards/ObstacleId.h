#pragma once
// ObstacleId: a light placeholder on the road saying which obstacle its spawner puts there. A wood plank
// placeholder names its plank size in its object name (the first run of digits, counted from 1); a barrel
// placeholder carries a BarrelID with the barrel's type.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "state/GameDataManager.h"

namespace game {

// ObstacleId: placeholder of one crate, plank or barrel of a spawner group.
class ObstacleId : public engine::Behaviour {
public:
    GameDataManager::Obstacle obstacle = GameDataManager::Obstacle::Crate;
    engine::Ref<engine::SpriteRenderer> obstacleSprite;  // the placeholder's picture
};

}  // namespace game
