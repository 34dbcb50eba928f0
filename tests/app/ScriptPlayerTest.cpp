// Scripts of timed presses: which lines read and what a bad line says (file and line first), and a script
// played frame by frame through the input, at its times, with taps let go a frame later.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ScriptPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace {

using game::ScriptPlayer;
using Control = ScriptPlayer::Control;
using Verb = ScriptPlayer::Verb;

// The parsing tests hand text and a file name to Parse, which needs no scene, and compare the
// steps or the error text that comes back. The playing tests go through MakePlayer, which parses a
// script, adds a player to a scene object and moves the steps in. Frames then runs the engine and
// the tests read the result from the shared Input. What the player sends in one frame shows in
// Input in the next, so the frame counts below run one past a step's time.
TEST(ScriptPlayerParseTest, ReadsEveryVerbAndControlWithCommentsAndBlankLines) {
    const ScriptPlayer::Parsed p = ScriptPlayer::Parse(
        "# a short drive\n"
        "\n"
        "0 press gas\n"
        "  1.5\tpress   turbo   # boost up the hill\n"
        "2.25 release turbo\r\n"
        "2.25 tap left\n"
        "3 press right\n"
        "3 release right\n"
        "4 tap pause\n"
        "5 click MoreFuelAcceptButton\n"
        "   # the end\n",
        "drive.txt");
    ASSERT_EQ(p.error, "");
    ASSERT_EQ(p.steps.size(), 8u);
    struct Expected {
        double at;
        Verb verb;
        Control control;
        int line;
    };
    const Expected expected[] = {
        {0.0, Verb::Press, Control::Gas, 3},      {1.5, Verb::Press, Control::Turbo, 4},
        {2.25, Verb::Release, Control::Turbo, 5}, {2.25, Verb::Tap, Control::Left, 6},
        {3.0, Verb::Press, Control::Right, 7},    {3.0, Verb::Release, Control::Right, 8},
        {4.0, Verb::Tap, Control::Pause, 9}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(p.steps[i].at, expected[i].at);
        EXPECT_EQ(p.steps[i].verb, expected[i].verb);
        EXPECT_EQ(p.steps[i].control, expected[i].control);
        EXPECT_EQ(p.steps[i].line, expected[i].line);
    }
    // The click is checked apart from the table because it carries an object name instead of a
    // control.
    EXPECT_EQ(p.steps[7].verb, Verb::Click);
    EXPECT_EQ(p.steps[7].object, "MoreFuelAcceptButton");
    // An empty script is valid: no steps and no error.
    EXPECT_EQ(ScriptPlayer::Parse("", "empty.txt").steps.size(), 0u);
    EXPECT_EQ(ScriptPlayer::Parse("", "empty.txt").error, "");
}

TEST(ScriptPlayerParseTest, KeysAndPadButtonsGoBySdlNames) {
    const ScriptPlayer::Parsed p = ScriptPlayer::Parse("0 key Return\n0.5 key Up\n1 pad dpleft\n1 pad a\n", "k.txt");
    ASSERT_EQ(p.error, "");
    ASSERT_EQ(p.steps.size(), 4u);
    EXPECT_EQ(p.steps[0].verb, Verb::Key);
    EXPECT_EQ(p.steps[0].key, SDLK_RETURN);
    // Names map to SDL's own codes, so key steps are compared by keycode and pad steps by
    // controller button.
    EXPECT_EQ(p.steps[1].key, SDLK_UP);
    EXPECT_EQ(p.steps[2].verb, Verb::Pad);
    EXPECT_EQ(p.steps[2].padButton, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(p.steps[3].padButton, SDL_CONTROLLER_BUTTON_A);
}

TEST(ScriptPlayerParseTest, ABadLineIsNamedByFileAndLineAndNothingIsKept) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"0 press gas\n1 press",
         "s.txt:2: expected '<seconds> press|release|tap <control>', '<seconds> click <object>', "
         "'<seconds> key <key>' or '<seconds> pad <button>', got 2 words"},
        {"0 press gas now",
         "s.txt:1: expected '<seconds> press|release|tap <control>', '<seconds> click <object>', "
         "'<seconds> key <key>' or '<seconds> pad <button>', got 4 words"},
        {"soon press gas", "s.txt:1: 'soon' is not a time in seconds (0 or more)"},
        {"1s press gas", "s.txt:1: '1s' is not a time in seconds (0 or more)"},
        {"-1 press gas", "s.txt:1: '-1' is not a time in seconds (0 or more)"},
        {"nan press gas", "s.txt:1: 'nan' is not a time in seconds (0 or more)"},
        {"inf press gas", "s.txt:1: 'inf' is not a time in seconds (0 or more)"},
        {"# start\n2 press gas\n1 release gas", "s.txt:3: time 1 is before the previous line's"},
        {"0 hold gas", "s.txt:1: unknown action 'hold'; expected press, release, tap, click, key or pad"},
        {"0 Press gas", "s.txt:1: unknown action 'Press'; expected press, release, tap, click, key or pad"},
        {"0 key Enterr", "s.txt:1: unknown key 'Enterr'; expected an SDL key name"},
        {"0 pad trigger", "s.txt:1: unknown pad button 'trigger'; expected an SDL button name"},
        {"0 press brake", "s.txt:1: unknown control 'brake'; expected gas, turbo, left, right or pause"},
        {"0 tap MoreFuelAcceptButton",
         "s.txt:1: unknown control 'MoreFuelAcceptButton'; expected gas, turbo, left, right or pause"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ScriptPlayer::Parsed p = ScriptPlayer::Parse(c.text, "s.txt");
        EXPECT_EQ(p.error, c.error);
        EXPECT_TRUE(p.steps.empty());
    }
}

TEST(ScriptPlayerParseTest, LoadNamesAFileThatCannotBeRead) {
    const std::string missing = testing::TempDir() + "/no-such-script.txt";
    // A file left by an earlier run would make Load succeed, so it is removed first.
    std::filesystem::remove(missing);
    EXPECT_EQ(ScriptPlayer::Load(missing).error, missing + ": cannot be read");

    const std::string path = testing::TempDir() + "/script-load-test.txt";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before Load opens the file.
    std::ofstream(path) << "0.5 press gas\nlater release gas\n";
    EXPECT_EQ(ScriptPlayer::Load(path).error, path + ":2: 'later' is not a time in seconds (0 or more)");
    std::filesystem::remove(path);
}

class ScriptPlayerPlayTest : public testing_support::EngineTest {
protected:
    ScriptPlayer& MakePlayer(const char* text) {
        ScriptPlayer::Parsed p = ScriptPlayer::Parse(text, "test");
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be
        // used in a function that returns a reference.
        EXPECT_EQ(p.error, "");
        auto& player = scene->CreateObject("ScriptPlayer").AddComponent<ScriptPlayer>();
        // The steps go in before the caller runs any frame, so those due at time 0 are not missed.
        player.steps = std::move(p.steps);
        return player;
    }
    static bool Held(engine::InputAction a) { return engine::Input::Get().GetAction(a); }
};

TEST_F(ScriptPlayerPlayTest, PressesAtTheirTimesAndTapsLetGoOneFrameLater) {
    // 60 frames a second: the press at 0.5 s is sent in frame 30 and applied in the next frame's input.
    ScriptPlayer& player = MakePlayer(
        "0.5 press gas\n"
        "1 tap left\n"
        "1.5 release gas\n");
    Frames(30);
    EXPECT_FALSE(Held(engine::InputAction::Gas));
    Frames(1);
    EXPECT_TRUE(Held(engine::InputAction::Gas));
    // Frame 60 in all: the tap at 1 s has been sent but shows only in frame 61, and its release in
    // frame 62.
    Frames(29);
    EXPECT_FALSE(Held(engine::InputAction::TiltBack));
    Frames(1);
    EXPECT_TRUE(Held(engine::InputAction::TiltBack));
    EXPECT_TRUE(engine::Input::Get().GetActionDown(engine::InputAction::TiltBack));
    Frames(1);
    EXPECT_FALSE(Held(engine::InputAction::TiltBack)) << "a tap is one frame long";
    EXPECT_TRUE(Held(engine::InputAction::Gas));
    EXPECT_FALSE(player.Finished());
    // Frame 92 in all: the release at 1.5 s is sent in frame 90 and applied in frame 91. It was
    // still to come at frame 62, so the player was not finished there.
    Frames(30);
    EXPECT_FALSE(Held(engine::InputAction::Gas));
    EXPECT_TRUE(player.Finished());
}

TEST_F(ScriptPlayerPlayTest, WhatIsHeldIsLetGoWhenThePlayerGoes) {
    ScriptPlayer& player = MakePlayer("0 press turbo\n0 press right\n");
    Frames(2);
    ASSERT_TRUE(Held(engine::InputAction::Turbo));
    ASSERT_TRUE(Held(engine::InputAction::TiltForward));
    // The script has no release lines, so only the player going inactive can let these two go. The
    // extra frame lets Input apply the releases.
    player.gameObject().SetActive(false);
    Frames(1);
    EXPECT_FALSE(Held(engine::InputAction::Turbo));
    EXPECT_FALSE(Held(engine::InputAction::TiltForward));
}

TEST_F(ScriptPlayerPlayTest, AClickOnAMissingObjectIsLoggedAndTheScriptGoesOn) {
    engine::LogCapture log;
    ScriptPlayer& player = MakePlayer("0.1 click NoSuchButton\n0.2 press gas\n");
    // The click falls due in frame 6 and the press in frame 12, so 20 frames cover both. The
    // failed click must not stop the later step.
    Frames(20);
    EXPECT_TRUE(log.Contains("Script line 1: no interface object 'NoSuchButton' to click"));
    EXPECT_TRUE(Held(engine::InputAction::Gas));
    EXPECT_TRUE(player.Finished());
}

TEST_F(ScriptPlayerPlayTest, KeysAndPadButtonsAreTappedForOneFrame) {
    ScriptPlayer& player = MakePlayer("0 key Return\n0 pad dpdown\n");
    // The first frame sends both taps, the second applies them.
    Frames(1);
    Frames(1);
    EXPECT_TRUE(engine::Input::Get().GetKeyDown(SDLK_RETURN));
    EXPECT_TRUE(engine::Input::Get().GetPadButtonDown(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    EXPECT_TRUE(engine::Input::Get().GetKey(SDLK_RETURN));
    Frames(1);
    EXPECT_FALSE(engine::Input::Get().GetKey(SDLK_RETURN)) << "let go a frame later";
    EXPECT_TRUE(player.Finished());
}

TEST_F(ScriptPlayerPlayTest, AClickGoesToTheActiveObjectOfThatNamePastAHiddenNamesake) {
    // The pause menu's hidden garage button comes first in the scene; the result screen's is the one shown.
    engine::SceneObject& hidden = scene->CreateObject("GarageButton");
    // Both objects get a RectTransform, so only the active state tells them apart.
    hidden.AddComponent<engine::RectTransform>();
    hidden.SetActive(false);
    engine::SceneObject& shown = scene->CreateObject("GarageButton");
    shown.AddComponent<engine::RectTransform>();
    EXPECT_EQ(ScriptPlayer::ClickTarget("GarageButton"), &shown);
    shown.SetActive(false);
    // With both hidden there is no target: a hidden object is not taken as a fallback.
    EXPECT_EQ(ScriptPlayer::ClickTarget("GarageButton"), nullptr);
    engine::LogCapture log;
    MakePlayer("0 click GarageButton\n");
    Frames(2);
    EXPECT_TRUE(log.Contains("Script line 1: no interface object 'GarageButton' to click"));
}

}  // namespace
