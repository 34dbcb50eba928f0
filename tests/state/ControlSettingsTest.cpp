// The player's controls in the store: a rebind waits for the next input, swaps with the control that
// had it, is stored at once and read back at the next start; Esc cancels; a reset brings the defaults.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "state/ControlSettings.h"
#include "state/StateTestSupport.h"

namespace game {
namespace {

using engine::ControlBindings;
using engine::InputAction;
using engine::PadInput;
using Device = ControlBindings::Device;

// Feeds SDL events straight into the engine's input object and runs a frame, so a test can then
// look at three places: the result handed to the rebind callback, the bindings in memory and the
// key in the store. ControlSettings is used through static calls, so a test has to load it first,
// directly or through Restart.
class ControlSettingsTest : public state_test::StateSceneTest {
protected:
    // The press and the release both arrive before the one frame runs, so the key is not left held
    // down for a later press in the same test.
    void Press(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        engine::Input::Get().HandleEvent(e);
        e.type = SDL_KEYUP;
        engine::Input::Get().HandleEvent(e);
        Frames(1);
    }
    // Sends the press without a release. That is enough here because no test presses the same pad
    // button twice.
    void PadPress(SDL_GameControllerButton button) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = static_cast<Uint8>(button);
        engine::Input::Get().HandleEvent(e);
        Frames(1);
    }
    // The program ends and starts again over the same store.
    void Restart() {
        // The old engine is destroyed first; assigning the new one directly would build it while
        // the old one still exists. The store is left untouched, so the bindings read next come
        // from what was saved.
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        ControlSettings::Load();
    }
};

TEST_F(ControlSettingsTest, ARebindSwapsIsStoredAndIsReadBackAtTheNextStart) {
    ControlSettings::Load();
    std::optional<ControlSettings::RebindResult> result;
    // The callback writes into the local result by reference. An empty result therefore means that
    // the rebind has not been answered yet.
    ControlSettings::StartRebind({InputAction::Turbo, Device::Keyboard, 0},
                                 [&](const ControlSettings::RebindResult& r) { result = r; });
    EXPECT_TRUE(ControlSettings::IsWaiting());
    EXPECT_FALSE(store->HasKey(ControlSettings::kBindingsKey)) << "nothing stored before the key comes";
    PadPress(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_FALSE(result) << "a pad button does not answer a keyboard slot";
    EXPECT_TRUE(ControlSettings::IsWaiting());
    Press(SDLK_d);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->cancelled);
    // D starts out in the second keyboard slot of Gas. Turbo takes it, and Gas gets Space, the key
    // Turbo had in the chosen slot, so neither slot is left empty.
    EXPECT_EQ(result->swappedFrom, (ControlBindings::Slot{InputAction::Gas, Device::Keyboard, 1}));
    EXPECT_EQ(ControlSettings::Bindings().ActionForKey(SDLK_d), InputAction::Turbo);
    EXPECT_EQ(ControlSettings::Bindings().ActionForKey(SDLK_SPACE), InputAction::Gas);
    ASSERT_TRUE(store->HasKey(ControlSettings::kBindingsKey));

    Restart();
    EXPECT_EQ(ControlSettings::Bindings().ActionForKey(SDLK_d), InputAction::Turbo);
    EXPECT_EQ(ControlSettings::Bindings().ActionForKey(SDLK_SPACE), InputAction::Gas);
}

TEST_F(ControlSettingsTest, EscCancelsAndLeavesEverythingAsItWas) {
    ControlSettings::Load();
    std::optional<ControlSettings::RebindResult> result;
    ControlSettings::StartRebind({InputAction::Gas, Device::Pad, 0},
                                 [&](const ControlSettings::RebindResult& r) { result = r; });
    // The slot waits for a pad input, yet this key ends the wait: Esc counts as a cancel for both
    // devices.
    Press(SDLK_ESCAPE);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->cancelled);
    EXPECT_FALSE(ControlSettings::IsWaiting());
    EXPECT_EQ(ControlSettings::Bindings(), ControlBindings::Defaults());
    EXPECT_FALSE(store->HasKey(ControlSettings::kBindingsKey));
    // The key after the cancel is an ordinary key again.
    Press(SDLK_RIGHT);
    EXPECT_EQ(ControlSettings::Bindings(), ControlBindings::Defaults());
}

TEST_F(ControlSettingsTest, APadSlotTakesAPadButton) {
    ControlSettings::Load();
    std::optional<ControlSettings::RebindResult> result;
    ControlSettings::StartRebind({InputAction::TiltBack, Device::Pad, 1},
                                 [&](const ControlSettings::RebindResult& r) { result = r; });
    Press(SDLK_q);
    EXPECT_FALSE(result) << "a key does not answer a pad slot";
    PadPress(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    ASSERT_TRUE(result);
    // No other control gave up this button, so there is no slot to report as swapped.
    EXPECT_FALSE(result->swappedFrom);
    EXPECT_EQ(ControlSettings::Bindings().ActionForPad(PadInput::Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT)),
              InputAction::TiltBack);
}

TEST_F(ControlSettingsTest, AResetBringsTheDefaultsBackAndStoresThem) {
    ControlSettings::Load();
    ControlSettings::StartRebind({InputAction::Gas, Device::Keyboard, 0}, nullptr);
    Press(SDLK_l);
    // Makes sure the rebind took effect; otherwise the comparison after the reset would hold
    // without the reset doing anything.
    ASSERT_NE(ControlSettings::Bindings(), ControlBindings::Defaults());
    ControlSettings::ResetToDefaults();
    EXPECT_EQ(ControlSettings::Bindings(), ControlBindings::Defaults());
    Restart();
    EXPECT_EQ(ControlSettings::Bindings(), ControlBindings::Defaults());
}

TEST_F(ControlSettingsTest, ADamagedStoredValueGivesTheDefaultsAndSaysSo) {
    store->SetString(ControlSettings::kBindingsKey, "{\"gas\":");
    // The capture has to exist before Restart, since the damaged text is read and logged in there.
    engine::LogCapture log;
    Restart();
    EXPECT_EQ(ControlSettings::Bindings(), ControlBindings::Defaults());
    EXPECT_TRUE(log.ContainsSubstring("Stored controlBindings: not a JSON object"));
}

TEST_F(ControlSettingsTest, BindingsStoredAgainAfterTheStoreWasEmptied) {
    ControlSettings::Load();
    ControlSettings::StartRebind({InputAction::Gas, Device::Keyboard, 0}, nullptr);
    Press(SDLK_l);
    // A first start's fresh start empties the store while the game runs on with what it read.
    store->DeleteAll();
    // Writes the bindings held in memory, so it must come before a new load: reading the emptied
    // store first would lose the L key.
    ControlSettings::StoreIfMissing();
    Restart();
    EXPECT_EQ(ControlSettings::Bindings().ActionForKey(SDLK_l), InputAction::Gas);
}

}  // namespace
}  // namespace game
