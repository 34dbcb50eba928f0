/*
 * Turns script text into a time-ordered list of steps and plays them through SimulatedInput as the
 * clock reaches them. Load reads a file and hands it to Parse, which gives either all the steps or
 * one error and no steps. Each Update first lets go what the last one tapped, then plays the steps
 * that have come due, with Play sending each to a control, key, pad button or interface object.
 * Controls go through Hold, which remembers what is down, while keys and pad buttons wait in lists
 * of their own for their release. OnDisable lets go whatever is still down.
 */
#include "app/ScriptPlayer.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/SimulatedInput.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

struct Named {
    std::string_view name;
    int value;
};
constexpr Named kVerbs[] = {{"press", static_cast<int>(ScriptPlayer::Verb::Press)},
                            {"release", static_cast<int>(ScriptPlayer::Verb::Release)},
                            {"tap", static_cast<int>(ScriptPlayer::Verb::Tap)},
                            {"click", static_cast<int>(ScriptPlayer::Verb::Click)},
                            {"key", static_cast<int>(ScriptPlayer::Verb::Key)},
                            {"pad", static_cast<int>(ScriptPlayer::Verb::Pad)}};
constexpr Named kControls[] = {{"gas", static_cast<int>(ScriptPlayer::Control::Gas)},
                               {"turbo", static_cast<int>(ScriptPlayer::Control::Turbo)},
                               {"left", static_cast<int>(ScriptPlayer::Control::Left)},
                               {"right", static_cast<int>(ScriptPlayer::Control::Right)},
                               {"pause", static_cast<int>(ScriptPlayer::Control::Pause)}};

template <size_t N>
int Lookup(const Named (&table)[N], std::string_view word) {
    for (const Named& n : table) {
        if (n.name == word) return n.value;
    }
    return -1;
}

// The views point into `line`, so they hold only while the script's text does. A carriage return
// counts as a blank, which lets files with Windows line ends read like others.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

}  // namespace

ScriptPlayer::Parsed ScriptPlayer::Parse(std::string_view text, const std::string& fileName) {
    Parsed parsed;
    int lineNumber = 0;
    double last = 0.0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a further newline the rest becomes empty, which ends the loop; adding 1 to npos
        // would wrap to 0 and read the same text for ever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // With no '#' the find gives npos and the whole line stays. The cut comes before the
        // split, so an object name in a script cannot contain a '#'.
        line = line.substr(0, line.find('#'));
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;

        auto fail = [&](const std::string& what) {
            parsed.steps.clear();
            parsed.error = fileName + ":" + std::to_string(lineNumber) + ": " + what;
            return parsed;
        };
        if (words.size() != 3) {
            return fail(
                "expected '<seconds> press|release|tap <control>', '<seconds> click <object>', '<seconds> key "
                "<key>' or '<seconds> pad <button>', got " +
                std::to_string(words.size()) + " words");
        }
        Step step;
        step.line = lineNumber;
        const std::string_view seconds = words[0];
        const auto [rest, problem] =
            std::from_chars(seconds.data(), seconds.data() + seconds.size(), step.at);
        // from_chars must use up the whole word, so "1.5s" fails. It reads "inf" and "nan" as
        // numbers, which isfinite turns away; a nan would pass the comparison with 0.
        if (problem != std::errc{} || rest != seconds.data() + seconds.size() || !std::isfinite(step.at) ||
            step.at < 0.0) {
            return fail("'" + std::string(seconds) + "' is not a time in seconds (0 or more)");
        }
        // Update walks the steps in one direction and stops at the first that is not due, so the
        // times must not fall. Equal times are fine and play in file order.
        if (step.at < last) {
            return fail("time " + std::string(seconds) + " is before the previous line's");
        }
        last = step.at;
        const int verb = Lookup(kVerbs, words[1]);
        if (verb < 0)
            return fail("unknown action '" + std::string(words[1]) +
                        "'; expected press, release, tap, click, key or pad");
        step.verb = static_cast<Verb>(verb);
        const std::string word(words[2]);
        if (step.verb == Verb::Click) {
            step.object = word;
        } else if (step.verb == Verb::Key) {
            step.key = SDL_GetKeyFromName(word.c_str());
            if (step.key == SDLK_UNKNOWN) return fail("unknown key '" + word + "'; expected an SDL key name");
        } else if (step.verb == Verb::Pad) {
            step.padButton = SDL_GameControllerGetButtonFromString(word.c_str());
            if (step.padButton == SDL_CONTROLLER_BUTTON_INVALID)
                return fail("unknown pad button '" + word + "'; expected an SDL button name");
        } else {
            const int control = Lookup(kControls, words[2]);
            if (control < 0) {
                return fail("unknown control '" + std::string(words[2]) +
                            "'; expected gas, turbo, left, right or pause");
            }
            step.control = static_cast<Control>(control);
        }
        parsed.steps.push_back(std::move(step));
    }
    return parsed;
}

ScriptPlayer::Parsed ScriptPlayer::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Parsed parsed;
        parsed.error = path + ": cannot be read";
        return parsed;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

SDL_Keycode ScriptPlayer::KeyOf(Control control) {
    switch (control) {
        case Control::Gas:
            return SDLK_RIGHT;
        case Control::Turbo:
            return SDLK_SPACE;
        case Control::Left:
            return SDLK_LEFT;
        case Control::Right:
            // The right arrow already drives Gas, so tilting forward is sent as the down arrow.
            return SDLK_DOWN;
        case Control::Pause:
            return SDLK_ESCAPE;
    }
    return SDLK_UNKNOWN;
}

// Sends an event only when the state changes: a second press of a held control does nothing, and
// neither does the release of one already up. `held` is indexed by the enum's value.
void ScriptPlayer::Hold(Control control, bool down) {
    bool& isHeld = held[static_cast<int>(control)];
    if (isHeld == down) return;
    isHeld = down;
    SimulatedInput::Key(KeyOf(control), down);
}

void ScriptPlayer::Play(const Step& step) {
    switch (step.verb) {
        case Verb::Press:
            Hold(step.control, true);
            break;
        case Verb::Release:
            Hold(step.control, false);
            break;
        case Verb::Tap:
            Hold(step.control, true);
            pendingRelease.push_back(step.control);
            break;
        case Verb::Key:
            SimulatedInput::Key(step.key, true);
            pendingKeys.push_back(step.key);
            break;
        case Verb::Pad:
            SimulatedInput::PadButton(step.padButton, true);
            pendingPads.push_back(step.padButton);
            break;
        case Verb::Click: {
            engine::SceneObject* object = ClickTarget(step.object);
            auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
            if (!rect) {
                engine::Log::Warning("Script line {}: no interface object '{}' to click", step.line,
                                     step.object);
                break;
            }
            SimulatedInput::Click(*rect);
            break;
        }
    }
}

engine::SceneObject* ScriptPlayer::ClickTarget(std::string_view name) {
    for (const auto& object : engine::SceneManager::activeScene().Objects()) {
        // The RectTransform test is part of the search, so a plain scene object of the same name
        // is passed over and the search goes on.
        if (object->name == name && !object->IsDestroyRequested() && object->activeInHierarchy() &&
            object->GetComponent<engine::RectTransform>())
            return object.get();
    }
    return nullptr;
}

void ScriptPlayer::Update() {
    // Taps let go one frame after their press, so the control sees both.
    for (Control c : pendingRelease) Hold(c, false);
    pendingRelease.clear();
    for (SDL_Keycode k : pendingKeys) SimulatedInput::Key(k, false);
    pendingKeys.clear();
    for (SDL_GameControllerButton b : pendingPads) SimulatedInput::PadButton(b, false);
    pendingPads.clear();
    // Several steps may fall due in one long frame and all play in it, in order. The small margin
    // covers rounding: a clock that adds 0.1 ten times reads 0.9999999999999999, and a step at 1.0
    // still plays then.
    const double now = engine::Time::unscaledTimeAsDouble();
    while (next < steps.size() && steps[next].at <= now + 1e-9) Play(steps[next++]);
}

void ScriptPlayer::OnDisable() {
    // The 5 covers every Control and matches the size of `held`. This also releases tapped
    // controls, so their list is just cleared; keys and pad buttons are not in `held` and need
    // their own release events. `next` stays, so a later Update goes on with the first unplayed
    // step.
    for (int c = 0; c < 5; ++c) Hold(static_cast<Control>(c), false);
    pendingRelease.clear();
    for (SDL_Keycode k : pendingKeys) SimulatedInput::Key(k, false);
    pendingKeys.clear();
    for (SDL_GameControllerButton b : pendingPads) SimulatedInput::PadButton(b, false);
    pendingPads.clear();
}

}  // namespace game
