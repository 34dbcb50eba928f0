#pragma once
// GameController: the persistent game root. When it is created it loads the saved state and the stores
// of coins, settings, statistics and the menu's ad reward in a fixed order, and gives a player who is
// still in the tutorial the starting coins.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

// GameController: single persistent root that runs the start-up loads.
class GameController : public engine::Behaviour {
public:
    // The coins a player still in the tutorial starts the garage with (held in memory only).
    static constexpr int kTutorialCoins = 50;

    // The first root created; later copies stay unregistered but still run the start-up loads.
    static engine::Ref<GameController> I;

    // Step 5 of the start-up: loads the menu's rewarded-video coin reward. The advertising bookkeeping
    // owns that value and its key, so it installs its loader here before the root is created; until it
    // does, the step is skipped with a warning.
    static std::function<void()> menuAdRewardLoader;

    void Awake() override;

private:
    void RunStartUp();
};

}  // namespace game
