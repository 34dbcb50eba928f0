// Control bindings: the defaults of the controls table, one input per control with a swap when a taken
// one is bound elsewhere, reserved keys, and the stored form read back (bad parts take their defaults).
#include <gtest/gtest.h>

#include "engine/input/ControlBindings.h"

using engine::ControlBindings;
using engine::InputAction;
using engine::PadInput;
using Device = ControlBindings::Device;

namespace {

TEST(ControlBindingsTest, DefaultsFollowTheControlsTable) {
    const ControlBindings b = ControlBindings::Defaults();
    struct KeyCase {
        SDL_Keycode key;
        InputAction action;
    };
    for (const KeyCase& c :
         {KeyCase{SDLK_RIGHT, InputAction::Gas}, KeyCase{SDLK_d, InputAction::Gas},
          KeyCase{SDLK_SPACE, InputAction::Turbo}, KeyCase{SDLK_UP, InputAction::Turbo},
          KeyCase{SDLK_w, InputAction::Turbo}, KeyCase{SDLK_LEFT, InputAction::TiltBack},
          KeyCase{SDLK_a, InputAction::TiltBack}, KeyCase{SDLK_DOWN, InputAction::TiltForward},
          KeyCase{SDLK_s, InputAction::TiltForward}, KeyCase{SDLK_p, InputAction::PauseBack},
          KeyCase{SDLK_ESCAPE, InputAction::PauseBack}}) {
        EXPECT_EQ(b.ActionForKey(c.key), c.action) << SDL_GetKeyName(c.key);
    }
    EXPECT_EQ(b.ActionForKey(SDLK_q), std::nullopt);
    struct PadCase {
        PadInput input;
        InputAction action;
    };
    for (const PadCase& c :
         {PadCase{PadInput::AxisUp(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), InputAction::Gas},
          PadCase{PadInput::Button(SDL_CONTROLLER_BUTTON_A), InputAction::Gas},
          PadCase{PadInput::Button(SDL_CONTROLLER_BUTTON_X), InputAction::Turbo},
          PadCase{PadInput::Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), InputAction::Turbo},
          PadCase{PadInput::AxisDown(SDL_CONTROLLER_AXIS_LEFTX), InputAction::TiltBack},
          PadCase{PadInput::AxisUp(SDL_CONTROLLER_AXIS_LEFTX), InputAction::TiltForward},
          PadCase{PadInput::Button(SDL_CONTROLLER_BUTTON_START), InputAction::PauseBack},
          PadCase{PadInput::Button(SDL_CONTROLLER_BUTTON_B), InputAction::PauseBack}}) {
        EXPECT_EQ(b.ActionForPad(c.input), c.action) << c.input.Name();
    }
    EXPECT_EQ(b.ActionForPad(PadInput::AxisUp(SDL_CONTROLLER_AXIS_TRIGGERLEFT)), std::nullopt);
}

TEST(ControlBindingsTest, AKeyBoundElsewhereIsSwappedWithTheSlotsOldKey) {
    ControlBindings b = ControlBindings::Defaults();
    // D is gas's second key; binding it to turbo's first slot gives gas turbo's old Space.
    auto change = b.BindKey(InputAction::Turbo, 0, SDLK_d);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->bound, (ControlBindings::Slot{InputAction::Turbo, Device::Keyboard, 0}));
    EXPECT_EQ(change->swappedFrom, (ControlBindings::Slot{InputAction::Gas, Device::Keyboard, 1}));
    EXPECT_EQ(b.ActionForKey(SDLK_d), InputAction::Turbo);
    EXPECT_EQ(b.ActionForKey(SDLK_SPACE), InputAction::Gas);
    EXPECT_EQ(b.Keys(InputAction::Gas)[1], SDLK_SPACE);

    // Into an empty slot: the control it came from is left with that slot empty.
    change = b.BindKey(InputAction::Gas, 2, SDLK_w);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->swappedFrom, (ControlBindings::Slot{InputAction::Turbo, Device::Keyboard, 2}));
    EXPECT_FALSE(b.Keys(InputAction::Turbo)[2]);
    EXPECT_EQ(b.ActionForKey(SDLK_w), InputAction::Gas);

    // A free key takes the slot and the old key is free.
    change = b.BindKey(InputAction::TiltBack, 0, SDLK_j);
    ASSERT_TRUE(change);
    EXPECT_FALSE(change->swappedFrom);
    EXPECT_EQ(b.ActionForKey(SDLK_LEFT), std::nullopt);

    // The key it already holds: nothing moves.
    const ControlBindings before = b;
    change = b.BindKey(InputAction::TiltBack, 0, SDLK_j);
    ASSERT_TRUE(change);
    EXPECT_FALSE(change->swappedFrom);
    EXPECT_EQ(b, before);
}

TEST(ControlBindingsTest, APadInputBoundElsewhereIsSwappedToo) {
    ControlBindings b = ControlBindings::Defaults();
    auto change = b.BindPad(InputAction::Gas, 1, PadInput::Button(SDL_CONTROLLER_BUTTON_B));
    ASSERT_TRUE(change);
    EXPECT_EQ(change->swappedFrom, (ControlBindings::Slot{InputAction::PauseBack, Device::Pad, 1}));
    EXPECT_EQ(b.ActionForPad(PadInput::Button(SDL_CONTROLLER_BUTTON_B)), InputAction::Gas);
    EXPECT_EQ(b.ActionForPad(PadInput::Button(SDL_CONTROLLER_BUTTON_A)), InputAction::PauseBack);
    // A stick direction is an input of its own: left and right of one stick are two.
    ASSERT_TRUE(b.BindPad(InputAction::TiltBack, 1, PadInput::AxisDown(SDL_CONTROLLER_AXIS_RIGHTX)));
    EXPECT_EQ(b.ActionForPad(PadInput::AxisUp(SDL_CONTROLLER_AXIS_RIGHTX)), std::nullopt);
}

TEST(ControlBindingsTest, ReservedKeysAndSlotsOutOfRangeChangeNothing) {
    ControlBindings b = ControlBindings::Defaults();
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK, SDLK_F11, SDLK_F12, SDLK_UNKNOWN}) {
        EXPECT_FALSE(b.BindKey(InputAction::Gas, 0, key)) << SDL_GetKeyName(key);
    }
    EXPECT_FALSE(b.BindKey(InputAction::Gas, ControlBindings::kKeySlots, SDLK_q));
    EXPECT_FALSE(b.BindKey(InputAction::Gas, -1, SDLK_q));
    EXPECT_FALSE(
        b.BindPad(InputAction::Gas, ControlBindings::kPadSlots, PadInput::Button(SDL_CONTROLLER_BUTTON_Y)));
    EXPECT_EQ(b, ControlBindings::Defaults());
    // Esc stays the back key whatever pause's slots hold.
    ASSERT_TRUE(b.BindKey(InputAction::Gas, 0, SDLK_p));
    EXPECT_EQ(b.ActionForKey(SDLK_ESCAPE), InputAction::PauseBack);
}

TEST(ControlBindingsTest, TheStoredFormReadsBackTheSame) {
    ControlBindings b = ControlBindings::Defaults();
    b.BindKey(InputAction::Turbo, 0, SDLK_d);
    b.BindKey(InputAction::Gas, 2, SDLK_w);
    b.BindPad(InputAction::TiltForward, 1, PadInput::AxisUp(SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    b.Clear({InputAction::PauseBack, Device::Pad, 0});
    std::string problem;
    EXPECT_EQ(ControlBindings::FromText(b.ToText(), &problem), b);
    EXPECT_EQ(problem, "");
    EXPECT_NE(b.ToText().find("\"+lefttrigger\""), std::string::npos) << b.ToText();
}

TEST(ControlBindingsTest, BadStoredPartsTakeTheirDefaults) {
    const ControlBindings defaults = ControlBindings::Defaults();
    struct Case {
        const char* name;
        std::string text;
    };
    const Case whollyBad[] = {{"no JSON", "{gas"}, {"not an object", "[1,2]"}, {"empty", ""}};
    for (const Case& c : whollyBad) {
        std::string problem;
        EXPECT_EQ(ControlBindings::FromText(c.text, &problem), defaults) << c.name;
        EXPECT_NE(problem, "") << c.name;
    }

    // Turbo is read; gas names a pad input SDL does not know, pause has too many keys, tilt forward
    // binds the reserved Esc, tilt back claims a key turbo holds: those take their defaults.
    ControlBindings stored = defaults;
    stored.BindKey(InputAction::Turbo, 0, SDLK_q);
    std::string text = stored.ToText();
    auto replace = [&text](const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    replace("\"+righttrigger\"", "\"jetpack\"");
    replace("\"pause\":{\"keys\":[112,null,null]", "\"pause\":{\"keys\":[112,113,114,115]");
    replace("\"tiltForward\":{\"keys\":[1073741905", "\"tiltForward\":{\"keys\":[27");
    replace("\"tiltBack\":{\"keys\":[1073741904", "\"tiltBack\":{\"keys\":[113");
    std::string problem;
    const ControlBindings read = ControlBindings::FromText(text, &problem);
    EXPECT_NE(problem, "");
    EXPECT_EQ(read.ActionForKey(SDLK_q), InputAction::Turbo);
    EXPECT_EQ(read.Keys(InputAction::Gas), defaults.Keys(InputAction::Gas));
    EXPECT_EQ(read.Pads(InputAction::Gas), defaults.Pads(InputAction::Gas));
    EXPECT_EQ(read.Keys(InputAction::PauseBack), defaults.Keys(InputAction::PauseBack));
    EXPECT_EQ(read.Keys(InputAction::TiltForward), defaults.Keys(InputAction::TiltForward));
    EXPECT_EQ(read.Keys(InputAction::TiltBack), defaults.Keys(InputAction::TiltBack));
}

TEST(ControlBindingsTest, ADefaultedControlGivesUpWhatAReadOneHolds) {
    // Turbo was stored holding D; gas is missing from the store, so it takes its defaults without D.
    ControlBindings stored = ControlBindings::Defaults();
    stored.BindKey(InputAction::Turbo, 0, SDLK_d);
    std::string text = stored.ToText();
    const size_t at = text.find("\"gas\"");
    text.replace(at, 5, "\"gaz\"");
    const ControlBindings read = ControlBindings::FromText(text);
    EXPECT_EQ(read.ActionForKey(SDLK_d), InputAction::Turbo);
    EXPECT_EQ(read.ActionForKey(SDLK_RIGHT), InputAction::Gas);
    EXPECT_FALSE(read.Keys(InputAction::Gas)[1]);
}

}  // namespace
