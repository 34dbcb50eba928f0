#pragma once
// ScriptPlayer: plays a file of timed presses (--script) through the same keys and clicks a player uses,
// so a hand-written drive repeats frame for frame headless. One step a line:
//
//     # comment to the end of the line; blank lines are skipped
//     <seconds> press <control>      hold a control down
//     <seconds> release <control>    let it go
//     <seconds> tap <control>        press now, release on the next frame
//     <seconds> click <object>       click the middle of the named interface object of the open scene
//                                    (the first one of that name that is active, so a hidden namesake
//                                    elsewhere in the scene does not stand in the way)
//     <seconds> key <key>            press a key now and let it go on the next frame (SDL key names:
//                                    Up, Down, Left, Right, Return, Space, Escape, …)
//     <seconds> pad <button>         the same with a gamepad button (SDL names: dpup, dpdown, dpleft,
//                                    dpright, a, b, x, y, start, …)
//
// Controls: gas, turbo, left (tilt back), right (tilt forward), pause (pause / back). Seconds count real
// (unscaled) time from the program's first frame, so pauses and slow motion do not hold the script up;
// they may not go backwards from one line to the next. Lives in the persistent scene.
#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class SceneObject;
}

namespace game {

class ScriptPlayer : public engine::Behaviour {
public:
    enum class Verb { Press, Release, Tap, Click, Key, Pad };
    enum class Control { Gas, Turbo, Left, Right, Pause };
    struct Step {
        double at = 0.0;
        Verb verb = Verb::Press;
        Control control = Control::Gas;  // unused by clicks
        std::string object;              // clicks only
        SDL_Keycode key = SDLK_UNKNOWN;  // keys only
        SDL_GameControllerButton padButton = SDL_CONTROLLER_BUTTON_INVALID;  // pads only
        int line = 0;
    };
    struct Parsed {
        std::vector<Step> steps;
        std::string error;  // "FILE:LINE: what is wrong", empty when the whole text read
    };

    // Reads a script's text; `fileName` names it in the error.
    static Parsed Parse(std::string_view text, const std::string& fileName);
    // Reads a script file; a file that cannot be read is an error too.
    static Parsed Load(const std::string& path);
    static SDL_Keycode KeyOf(Control control);
    // The active object of that name in the open scene that an interface click can land on, or null.
    static engine::SceneObject* ClickTarget(std::string_view name);

    std::vector<Step> steps;

    // True once every step has been played.
    bool Finished() const {
        return next >= steps.size() && pendingRelease.empty() && pendingKeys.empty() && pendingPads.empty();
    }

    void Update() override;
    void OnDisable() override;

private:
    void Play(const Step& step);
    void Hold(Control control, bool down);

    size_t next = 0;
    std::vector<Control> pendingRelease;  // tapped last frame
    std::vector<SDL_Keycode> pendingKeys;                  // keys pressed last frame
    std::vector<SDL_GameControllerButton> pendingPads;     // pad buttons pressed last frame
    bool held[5] = {};
};

}  // namespace game
