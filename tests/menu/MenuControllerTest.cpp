// The menu controller in the real menu scene: the near-square screen rule, the reveal, the language and
// sound buttons, Play (the first-press interstitial rule, the tutorial flag), the settings, quit, reset
// and game-finished windows with their faders, the close action's order, the map switch.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScreenSize.h"
#include "engine/audio/AudioSource.h"
#include "menu/MenuAdController.h"
#include "menu/MenuController.h"
#include "menu/MenuMusicController.h"
#include "menu/RateUsWindow.h"
#include "menu/garage/CarUIObject.h"
#include "menu/garage/UpgradeWindow.h"
#include "menu/MenuTestSupport.h"
#include "services/AdTestSupport.h"
#include "services/SDKManager.h"
#include "state/CoinManager.h"
#include "state/SoundManager.h"
#include "support/EngineTest.h"
#include "support/RecordedAudio.h"

namespace {

using game::MenuController;
using game::TextManager;
using menu_test::MenuSceneTest;

// --- The near-square screen rule, on a controller with four canvases and two showcase cars. ---

TEST(MenuControllerRuleTest, OnlyScreensBetweenOnePointThreeAndOnePointSixAreNearSquare) {
    struct Case {
        float ratio;
        bool nearSquare;
    };
    // The lower bound is outside the range and the upper one inside: 1.3 fails, 1.3001 and 1.6
    // pass. 4:3 is about 1.333 and falls within, 16:9 is about 1.778 and falls above.
    const Case cases[] = {{1024.0f / 768.0f, true}, {1.6f, true},   {1.3f, false},
                          {1.3001f, true},          {16.0f / 9.0f, false}, {1.25f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(MenuController::IsNearSquare(c.ratio), c.nearSquare);
    }
}

// These tests build their own controller, canvases and cars in an empty scene, so a screen size
// can be tried without loading the menu.
class MenuControllerScreenTest : public testing_support::EngineTest {};

TEST_F(MenuControllerScreenTest, NearSquareScreensMatchTheCanvasesByWidthAndLowerTheCars) {
    struct Case {
        int width, height;
        bool switched;
    };
    // A window narrower than 4:3 shows the game in a 4:3 band (black bars above and below): near-square.
    const Case cases[] = {{1024, 768, true},   {1920, 1200, true}, {1920, 1080, false},
                          {1700, 1000, false}, {1300, 1000, true}};
    // The starting match differs from both values the rule sets, 0 and 0.1, so a canvas that was
    // left alone can be told from one that was switched.
    constexpr float kSceneMatch = 0.5f;
    constexpr engine::Vec2 kCarAt{10.0f, -120.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // The size is set before the controller wakes, because the controller works out its ratio
        // and moves the canvases and cars while waking.
        engine->Module<engine::ScreenSize>().Set(c.width, c.height);
        engine::SceneObject& object = scene->CreateObject("Menu");
        // The object stays inactive while its fields are filled. If it were active, the controller
        // could wake before it had canvases and cars to adjust.
        object.SetActive(false);
        auto& menu = object.AddComponent<MenuController>();
        std::vector<engine::CanvasScaler*> scalers;
        for (int i = 0; i < 4; ++i) {
            auto& scaler = scene->CreateObject("Canvas").AddComponent<engine::CanvasScaler>();
            scaler.SetMatchWidthOrHeight(kSceneMatch);
            scalers.push_back(&scaler);
        }
        menu.carCanvas = *scalers[0];
        menu.topBottomAndBottomBarCanvas = *scalers[1];
        menu.windowCanvasScaling = *scalers[2];
        menu.mapCanvasScaling = *scalers[3];
        std::vector<engine::RectTransform*> cars;
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject& car = scene->CreateObject("Car");
            auto& rect = car.AddComponent<engine::RectTransform>();
            rect.SetAnchoredPosition(kCarAt);
            menu.carUIObjects.emplace_back(car.AddComponent<game::CarUIObject>());
            cars.push_back(&rect);
        }
        object.SetActive(true);  // wakes the controller

        // The ratio never falls below 4:3. 1300x1000 is 1.3 by itself, which the rule would
        // refuse, but it is raised to 1.333 and so counts as near-square.
        EXPECT_FLOAT_EQ(menu.aspectRatio,
                        std::max(static_cast<float>(c.width) / static_cast<float>(c.height), 4.0f / 3.0f));
        EXPECT_FLOAT_EQ(scalers[0]->matchWidthOrHeight(), c.switched ? 0.0f : kSceneMatch);
        // The bars' canvas gets 0.1 where the other three get 0, so the four cannot be checked
        // with one shared value.
        EXPECT_FLOAT_EQ(scalers[1]->matchWidthOrHeight(), c.switched ? 0.1f : kSceneMatch);
        EXPECT_FLOAT_EQ(scalers[2]->matchWidthOrHeight(), c.switched ? 0.0f : kSceneMatch);
        EXPECT_FLOAT_EQ(scalers[3]->matchWidthOrHeight(), c.switched ? 0.0f : kSceneMatch);
        for (engine::RectTransform* car : cars) {
            // A switched screen lowers the car by 100 and leaves its x alone: {10, -120} becomes
            // {10, -220}. On the other screens it stays where it was.
            const engine::Vec2 expected = kCarAt - engine::Vec2{0.0f, c.switched ? 100.0f : 0.0f};
            EXPECT_EQ(car->anchoredPosition(), expected);
        }
        // The menu goes before the next size is tried, and a frame runs so that its removal is
        // done. The canvases and cars of earlier rounds stay in the scene, but the next controller
        // is wired to new ones.
        engine::Destroy(object);
        Frames(1);
    }
}

TEST(MenuControllerRuleTest, TheLanguageButtonsMoveTheIndexWithinTheFirstTwoLanguages) {
    struct Case {
        int index, left, right;
    };
    // From 0 and 1 both buttons lead to the other of the two. From a higher index left steps down
    // by one, as 5 to 4 and 2 to 1, while right goes straight to 0.
    const Case cases[] = {{0, 1, 1}, {1, 0, 0}, {5, 4, 0}, {2, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(MenuController::LanguageLeftOf(c.index), c.left);
        EXPECT_EQ(MenuController::LanguageRightOf(c.index), c.right);
    }
}

// --- The real scene. ---

class MenuControllerTest : public MenuSceneTest {
protected:
    // Measuring takes game time: the n frames really run, so fades and window motions go on
    // meanwhile. The frame step is handed in because the shared helper does not know the fixture.
    float PeakOfNextFrames(int n) {
        return testing_support::PeakOfNextFrames(n, [this](int frames) { Frames(frames); });
    }
    // The button is looked up by its object's name under the settings window, so renaming it in
    // the scene breaks the tests that use it.
    engine::Button& SettingsButton(const char* name) {
        return *Menu().settingsWindow->gameObject().transform().Find(name)->Owner().GetComponent<engine::Button>();
    }
    // The window is opened through the controller and then left to come to rest, because a tap on
    // a button needs the button to be at its final place.
    void OpenSettings() {
        Menu().SettingsWindowIn();
        Settle();
    }
};

TEST_F(MenuControllerTest, AReturningPlayerGetsTheGarageWithCoinsStageMusicAndTheOffer) {
    // Five digits make the grouping visible: 12345 is written as 12 345, with a space before the
    // last three.
    game::CoinManager::coins = 12345;
    OpenMenu();
    MenuController& m = Menu();
    EXPECT_EQ(m.coinText->text(), "12 345 <sprite=0>");
    EXPECT_EQ(m.stageText->text(), "STAGE 1-1");
    EXPECT_FALSE(m.tutorialLevelFinishedImg->activeSelf());
    EXPECT_TRUE(m.playBtn->interactable());
    EXPECT_TRUE(m.mapBtn->interactable());
    EXPECT_EQ(Built().adController->adRewardText->text(), "+150 <sprite=0>");
    EXPECT_TRUE(Built().adController->GlareMoving());
    EXPECT_TRUE(Built().music->musicSource->isPlaying());
    EXPECT_FALSE(game::MapController::I->map->activeSelf()) << "the map waits hidden";
    EXPECT_EQ(m.languageImg->sprite(), m.languageSprites[menu_test::kEnglish]);
}

TEST_F(MenuControllerTest, TheRevealWaitsForBothSignalsThenLiftsTheTopFaderAfterASecond) {
    // The scene is loaded step by step here, because the test has to look at the frames before the
    // reveal.
    StoreTutorial(false);
    UseLanguage(menu_test::kEnglish);
    engine->LoadNow(game::MenuScene::kSceneName);
    Frames(1);
    // The counter tells how many of the two signals have come. One alone leaves the top fader up,
    // and the map's signal brings the counter to 2.
    EXPECT_EQ(Menu().elementsInited, 1) << "the panel signals at the end of the first frame";
    EXPECT_TRUE(Menu().topFader->gameObject().activeSelf());
    ASSERT_TRUE(RunUntil([] { return Menu().elementsInited == 2; }, 1.0)) << "the map's four frames";
    EXPECT_FLOAT_EQ(Menu().topFader->color().a, 1.0f);
    // The times count from the second signal: opaque at 0.9 s, already fading at 1.2 s and
    // switched off at 1.5 s.
    RunFor(0.9);
    EXPECT_FLOAT_EQ(Menu().topFader->color().a, 1.0f) << "still opaque a second after";
    RunFor(0.3);
    EXPECT_LT(Menu().topFader->color().a, 1.0f);
    RunFor(0.3);
    EXPECT_FALSE(Menu().topFader->gameObject().activeSelf());
}

TEST_F(MenuControllerTest, AfterTheTutorialLevelThePictureShowsAndItsGarageButtonPulsesIntoTheGarage) {
    OpenMenu(true);
    MenuController& m = Menu();
    ASSERT_TRUE(m.tutorialLevelFinishedImg->activeSelf());
    EXPECT_FALSE(m.playBtn->interactable());
    EXPECT_FALSE(m.mapBtn->interactable());
    EXPECT_EQ(Built().texts->tutorialGarageText->text(), "GARAGE");
    engine::Button& garage = *m.tutorialGarageBtn;
    EXPECT_FALSE(garage.gameObject().activeSelf()) << "it shows when its pulse begins";
    ASSERT_TRUE(RunUntil([&] { return garage.gameObject().activeSelf(); }, 1.5));
    // The resting scale is read in the moment the button appears, before the pulse has had time to
    // enlarge it.
    const float rest = garage.transform().LocalScale().x;
    float largest = rest;
    // The pulse grows and shrinks, so its peak may fall on any of these frames. Looking at 40 of
    // them, about two thirds of a second, and keeping the largest value finds it without knowing
    // its exact time.
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        largest = std::max(largest, garage.transform().LocalScale().x);
    }
    EXPECT_NEAR(largest, rest * MenuController::kPulseScale, 0.01f);

    Tap(garage);
    // The button goes off with the tap, so a second tap during the long way out cannot start the
    // change again.
    EXPECT_FALSE(garage.interactable());
    EXPECT_FALSE(game::GameDataManager::I->ShowIntro()) << "the intro is stored as seen at once";
    RunFor(0.3);
    EXPECT_FLOAT_EQ(garage.transform().LocalScale().x, 0.0f) << "it shrinks away";
    // The top fader comes after 1.5 s and is opaque 0.4 s later.
    RunFor(1.4);
    // This is 1.7 s after the tap. The fader is on its way but opaque only at 1.9 s, so hiding the
    // picture now would be seen. The next check is at 2.0 s, just past that point.
    EXPECT_TRUE(m.tutorialLevelFinishedImg->activeSelf());
    RunFor(0.3);
    EXPECT_FALSE(m.tutorialLevelFinishedImg->activeSelf()) << "hidden under the opaque top fader";
    EXPECT_TRUE(m.topFader->gameObject().activeSelf());
    ASSERT_TRUE(RunUntil([&] { return !m.topFader->gameObject().activeSelf(); }, 1.5));
    // The intro flag and the tutorial flag are separate: the tap has ended the first, and the
    // second has to last through the garage.
    EXPECT_TRUE(game::GameDataManager::ShowTutorial()) << "the garage tutorial goes on until Play";
}

TEST_F(MenuControllerTest, PlayInTheGarageTutorialClearsTheFlagBeforeTheLevelLoadsSoTheStoredSectionLoads) {
    OpenMenu(true);
    MenuController& m = Menu();
    // Calling this with no delay skips the finished picture and its button, which have their own
    // test, and leads straight into the garage.
    m.TutorialLevelImgOut(0.0f);
    Settle(2.0);
    // What the garage tutorial's Fuel purchase does: Play usable again, with its arrows.
    m.playBtn->SetInteractable(true);
    m.MapAndPlayButtonsIn(0.45f);
    RunFor(1.0);
    EXPECT_TRUE(m.playButtonTutorialArrowsParenth->activeSelf());
    EXPECT_FALSE(m.mapBtn->interactable()) << "only Play is usable";
    // The map button is off, so the map is asked for directly. This shows that the refusal sits in
    // the call itself and not just in the button.
    m.MapIn();
    Settle();
    EXPECT_FALSE(m.MapShown()) << "the map stays shut during the tutorial";
    Tap(*m.playBtn);
    // The flag is checked right after the tap, in memory and in the store. The section to load is
    // chosen later, and with the flag still set it would be the tutorial level.
    EXPECT_FALSE(game::GameDataManager::ShowTutorial());
    EXPECT_FALSE(game::PrefArrayCodec::GetBool(game::GameDataManager::kShowTutorialKey));
    EXPECT_FALSE(m.playButtonTutorialArrowsParenth->activeSelf());
    ASSERT_TRUE(RunUntil([] { return ActiveName() == game::SceneController::menuToGameLoadingScene; }, 1.0));
    EXPECT_EQ(game::SceneController::sceneToLoad, "lvl_1_1") << "not the tutorial level";
}

TEST_F(MenuControllerTest, TheLanguageButtonsSwitchSaveAndRelabelTheMenu) {
    OpenMenu();
    // Each change of language has to tell the listeners once, so the count is 1 after the first
    // press and 2 after the second.
    int told = 0;
    game::MenuTextController::OnLanguageChange.AddListener([&] { ++told; });
    OpenSettings();
    Tap(SettingsButton("LanguageRightButton"));
    EXPECT_EQ(TextManager::languageIdx, 0) << "right from English goes to the first language";
    // The default of -1 keeps a missing key from passing as language 0.
    EXPECT_EQ(store->GetInt(TextManager::kLanguageIdxKey, -1), 0);
    EXPECT_EQ(Built().texts->playText->text(), "开始");
    EXPECT_EQ(Menu().stageText->text(), "关卡 1-1");
    EXPECT_EQ(Menu().languageImg->sprite(), Menu().languageSprites[0]);
    EXPECT_EQ(told, 1);
    // Left from 0 leads to 1 and not back to English, so the two buttons do not undo each other
    // when the menu starts in English.
    Tap(SettingsButton("LanguageLeftButton"));
    EXPECT_EQ(TextManager::languageIdx, 1);
    EXPECT_EQ(store->GetInt(TextManager::kLanguageIdxKey, -1), 1);
    EXPECT_EQ(Built().texts->playText->text(), "開始");
    EXPECT_EQ(told, 2);
}

TEST_F(MenuControllerTest, TheSoundButtonsClickIsHeardOnlyWhenSoundWasJustSwitchedOn) {
    // The music is off so that a click is the one thing left to hear. With it playing, the peaks
    // below could not tell silence from sound.
    game::SoundManager::EnableMusic(false);
    OpenMenu();
    OpenSettings();
    RunFor(0.3);  // the window's click is over
    // The silence is checked before the first tap. Without it, a leftover of the window's click
    // could be taken for the button's own.
    ASSERT_FLOAT_EQ(PeakOfNextFrames(6), 0.0f);
    Tap(SettingsButton("SoundButton"));
    EXPECT_FALSE(game::SoundManager::IsSoundEnabled());
    EXPECT_TRUE(Menu().soundDisGO->activeSelf());
    // The second sprite of the pair is the background for off and the first is the one for on. The
    // disabled mark follows the same state.
    EXPECT_EQ(Menu().soundBtnBg->sprite(), Menu().musicSoundBgSprites[1]);
    EXPECT_FLOAT_EQ(PeakOfNextFrames(12), 0.0f) << "switched off: no click";
    Tap(SettingsButton("SoundButton"));
    EXPECT_TRUE(game::SoundManager::IsSoundEnabled());
    EXPECT_FALSE(Menu().soundDisGO->activeSelf());
    EXPECT_EQ(Menu().soundBtnBg->sprite(), Menu().musicSoundBgSprites[0]);
    // The click goes by the new setting, not the old one. That is why switching off is silent
    // although sound was on when the button was pressed.
    EXPECT_GT(PeakOfNextFrames(12), 0.01f) << "switched on: the click";
}

TEST_F(MenuControllerTest, TheMusicButtonFadesTheMusicOutAndInAndMarksTheButton) {
    OpenMenu();
    OpenSettings();
    engine::AudioSource& music = *Built().music->musicSource;
    Tap(SettingsButton("MusicButton"));
    EXPECT_FALSE(game::SoundManager::IsMusicEnabled());
    EXPECT_TRUE(Menu().musicDisGO->activeSelf());
    // The music fades before it stops, so the source is looked at after 0.7 s and not right after
    // the tap.
    RunFor(0.7);
    EXPECT_FALSE(music.isPlaying());
    Tap(SettingsButton("MusicButton"));
    EXPECT_TRUE(game::SoundManager::IsMusicEnabled());
    EXPECT_FALSE(Menu().musicDisGO->activeSelf());
    // Switching on starts the source at once, and the fade then raises its volume, so no waiting
    // is needed here.
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(MenuControllerTest, TheFirstPlayPressAsksForNoInterstitialAndTheNextVisitsOneDoes) {
    // The list is shared between the test and the recording activity, which the bridge owns. The
    // test can go on reading it whatever happens to the activity.
    auto calls = std::make_shared<std::vector<std::string>>();
    engine::PlatformBridge::Get().SetActivity(std::make_unique<testing_support::RecordingActivity>(calls));
    // The list is counted anew at each call, so the same check works before and after a press.
    auto interstitials = [&] {
        return std::count(calls->begin(), calls->end(), std::string("showNativeInterstitialAd(3)"));
    };
    OpenMenu();
    // The flag is false until Play has been pressed once. The press that finds it false sets it
    // and asks for nothing, and a later press that finds it true asks for the interstitial.
    ASSERT_FALSE(game::SDKManager::Instance->isFirst);
    Tap(*Menu().playBtn);
    EXPECT_EQ(interstitials(), 0);
    EXPECT_TRUE(game::SDKManager::Instance->isFirst);
    Frames(1);
    EXPECT_TRUE(Menu().topFader->gameObject().activeSelf()) << "the screen fades to black";

    // The flag belongs to the SDK manager and not to the menu, so it is still set after the menu
    // scene has been loaded again.
    engine->LoadNow(game::MenuScene::kSceneName);
    ASSERT_TRUE(RunUntil([] { return Revealed(); }, 4.0));
    Tap(*Menu().playBtn);
    EXPECT_EQ(interstitials(), 1);
}

TEST_F(MenuControllerTest, PlayFadesToBlackThenLoadsTheStoredSectionThroughTheLoadingScene) {
    StoreProgress(2, 3, 1, false);
    OpenMenu();
    Tap(*Menu().playBtn);
    // The scene to load is still empty straight after the tap, since the fade to black has to end
    // first. Level 2 and section 3 then give the name lvl_2_3.
    EXPECT_EQ(game::SceneController::sceneToLoad, "") << "not before the screen is black";
    ASSERT_TRUE(RunUntil([] { return ActiveName() == game::SceneController::menuToGameLoadingScene; }, 1.0));
    EXPECT_EQ(game::SceneController::sceneToLoad, "lvl_2_3");
}

TEST_F(MenuControllerTest, ResetProgressCannotBePressedBeforeTheGameIsFinished) {
    OpenMenu();
    OpenSettings();
    // The test needs the button to be off before the tap. Otherwise the missing reset window would
    // prove nothing about the rule.
    ASSERT_FALSE(Menu().resetProgressBtn->interactable());
    Tap(*Menu().resetProgressBtn);
    Settle();
    EXPECT_FALSE(Shown(Menu().resetWindow));
    EXPECT_TRUE(Shown(Menu().settingsWindow));
}

TEST_F(MenuControllerTest, AfterTheGameIsFinishedResetProgressStartsTheGameAgain) {
    // The last argument marks the game as finished, which is what makes the reset button usable.
    StoreProgress(8, 3, 7, true);
    // The coins are set to a value of their own so that the test can see the reset leave them
    // alone.
    store->SetInt("coins", 900);
    OpenMenu();
    EXPECT_EQ(Menu().stageText->text(), "STAGE 8-3");
    OpenSettings();
    ASSERT_TRUE(Menu().resetProgressBtn->interactable());
    Tap(*Menu().resetProgressBtn);
    Settle();
    EXPECT_FALSE(Shown(Menu().settingsWindow)) << "the reset window takes the settings' place";
    ASSERT_TRUE(Shown(Menu().resetWindow));
    // The reset window dims the menu with the menu fader, while the settings use the window fader.
    // Both stop at the same alpha.
    EXPECT_FLOAT_EQ(Menu().menuFader->color().a, MenuController::kWindowFaderAlpha);
    Tap(*Menu().resetWindow->gameObject().transform().Find("YesButton")->Owner().GetComponent<engine::Button>());
    // The progress and the stage text are already back at the start here, before the window has
    // finished moving out.
    EXPECT_FALSE(State().GameFinished());
    EXPECT_EQ(State().LevelID(), 1);
    EXPECT_EQ(State().SectionID(), 1);
    EXPECT_EQ(State().CarID(), 0);
    EXPECT_EQ(Menu().stageText->text(), "STAGE 1-1");
    EXPECT_EQ(game::CoinManager::coins, 900) << "the coins stay";
    EXPECT_FALSE(Menu().resetProgressBtn->interactable());
    Settle();
    EXPECT_FALSE(Shown(Menu().resetWindow));
    EXPECT_FALSE(Menu().menuFader->gameObject().activeSelf());
}

TEST_F(MenuControllerTest, WindowsMoveInAndOutWithTheirFadersAndTheCloseActionWaitsForTheMotion) {
    OpenMenu();
    MenuController& m = Menu();
    m.SettingsWindowIn();
    // Two frames put the window in the middle of its way in. The close action has to ignore it
    // there, and the window then still arrives at its shown place.
    Frames(2);
    m.CloseActualWindow();
    Settle();
    EXPECT_TRUE(Shown(m.settingsWindow)) << "a moving window is not closed";
    EXPECT_EQ(m.settingsWindow->anchoredPosition(), MenuController::kWindowShown);
    EXPECT_FLOAT_EQ(m.windowFader->color().a, MenuController::kWindowFaderAlpha);
    m.CloseActualWindow();
    Settle();
    EXPECT_FALSE(Shown(m.settingsWindow));
    // A closed window is also moved back to its place outside, so the next opening starts from
    // there.
    EXPECT_EQ(m.settingsWindow->anchoredPosition(), (engine::Vec2{0.0f, MenuController::kSettingsOutY}));
    EXPECT_FALSE(m.windowFader->gameObject().activeSelf());

    // A tap on the fader behind a window is the close action too.
    m.QuitWindowIn();
    Settle();
    ASSERT_TRUE(Shown(m.quitWindow));
    // The tap has to land beside the window. Half of the window's left edge lies between the
    // screen's edge and the window: an edge at 400 gives x = 200, at the height of the window's
    // middle.
    const engine::Rect quit = m.quitWindow->ScreenRect();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(quit.x) / 2;
    e.button.y = static_cast<int>(quit.y + quit.height * 0.5f);
    engine::Input::Get().HandleEvent(e);
    // The same event is used again for the release, so it keeps the position of the press. Both
    // are handed in before the next frame runs.
    e.type = SDL_MOUSEBUTTONUP;
    engine::Input::Get().HandleEvent(e);
    Frames(1);
    Settle();
    EXPECT_FALSE(Shown(m.quitWindow));
}

TEST_F(MenuControllerTest, TheCloseActionClosesOnlyTheFirstOpenWindowInItsOrder) {
    OpenMenu();
    MenuController& m = Menu();
    // The windows open as game finished, rate us, quit, but close as quit, game finished, rate us.
    // The order is therefore fixed by the close action and does not follow which window was opened
    // last.
    m.GameFinishedWindowIn(0.0f);
    game::RateUsWindow::I->ShowRateUs(0.0f);
    m.QuitWindowIn();
    Settle();
    m.CloseActualWindow();
    Settle();
    EXPECT_FALSE(Shown(m.quitWindow));
    EXPECT_TRUE(Shown(m.gameFinishedWindow));
    EXPECT_TRUE(Shown(game::RateUsWindow::I->window));
    // A single call closes a single window, so three windows need three calls with a pause for the
    // motion after each.
    m.CloseActualWindow();
    Settle();
    EXPECT_FALSE(Shown(m.gameFinishedWindow));
    EXPECT_TRUE(Shown(game::RateUsWindow::I->window));
    m.CloseActualWindow();
    Settle();
    EXPECT_FALSE(Shown(game::RateUsWindow::I->window));
    // The rate-us window has a fader of its own, which has to go with it or the garage would stay
    // dimmed.
    EXPECT_FALSE(game::RateUsWindow::I->faderImage->gameObject().activeSelf());
}

// The upgrade window as the garage tutorial leaves it: open, its close button hidden.
class MenuCloseActionTest : public MenuControllerTest, public testing::WithParamInterface<bool> {};

TEST_P(MenuCloseActionTest, TheUpgradeWindowIsClosedOnlyWhileItsCloseButtonShows) {
    // The test runs once with the close button shown and once with it hidden. The rest of the
    // setup is the same, so a different result comes from the button alone.
    const bool closeShown = GetParam();
    OpenMenu();
    game::UpgradeWindow* upgrade = game::UpgradeWindow::I.Get();
    if (!upgrade) {
        // The garage's window when it has none of its own yet: what the close action reads of it.
        engine::Transform& canvas = Built().garageLayer->transform();
        engine::SceneObject& object = Active().CreateObject("UpgradeWindow", &canvas);
        upgrade = &object.AddComponent<game::UpgradeWindow>();
        upgrade->window = Active().CreateObject("Window", &canvas).AddComponent<engine::RectTransform>();
        upgrade->closeButton = Active().CreateObject("Close", &canvas).AddComponent<engine::Button>();
        Frames(1);
        // The close action finds the upgrade window through this static pointer. If it did not
        // lead to the object made here, the test would set up a window that nobody looks at.
        ASSERT_EQ(game::UpgradeWindow::I.Get(), upgrade);
    }
    // The window is switched on directly and not opened with its motion, so the close action meets
    // it open and at rest.
    upgrade->window->gameObject().SetActive(true);
    upgrade->closeButton->gameObject().SetActive(closeShown);
    // Behind it in the close action's order: the rate-us window, closed only when the upgrade window
    // is passed over.
    game::RateUsWindow::I->ShowRateUs(0.0f);
    Settle();
    Menu().CloseActualWindow();
    Settle();
    // One call closes at most one window. With the close button shown the upgrade window takes the
    // call and rate us stays open. With it hidden the call passes on and closes rate us. So rate
    // us is still shown exactly when the close button was.
    EXPECT_EQ(Shown(game::RateUsWindow::I->window), closeShown);
    EXPECT_FALSE(Shown(Menu().settingsWindow));
    EXPECT_FALSE(Shown(Menu().quitWindow));
}

// The two values are false and true, so both states of the close button are run.
INSTANTIATE_TEST_SUITE_P(CloseButton, MenuCloseActionTest, testing::Bool());

TEST_F(MenuControllerTest, WithOnlyTheUpgradeWindowOpenAndItsCloseHiddenTheCloseActionClosesNothing) {
    OpenMenu();
    game::UpgradeWindow* upgrade = game::UpgradeWindow::I.Get();
    // The window is made by hand when the garage has none, with just the two fields the close
    // action reads.
    if (!upgrade) {
        engine::Transform& canvas = Built().garageLayer->transform();
        upgrade = &Active().CreateObject("UpgradeWindow", &canvas).AddComponent<game::UpgradeWindow>();
        upgrade->window = Active().CreateObject("Window", &canvas).AddComponent<engine::RectTransform>();
        upgrade->closeButton = Active().CreateObject("Close", &canvas).AddComponent<engine::Button>();
        Frames(1);
    }
    upgrade->window->gameObject().SetActive(true);
    upgrade->closeButton->gameObject().SetActive(false);
    Menu().CloseActualWindow();
    Settle();
    // The window is still on, and the close action has not opened or touched another one in its
    // place.
    EXPECT_TRUE(upgrade->window->gameObject().activeSelf());
    EXPECT_FALSE(Shown(Menu().settingsWindow));
    EXPECT_FALSE(Shown(Menu().quitWindow));
    // The back key with a window open opens no quit window over it.
    Menu().BackPressed();
    Settle();
    // An upgrade window with a hidden close button still counts as open for the back key, even
    // though the close action cannot close it.
    EXPECT_FALSE(Shown(Menu().quitWindow));
}

TEST_F(MenuControllerTest, TheGameFinishedWindowComesAfterItsDelayWithTheMenuFader) {
    OpenMenu();
    MenuController& m = Menu();
    m.GameFinishedWindowIn(0.5f);
    // At 0.4 s the delay of 0.5 s is not over. The fader has to wait along with the window, or the
    // garage would darken with nothing in front of it.
    RunFor(0.4);
    EXPECT_FALSE(Shown(m.gameFinishedWindow));
    EXPECT_FALSE(m.menuFader->gameObject().activeSelf());
    // The longer settling time covers the rest of the delay as well as the motion in.
    Settle(2.0);
    EXPECT_TRUE(Shown(m.gameFinishedWindow));
    EXPECT_FLOAT_EQ(m.menuFader->color().a, MenuController::kWindowFaderAlpha);
    EXPECT_EQ(Built().texts->gameFinishedHeaderText->text(), "THE END");
    m.GameFinishedWindowOut();
    Settle();
    EXPECT_FALSE(Shown(m.gameFinishedWindow));
    EXPECT_FALSE(m.menuFader->gameObject().activeSelf());
}

TEST_F(MenuControllerTest, TheMapSwitchFadesTheMenuFaderOverTheChangeAndLeavingAsksForAnInterstitial) {
    auto calls = std::make_shared<std::vector<std::string>>();
    engine::PlatformBridge::Get().SetActivity(std::make_unique<testing_support::RecordingActivity>(calls));
    OpenMenu();
    MenuController& m = Menu();
    Tap(*m.mapBtn);
    // The map must not appear while the garage can still be seen. At 0.3 s the fader is not yet
    // opaque, and at 0.5 s it is and the map is already on beneath it.
    RunFor(0.3);
    EXPECT_FALSE(m.MapShown()) << "not before the fader is opaque";
    RunFor(0.2);
    EXPECT_TRUE(m.MapShown());
    EXPECT_FLOAT_EQ(m.menuFader->color().a, 1.0f);
    Settle(2.0);
    EXPECT_FALSE(m.menuFader->gameObject().activeSelf());
    // The record is emptied so that calls made while opening the menu and the map do not count
    // towards the one that leaving makes.
    calls->clear();
    m.MapOut();
    // The request goes out with the call itself, before the fader has moved. The map is hidden
    // later, after the fade.
    EXPECT_EQ(std::count(calls->begin(), calls->end(), std::string("showNativeInterstitialAd(3)")), 1);
    Settle(2.0);
    EXPECT_FALSE(m.MapShown());
}

TEST_F(MenuControllerTest, TheBackKeyOpensTheQuitWindowInTheGarageAndClosesTheWindowsInFront) {
    OpenMenu();
    MenuController& m = Menu();
    m.BackPressed();
    Settle();
    EXPECT_TRUE(Shown(m.quitWindow));
    // The same key now closes the quit window it opened, since an open window is dealt with before
    // a new one is offered.
    m.BackPressed();
    Settle();
    EXPECT_FALSE(Shown(m.quitWindow));
    // On the map it opens nothing (the map has its own way back).
    m.MapIn();
    // The map switch runs through a full fade, so it gets two seconds. The key is then pressed
    // with the map in place and the fader gone.
    Settle(2.0);
    m.BackPressed();
    Settle();
    EXPECT_FALSE(Shown(m.quitWindow));
}

}  // namespace
