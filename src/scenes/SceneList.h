#pragma once
// SceneList: the game's build list, in build order; builders register themselves by name.
#include <string>
#include <vector>

namespace game {

class SceneList {
public:
    static const std::vector<std::string>& Names();
    // Installs the build list in the scene manager and registers every scene builder that exists.
    static void Register();
};

}  // namespace game
