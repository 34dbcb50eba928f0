/*
 * Keeps a table of key and pad slots per control and answers which control an input drives.
 * Lookups scan the table through Find; binding goes through Swap, which moves the old value to the
 * slot the input came from, so an input sits in one slot at most. ToText and FromText carry the
 * table to and from JSON under the names of StoredName. Find stops at the first match, so whatever
 * writes slots has to keep inputs unique: the defaults by hand, FromText by its checks.
 */
#include "engine/input/ControlBindings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Search order, and order of claim in FromText: when two stored controls name the same key, the
// one earlier in this list keeps it.
constexpr InputAction kActions[] = {InputAction::Gas, InputAction::Turbo, InputAction::TiltBack,
                                    InputAction::TiltForward, InputAction::PauseBack};

// Finds `value` in one of the slot arrays; the control and slot holding it.
template <typename Slots, typename T>
std::optional<std::pair<InputAction, int>> Find(const std::array<Slots, kInputActionCount>& all,
                                                const T& value) {
    // Callers pass a filled optional; an empty one would match the first empty slot.
    for (InputAction a : kActions) {
        const Slots& slots = all[static_cast<size_t>(a)];
        for (int s = 0; s < static_cast<int>(slots.size()); ++s) {
            if (slots[static_cast<size_t>(s)] == value) return std::make_pair(a, s);
        }
    }
    return std::nullopt;
}

// Puts `value` into (action, slot); where it was bound before, that slot takes the old value.
template <typename Slots, typename T>
ControlBindings::Change Swap(std::array<Slots, kInputActionCount>& all, ControlBindings::Device device,
                             InputAction action, int slot, const T& value) {
    ControlBindings::Change change{{action, device, slot}, std::nullopt};
    auto& target = all[static_cast<size_t>(action)][static_cast<size_t>(slot)];
    // Rebinding a slot to what it already holds ends here; further on, Find could meet the target
    // slot itself and report a swap of the slot with itself.
    if (target == value) return change;
    // With Right on gas slot 0 and Space on turbo slot 0, binding Right to turbo slot 0 puts Space
    // into gas slot 0 and names that slot in swappedFrom. The old value has to move before the
    // target is overwritten, or it would be lost.
    if (auto from = Find(all, value)) {
        all[static_cast<size_t>(from->first)][static_cast<size_t>(from->second)] = target;
        change.swappedFrom = ControlBindings::Slot{from->first, device, from->second};
    }
    target = value;
    return change;
}

}  // namespace

ControlBindings ControlBindings::Defaults() {
    ControlBindings b;
    auto set = [&b](InputAction a, KeySlots k, PadSlots p) {
        b.keys[Index(a)] = k;
        b.pads[Index(a)] = p;
    };
    set(InputAction::Gas, {SDLK_RIGHT, SDLK_d, std::nullopt},
        {PadInput::AxisUp(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), PadInput::Button(SDL_CONTROLLER_BUTTON_A)});
    set(InputAction::Turbo, {SDLK_SPACE, SDLK_UP, SDLK_w},
        {PadInput::Button(SDL_CONTROLLER_BUTTON_X), PadInput::Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)});
    set(InputAction::TiltBack, {SDLK_LEFT, SDLK_a, std::nullopt},
        {PadInput::AxisDown(SDL_CONTROLLER_AXIS_LEFTX), std::nullopt});
    set(InputAction::TiltForward, {SDLK_DOWN, SDLK_s, std::nullopt},
        {PadInput::AxisUp(SDL_CONTROLLER_AXIS_LEFTX), std::nullopt});
    set(InputAction::PauseBack, {SDLK_p, std::nullopt, std::nullopt},
        {PadInput::Button(SDL_CONTROLLER_BUTTON_START), PadInput::Button(SDL_CONTROLLER_BUTTON_B)});
    return b;
}

bool ControlBindings::IsReservedKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_AC_BACK || key == SDLK_F11 || key == SDLK_F12 ||
           key == SDLK_UNKNOWN;
}

std::optional<InputAction> ControlBindings::ActionForKey(SDL_Keycode key) const {
    // Answered before the slots are searched, so these two keys work as back even when every
    // PauseBack slot is empty.
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return InputAction::PauseBack;
    if (auto at = Find(keys, std::optional<SDL_Keycode>(key))) return at->first;
    return std::nullopt;
}

std::optional<InputAction> ControlBindings::ActionForPad(PadInput input) const {
    if (auto at = Find(pads, std::optional<PadInput>(input))) return at->first;
    return std::nullopt;
}

std::optional<ControlBindings::Change> ControlBindings::BindKey(InputAction action, int slot,
                                                                SDL_Keycode key) {
    if (IsReservedKey(key) || slot < 0 || slot >= kKeySlots) return std::nullopt;
    return Swap(keys, Device::Keyboard, action, slot, std::optional<SDL_Keycode>(key));
}

std::optional<ControlBindings::Change> ControlBindings::BindPad(InputAction action, int slot,
                                                                PadInput input) {
    if (slot < 0 || slot >= kPadSlots || input.Name().empty()) return std::nullopt;
    return Swap(pads, Device::Pad, action, slot, std::optional<PadInput>(input));
}

void ControlBindings::Clear(Slot s) {
    if (s.slot < 0) return;
    if (s.device == Device::Keyboard && s.slot < kKeySlots)
        keys[Index(s.action)][static_cast<size_t>(s.slot)].reset();
    if (s.device == Device::Pad && s.slot < kPadSlots)
        pads[Index(s.action)][static_cast<size_t>(s.slot)].reset();
}

const char* ControlBindings::StoredName(InputAction action) {
    // ToText writes these names and FromText looks them up: a changed name makes a control in
    // older stored text count as missing, and it falls back to its defaults.
    switch (action) {
        case InputAction::Gas:
            return "gas";
        case InputAction::Turbo:
            return "turbo";
        case InputAction::TiltBack:
            return "tiltBack";
        case InputAction::TiltForward:
            return "tiltForward";
        case InputAction::PauseBack:
            return "pause";
    }
    return "";
}

std::string ControlBindings::ToText() const {
    nlohmann::json root = nlohmann::json::object();
    for (InputAction a : kActions) {
        nlohmann::json k = nlohmann::json::array(), p = nlohmann::json::array();
        // Empty slots are written too, so positions survive: the default gas keys come out as
        // [1073741903,100,null].
        for (const auto& key : keys[Index(a)]) k.push_back(key ? nlohmann::json(*key) : nlohmann::json());
        for (const auto& pad : pads[Index(a)])
            p.push_back(pad ? nlohmann::json(pad->Name()) : nlohmann::json());
        root[StoredName(a)] = {{"keys", k}, {"pad", p}};
    }
    return root.dump();
}

ControlBindings ControlBindings::FromText(const std::string& text, std::string* problem) {
    ControlBindings out = Defaults();
    auto complain = [problem](const std::string& what) {
        if (problem && problem->empty()) *problem = what;
    };
    // Parsing without exceptions gives a discarded value for bad text, which fails the object
    // check below just as a bare number or array does.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) {
        complain("not a JSON object");
        return out;
    }
    // Read into a blank set first: a control is taken whole or not at all, and an input that two
    // controls claim goes to the first one only.
    ControlBindings read;
    std::array<bool, kInputActionCount> taken{};
    for (InputAction a : kActions) {
        const char* name = StoredName(a);
        const auto it = root.find(name);
        bool ok = it != root.end() && it->is_object();
        // Indexing adds a null under a missing name, which then fails the array check, so an
        // absent list and one of the wrong type end alike.
        const nlohmann::json* k = ok ? &(*it)["keys"] : nullptr;
        const nlohmann::json* p = ok ? &(*it)["pad"] : nullptr;
        ok = ok && k->is_array() && p->is_array() && k->size() <= kKeySlots && p->size() <= kPadSlots;
        KeySlots keySlots{};
        PadSlots padSlots{};
        for (size_t i = 0; ok && i < k->size(); ++i) {
            const nlohmann::json& v = (*k)[i];
            if (v.is_null()) continue;
            // Anything but an integer becomes 0, which is SDLK_UNKNOWN and reserved. Comparing
            // code with key catches numbers too wide for a key code: 4294967396 would shrink to
            // 100, the D key.
            const long long code = v.is_number_integer() ? v.get<long long>() : 0;
            const auto key = static_cast<SDL_Keycode>(code);
            // read holds just the controls accepted so far, so a clash with a default does not
            // reject a key here; keySlots covers a repeat within this control.
            if (code != key || IsReservedKey(key) || read.ActionForKey(key) ||
                std::find(keySlots.begin(), keySlots.end(), key) != keySlots.end()) {
                ok = false;
                break;
            }
            keySlots[i] = key;
        }
        for (size_t i = 0; ok && i < p->size(); ++i) {
            const nlohmann::json& v = (*p)[i];
            if (v.is_null()) continue;
            std::optional<PadInput> input =
                v.is_string() ? PadInput::FromName(v.get<std::string>()) : std::nullopt;
            if (!input || read.ActionForPad(*input) ||
                std::find(padSlots.begin(), padSlots.end(), input) != padSlots.end()) {
                ok = false;
                break;
            }
            padSlots[i] = input;
        }
        if (!ok) {
            complain(std::string(name) + ": missing or malformed");
            continue;
        }
        taken[Index(a)] = true;
        read.keys[Index(a)] = keySlots;
        read.pads[Index(a)] = padSlots;
        out.keys[Index(a)] = keySlots;
        out.pads[Index(a)] = padSlots;
    }
    // A control that kept its defaults may share an input with one that was read: the read one keeps it.
    for (InputAction a : kActions) {
        if (taken[Index(a)]) continue;
        // If the text binds Right to turbo and has no gas entry, gas starts from its default Right
        // and D here and keeps only D.
        for (auto& key : out.keys[Index(a)]) {
            if (key && read.ActionForKey(*key)) key.reset();
        }
        for (auto& pad : out.pads[Index(a)]) {
            if (pad && read.ActionForPad(*pad)) pad.reset();
        }
    }
    return out;
}

}  // namespace engine
