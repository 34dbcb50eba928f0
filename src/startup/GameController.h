#pragma once
// GameController: the persistent game root. When it is created it loads the saved state and the stores
// of coins, settings, statistics and the menu's ad reward in a fixed order, and gives a player who is
// still in the tutorial the starting coins. It also starts level scenes from the menu and carries the
// level-up flag of a finished section back to the menu.
#include <functional>
#include <string>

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

    // True when the last finished section advanced the progress or finished the game; the result screen,
    // the menu and the map read it. Every start of a level from the menu clears it.
    static inline bool isLevelUp = false;

    void Awake() override;

    // The stored level and section, or the tutorial while it is pending; each clears `isLevelUp` and
    // goes through the menu-to-game loading scene.
    void PlayGame();
    void PlayGame(const std::string& levelName);
    void PlayGame(int levelID, int sectionID);
    void ResetGameData();

    // Debug hooks of the menu's developer panel; they do nothing in a shipped game.
    void DeleteUpgrades() {}
    void UpgradeAll() {}
    void DeletePrefs() {}

private:
    void RunStartUp();
};

}  // namespace game
