#pragma once
// LevelUpFlag: whether the last finished section advanced the progress or finished the game. The result
// screen, the menu and the map read it; a new game start from the menu clears it.
namespace game {

// LevelUpFlag: the program-wide level-up switch the level controller sets at the finish.
class LevelUpFlag {
public:
    static inline bool isLevelUp = false;
};

}  // namespace game
