// The settings' Controls window in the real menu scene, as a player uses it with the mouse, the keyboard and
// a gamepad: it lists what each control is bound to, a pressed slot waits for the new key or button (a key
// bound elsewhere is swapped, Esc cancels, a wait nothing answers gives up), the defaults button puts every
// control back, every change is in the store, and Esc with nothing waiting closes it into the settings.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/input/ControlBindings.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RichText.h"
#include "menu/ControlsWindow.h"
#include "menu/MenuTestSupport.h"
#include "state/ControlSettings.h"

namespace {

using engine::ControlBindings;
using engine::InputAction;
using engine::PadInput;
using game::ControlSettings;
using game::ControlsWindow;
using menu_test::MenuSceneTest;
using Device = ControlBindings::Device;

class ControlsWindowTest : public MenuSceneTest {
protected:
    static ControlsWindow& Window() { return *ControlsWindow::I; }
    static ControlsWindow::SlotButton& SlotOf(InputAction action, Device device, int slot) {
        for (ControlsWindow::SlotButton& s : Window().slots) {
            if (s.slot == ControlsWindow::Slot{action, device, slot}) return s;
        }
        ADD_FAILURE() << "no slot button";
        return Window().slots.front();
    }
    static std::string LabelOf(InputAction action, Device device, int slot) {
        return SlotOf(action, device, slot).label->text();
    }
    // From the garage through the settings' Controls button.
    void OpenControls() {
        OpenMenu();
        Menu().SettingsWindowIn();
        Settle();
        Tap(*Menu()
                 .settingsWindow->gameObject()
                 .transform()
                 .Find("ControlsButton")
                 ->Owner()
                 .GetComponent<engine::Button>());
        Settle();
        ASSERT_TRUE(Shown(Window().window));
    }
    // What the store holds reads back as what is in use.
    void ExpectStored() {
        ASSERT_TRUE(store->HasKey(ControlSettings::kBindingsKey));
        EXPECT_EQ(ControlBindings::FromText(store->GetString(ControlSettings::kBindingsKey)),
                  ControlSettings::Bindings());
    }
    static std::string Focused() {
        engine::Button* b = Built().focus->focused();
        return b ? b->gameObject().name : "";
    }
};

TEST_F(ControlsWindowTest, ItListsEveryControlsKeysAndPadButtonsInTheSettingsPlace) {
    OpenControls();
    EXPECT_FALSE(Shown(Menu().settingsWindow));
    EXPECT_EQ(Window().headerText->text(), "CONTROLS");
    EXPECT_EQ(Window().controlNameTexts[0]->text(), "GAS");
    EXPECT_EQ(Window().controlNameTexts[3]->text(), "TILT FORWARD");
    EXPECT_EQ(Window().controlNameTexts[4]->text(), "PAUSE");
    EXPECT_EQ(Window().hintText->text(), "CHOOSE A KEY OR BUTTON TO CHANGE IT.");
    EXPECT_EQ(Window().slots.size(), 5u * (ControlBindings::kKeySlots + ControlBindings::kPadSlots));
    // The defaults, as printed on the keys and pads.
    EXPECT_EQ(LabelOf(InputAction::Gas, Device::Keyboard, 0), "→");
    EXPECT_EQ(LabelOf(InputAction::Gas, Device::Keyboard, 1), "D");
    EXPECT_EQ(LabelOf(InputAction::Gas, Device::Keyboard, 2), ControlsWindow::kEmptyLabel);
    EXPECT_EQ(LabelOf(InputAction::Gas, Device::Pad, 0), "RT");
    EXPECT_EQ(LabelOf(InputAction::Gas, Device::Pad, 1), "A");
    EXPECT_EQ(LabelOf(InputAction::Turbo, Device::Keyboard, 0), "SPACE");
    EXPECT_EQ(LabelOf(InputAction::Turbo, Device::Pad, 1), "RB");
    EXPECT_EQ(LabelOf(InputAction::TiltBack, Device::Pad, 0), "L-STICK ←");
    EXPECT_EQ(LabelOf(InputAction::PauseBack, Device::Pad, 0), "START");

    // The language switch reaches the window's texts.
    UseLanguage(3);
    game::MenuTextController::I->SetTexts();
    EXPECT_EQ(Window().headerText->text(), "STEUERUNG");
    EXPECT_EQ(Window().controlNameTexts[2]->text(), "NACH HINTEN KIPPEN");
}

TEST_F(ControlsWindowTest, AClickedSlotTakesTheNextKeyAndSwapsItWithTheControlThatHadIt) {
    OpenControls();
    Tap(*SlotOf(InputAction::Gas, Device::Keyboard, 1).button);
    ASSERT_TRUE(Window().Waiting());
    EXPECT_TRUE(ControlSettings::IsWaiting());
    EXPECT_EQ(LabelOf(InputAction::Gas, Device::Keyboard, 1), ControlsWindow::kWaitingLabel);
    EXPECT_EQ(Window().hintText->text(), "PRESS THE NEW KEY. ESC CANCELS.");
    EXPECT_EQ(SlotOf(InputAction::Gas, Device::Keyboard, 1).image->sprite(), Window().waitingSprite);

    // Space was turbo's first key: gas takes it, turbo gets D.
    KeyTap(SDLK_SPACE);
    EXPECT_FALSE(Window().Waiting());
    EXPECT_EQ(LabelOf(InputAction::Gas, Device::Keyboard, 1), "SPACE");
    EXPECT_EQ(LabelOf(InputAction::Turbo, Device::Keyboard, 0), "D");
    EXPECT_EQ(ControlSettings::Bindings().ActionForKey(SDLK_SPACE), InputAction::Gas);
    EXPECT_EQ(ControlSettings::Bindings().ActionForKey(SDLK_d), InputAction::Turbo);
    EXPECT_EQ(SlotOf(InputAction::Gas, Device::Keyboard, 1).image->sprite(), Window().slotSprite);
    EXPECT_EQ(Window().hintText->text(), "CHOOSE A KEY OR BUTTON TO CHANGE IT.");
    ExpectStored();
    EXPECT_TRUE(Shown(Window().window)) << "the pressed key went to the binding, not to the window";
}

TEST_F(ControlsWindowTest, EscCancelsTheWaitAndThenClosesTheWindowIntoTheSettings) {
    OpenControls();
    const ControlBindings before = ControlSettings::Bindings();
    Tap(*SlotOf(InputAction::Turbo, Device::Keyboard, 2).button);
    ASSERT_TRUE(Window().Waiting());
    KeyTap(SDLK_ESCAPE);
    EXPECT_FALSE(Window().Waiting());
    EXPECT_FALSE(ControlSettings::IsWaiting());
    EXPECT_EQ(ControlSettings::Bindings(), before);
    EXPECT_EQ(LabelOf(InputAction::Turbo, Device::Keyboard, 2), "W");
    ASSERT_TRUE(Shown(Window().window)) << "the Esc that cancels does not close the window too";

    // Pressing the waiting slot again gives up as well.
    Tap(*SlotOf(InputAction::Turbo, Device::Keyboard, 2).button);
    Tap(*SlotOf(InputAction::Turbo, Device::Keyboard, 2).button);
    EXPECT_FALSE(Window().Waiting());
    EXPECT_FALSE(ControlSettings::IsWaiting());

    KeyTap(SDLK_ESCAPE);
    EXPECT_FALSE(Shown(Window().window));
    EXPECT_FALSE(Window().faderImage->gameObject().activeSelf());
    EXPECT_TRUE(Shown(Menu().settingsWindow)) << "back in the settings";
    EXPECT_FALSE(store->HasKey(ControlSettings::kBindingsKey)) << "nothing changed, nothing written";
}

TEST_F(ControlsWindowTest, TheKeyboardAloneReachesASlotAndRebindsIt) {
    OpenControls();
    // The first arrow shows the focus in the window; the arrows then walk the table.
    KeyTap(SDLK_DOWN);
    for (int i = 0; i < 6 && Focused().rfind("ControlSlot_gas_", 0) != 0; ++i) KeyTap(SDLK_UP);
    for (int i = 0; i < 6 && Focused() != "ControlSlot_gas_key0"; ++i) KeyTap(SDLK_LEFT);
    ASSERT_EQ(Focused(), "ControlSlot_gas_key0");
    KeyTap(SDLK_RIGHT);
    EXPECT_EQ(Focused(), "ControlSlot_gas_key1") << "right walks along the row";
    KeyTap(SDLK_RETURN);
    ASSERT_TRUE(Window().Waiting());
    EXPECT_EQ(Window().Waiting()->slot, 1);
    // The arrows are keys like any other while it waits: ↑ is turbo's, so turbo gets D.
    KeyTap(SDLK_UP);
    EXPECT_EQ(LabelOf(InputAction::Gas, Device::Keyboard, 1), "↑");
    EXPECT_EQ(LabelOf(InputAction::Turbo, Device::Keyboard, 1), "D");
    EXPECT_EQ(Focused(), "ControlSlot_gas_key1") << "the captured arrow did not move the focus";
    ExpectStored();
}

TEST_F(ControlsWindowTest, AGamepadBindsItsSlotsAndAKeySlotItCannotAnswerGivesUp) {
    OpenControls();
    Tap(*SlotOf(InputAction::Turbo, Device::Pad, 0).button);
    ASSERT_TRUE(Window().Waiting());
    EXPECT_EQ(Window().hintText->text(), "PRESS THE NEW GAMEPAD BUTTON. ESC CANCELS.");
    // A key does not answer a pad slot.
    KeyTap(SDLK_k);
    EXPECT_TRUE(Window().Waiting());
    // A (gas) goes to turbo; turbo's X goes to gas.
    PadTap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(Window().Waiting());
    EXPECT_EQ(LabelOf(InputAction::Turbo, Device::Pad, 0), "A");
    EXPECT_EQ(LabelOf(InputAction::Gas, Device::Pad, 1), "X");
    EXPECT_EQ(ControlSettings::Bindings().ActionForPad(PadInput::Button(SDL_CONTROLLER_BUTTON_A)),
              InputAction::Turbo);
    ExpectStored();

    // A key slot opened with the pad: its buttons cannot answer it, so the wait gives up by itself.
    Tap(*SlotOf(InputAction::Gas, Device::Keyboard, 2).button);
    PadTap(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_TRUE(Window().Waiting());
    RunFor(ControlsWindow::kWaitSeconds + 0.1);
    EXPECT_FALSE(Window().Waiting());
    EXPECT_FALSE(ControlSettings::IsWaiting());
    EXPECT_EQ(LabelOf(InputAction::Gas, Device::Keyboard, 2), ControlsWindow::kEmptyLabel);
    // With the wait over, B is the pad's back again and closes the window.
    PadTap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(Shown(Window().window));
}

TEST_F(ControlsWindowTest, DefaultsPutsEveryControlBackAndStoresIt) {
    OpenControls();
    Tap(*SlotOf(InputAction::PauseBack, Device::Keyboard, 0).button);
    KeyTap(SDLK_q);
    ASSERT_EQ(LabelOf(InputAction::PauseBack, Device::Keyboard, 0), "Q");
    // A wait running when defaults is pressed ends with it.
    Tap(*SlotOf(InputAction::Gas, Device::Keyboard, 0).button);
    ASSERT_TRUE(Window().Waiting());
    Tap(*Window()
             .window->gameObject()
             .transform()
             .Find("ControlsDefaultsButton")
             ->Owner()
             .GetComponent<engine::Button>());
    EXPECT_FALSE(Window().Waiting());
    EXPECT_FALSE(ControlSettings::IsWaiting());
    EXPECT_EQ(ControlSettings::Bindings(), ControlBindings::Defaults());
    EXPECT_EQ(LabelOf(InputAction::PauseBack, Device::Keyboard, 0), "P");
    EXPECT_EQ(LabelOf(InputAction::Gas, Device::Keyboard, 0), "→");
    ExpectStored();
}

TEST(ControlsWindowLabelTest, PadInputsHaveTheirUsualShortNames) {
    struct Case {
        PadInput input;
        const char* label;
    };
    for (const Case& c : {Case{PadInput::Button(SDL_CONTROLLER_BUTTON_Y), "Y"},
                          Case{PadInput::Button(SDL_CONTROLLER_BUTTON_BACK), "BACK"},
                          Case{PadInput::Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), "LB"},
                          Case{PadInput::Button(SDL_CONTROLLER_BUTTON_RIGHTSTICK), "R3"},
                          Case{PadInput::Button(SDL_CONTROLLER_BUTTON_DPAD_UP), "D-PAD ↑"},
                          Case{PadInput::AxisUp(SDL_CONTROLLER_AXIS_TRIGGERLEFT), "LT"},
                          Case{PadInput::AxisUp(SDL_CONTROLLER_AXIS_LEFTX), "L-STICK →"},
                          Case{PadInput::AxisDown(SDL_CONTROLLER_AXIS_RIGHTY), "R-STICK ↑"},
                          Case{PadInput::AxisUp(SDL_CONTROLLER_AXIS_RIGHTY), "R-STICK ↓"}}) {
        EXPECT_EQ(ControlsWindow::PadLabel(c.input), c.label) << c.input.Name();
    }
    EXPECT_EQ(ControlsWindow::KeyLabel(SDLK_LSHIFT), "LEFT SHIFT");
    EXPECT_EQ(ControlsWindow::KeyLabel(SDLK_DOWN), "↓");
}

}  // namespace
