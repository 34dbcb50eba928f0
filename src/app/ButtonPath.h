#pragma once
// ButtonPath: names a button so that a replay finds the same button again in its own copy of the scene:
// "<scene>:<path>", the scene "level" (the active scene) or "persistent", the path the object names from
// the root down, a name shared by earlier siblings followed by "#n" (n of them before it).
#include <string>

namespace engine {
class Button;
}

namespace game {

// ButtonPath: from a button to its name and back.
class ButtonPath {
public:
    static constexpr const char* kLevelScene = "level";
    static constexpr const char* kPersistentScene = "persistent";

    // The name of `button`; empty when it lies in neither the active nor the persistent scene.
    static std::string Of(const engine::Button& button);
    // The button of that name, or null (not owning).
    static engine::Button* Find(const std::string& path);
};

}  // namespace game
