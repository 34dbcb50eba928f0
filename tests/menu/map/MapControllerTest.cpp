// The progress map in the real menu scene: its build and signal, the checkpoints on the cards' markers in
// index order, the open and closed roads and the marker by progress, the strip's first scroll by car, the
// rails, the glow, the progress animation after a completed section and at the end of the game, the reset,
// and the strip moved by the wheel, the keys and the pad.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/DesktopAdComponent.h"
#include "engine/platform/DesktopAdOverlay.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/UiLine.h"
#include "menu/garage/CarUIObject.h"
#include "menu/map/MapCardUIObject.h"
#include "menu/map/MapTestSupport.h"
#include "services/SDKManager.h"
#include "state/PrefArrayCodec.h"

namespace {

using game::MapController;
using map_test::MapSceneTest;

// Sets up stored progress, plays the menu scene forward by frames or seconds, and compares what
// the map shows with positions read from the checkpoints themselves. Where a test needs particular
// progress it stores it before the menu opens, since the roads, the marker and the strip's first
// place are worked out from it. Points and CheckpointsFrom bring both sides of a road comparison
// into one form, while Press and Pad queue input that takes effect in the next frame the test
// runs. Three fixtures derived from this one repeat their cases over screens, progress and cars.
class MapControllerTest : public MapSceneTest {
protected:
    static std::vector<engine::Vec2> Points(const engine::Ref<engine::UiLine>& line) {
        return line->points();
    }
    // Both ends count: 0 to 7 gives eight points, in index order, and the order matters because
    // the roads are compared point by point. The positions come from the checkpoints in the scene,
    // so the map must be built first.
    std::vector<engine::Vec2> CheckpointsFrom(int from, int to) {
        std::vector<engine::Vec2> out;
        for (int i = from; i <= to; ++i) out.push_back(At(i));
        return out;
    }
    // A key pressed and let go, both seen by the next frame.
    static void Press(SDL_Keycode key) {
        Key(key, true);
        Key(key, false);
    }
    // The release reuses the press event with only its type changed, so both name the same button.
    static void Pad(SDL_GameControllerButton button) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = static_cast<Uint8>(button);
        engine::Input::Get().HandleEvent(e);
        e.type = SDL_CONTROLLERBUTTONUP;
        engine::Input::Get().HandleEvent(e);
    }
};

struct Screen {
    int width, height;
};
// GoogleTest accepts only letters, digits and underscores in a test's name, which is why the sizes
// are joined by a plain x, as in 1920x1080.
std::string ScreenName(const testing::TestParamInfo<Screen>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

class MapBuildTest : public MapControllerTest, public testing::WithParamInterface<Screen> {};

// The screen size is set before the menu opens, so the whole build happens at that size.
TEST_P(MapBuildTest, TwentyFourCheckpointsStandOnTheMarkersInIndexOrderThenTheMapSignalsAndHides) {
    SetScreen(GetParam().width, GetParam().height);
    OpenMenu();
    MapController& map = Map();
    ASSERT_EQ(map.checkpointUIObjects.size(), 24u);
    EXPECT_EQ(MapController::OnMapInit.ListenerCount(), 0) << "raised once, then cleared";
    EXPECT_FALSE(map.Shown()) << "hidden at the end of the build";
    // Runs the index both ways: checkpoint 10 must say level 10 / 3 + 1 = 4 and section 10 % 3 + 1
    // = 2, and CheckpointIndex(4, 2) must lead back to 10.
    for (int i = 0; i < 24; ++i) {
        const game::CheckpointUIObject& c = Checkpoint(i);
        EXPECT_EQ(c.LevelId(), i / 3 + 1);
        EXPECT_EQ(c.SectionId(), i % 3 + 1);
        EXPECT_EQ(game::CheckpointUIObject::CheckpointIndex(c.LevelId(), c.SectionId()), i);
    }
    // Expected on all three screens, 1280 pixels wide or 1920, so this width is in layout units
    // and not in screen pixels: three cards make 1920.
    EXPECT_FLOAT_EQ(CardWidth(), 640.0f) << "three cards across the view";
    // Each checkpoint shows where its card's marker is (the markers are hidden once they have served).
    ShowMap();
    // Three checkpoints cover three cards and all three marker places: 0 is card 0, place 0; 4 is
    // card 1, place 1; 8 is card 2, place 2.
    for (int i : {0, 4, 8}) {
        const game::MapCardUIObject& card = *map.mapCardUIObjects[static_cast<size_t>(i / 3)];
        const engine::RectTransform& marker = *card.checkpointMarkers[static_cast<size_t>(i % 3)];
        EXPECT_FALSE(marker.gameObject().activeSelf());
        // Both origins are taken to world space because the checkpoints hang under a parent of
        // their own while the markers belong to the cards, so their local positions cannot be
        // compared directly.
        const engine::Vec2 want = marker.LocalToWorld({});
        const engine::Vec2 got = Checkpoint(i).rect->LocalToWorld({});
        EXPECT_NEAR(got.x, want.x, 0.5f) << i;
        EXPECT_NEAR(got.y, want.y, 0.5f) << i;
    }
    // The marker is drawn over every checkpoint.
    EXPECT_EQ(map.actualCheckpointMarker->transform().GetSiblingIndex(),
              static_cast<int>(map.checkpointsParent->transform().Children().size()) - 1);
}

TEST_P(MapBuildTest, TheTopRailShowsOnlyOnNearSquareScreensAtTheHeadersFootTheBottomRailOnTheGround) {
    // The casts matter: in whole numbers 1920 / 1080 and 1024 / 768 would both give 1, and the
    // wide screens could not be told from the near-square one.
    const bool nearSquare = game::MenuController::IsNearSquare(static_cast<float>(GetParam().width) /
                                                               static_cast<float>(GetParam().height));
    SetScreen(GetParam().width, GetParam().height);
    OpenMenu();
    MapController& map = Map();
    EXPECT_EQ(map.topLine->gameObject().activeSelf(), nearSquare);
    if (nearSquare) {
        EXPECT_FLOAT_EQ(map.topLine->anchoredPosition().y, -120.0f);
    }
    EXPECT_FLOAT_EQ(map.bottomLine->anchoredPosition().y, -800.0f);
}

TEST_P(MapBuildTest, TheNativeBannerTheMapAllowsLeavesTheGarageButtonFreeToTap) {
    SetScreen(GetParam().width, GetParam().height);
    // The ads have to be installed before the map is shown, since showing it is what asks for the
    // banner.
    engine::InstallDesktopAds("simulated");
    OpenMenu();
    ShowMap();
    const engine::SceneObject* overlayObject =
        engine->PersistentScene().Find(engine::DesktopAdOverlay::kObjectName);
    ASSERT_NE(overlayObject, nullptr) << "the map asked for the native banner";
    const auto* overlay = overlayObject->GetComponent<engine::DesktopAdOverlay>();
    ASSERT_TRUE(overlay->BannerShown(true));
    const engine::Rect banner =
        engine::RectTransform::Of(overlay->BannerButton(true)->gameObject())->ScreenRect();
    const engine::Rect garage = engine::RectTransform::Of(Map().mapGarageBtn->gameObject())->ScreenRect();
    // Screen y grows downwards, so yMax is the button's foot and banner.y the banner's top; half a
    // pixel is left for rounding.
    EXPECT_LE(garage.yMax(), banner.y + 0.5f) << "the button stands above the banner";
    int clicks = 0;
    Map().mapGarageBtn->onClick.AddListener([&clicks] { ++clicks; });
    Tap(*Map().mapGarageBtn);
    EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, MapBuildTest,
                         testing::Values(Screen{1920, 1080}, Screen{1280, 720}, Screen{1024, 768}),
                         ScreenName);

struct Progress {
    const char* name;
    int level, section;
    bool finished;
    int openFrom, openTo;      // checkpoints of the open road (−1: none)
    int closedFrom, closedTo;  // of the closed road (−1: none, as the scene left it)
    int marker;
};

class MapRoadsTest : public MapControllerTest, public testing::WithParamInterface<Progress> {};

// The marker's index is (level − 1) × 3 + section − 1: level 3, section 2 gives 7. There the open
// road ends at checkpoint 7 and the closed one begins at it, so the two share a point and leave no
// gap.
TEST_P(MapRoadsTest, TheRoadsAndTheMarkerFollowTheProgress) {
    const Progress& c = GetParam();
    StoreProgress(c.level, c.section, c.level - 1, c.finished);
    OpenMenu();
    MapController& map = Map();
    EXPECT_EQ(MapController::CurrentCheckpointIndex(), c.marker);
    EXPECT_EQ(Points(map.unlockedRoadLR),
              c.openFrom < 0 ? std::vector<engine::Vec2>{} : CheckpointsFrom(c.openFrom, c.openTo));
    EXPECT_EQ(Points(map.closedRoadLR),
              c.closedFrom < 0 ? std::vector<engine::Vec2>{} : CheckpointsFrom(c.closedFrom, c.closedTo));
    EXPECT_EQ(Marker(), At(c.marker));
    // Resolution: length ÷ thickness of each road the rule set (only the open one once the game is
    // finished).
    EXPECT_FLOAT_EQ(map.unlockedRoadLR->resolution,
                    map.unlockedRoadLR->Length() / map.unlockedRoadLR->thickness);
    if (!c.finished) {
        EXPECT_FLOAT_EQ(map.closedRoadLR->resolution,
                        map.closedRoadLR->Length() / map.closedRoadLR->thickness);
    }
}

// The last two cases have the same open road but not the same marker: a finished game opens all 24
// checkpoints, yet the marker stays at the stored section, 4-2, which is index 10.
INSTANTIATE_TEST_SUITE_P(Progress, MapRoadsTest,
                         testing::Values(Progress{"FirstSection", 1, 1, false, -1, -1, 0, 23, 0},
                                         Progress{"Level3Section2", 3, 2, false, 0, 7, 7, 23, 7},
                                         Progress{"LastSectionNotFinished", 8, 3, false, 0, 23, -1, -1, 23},
                                         Progress{"GameFinished", 4, 2, true, 0, 23, -1, -1, 10}),
                         [](const testing::TestParamInfo<Progress>& info) {
                             return std::string(info.param.name);
                         });

class MapScrollStartTest : public MapControllerTest, public testing::WithParamInterface<int> {};

// Cars 0 and 1 leave the strip at 0, car 2 is the first to move it, by one card, and car 5 moves
// it by four: −2560 at 640 a card. The offset is negative because the content slides left. Car n
// is stored with level n + 1.
TEST_P(MapScrollStartTest, TheStripStartsWithTheCardBeforeTheCurrentCarsOnTheLeft) {
    const int car = GetParam();
    StoreProgress(car + 1, 1, car, false);
    OpenMenu();
    EXPECT_NEAR(StripX(), -static_cast<float>(car >= 2 ? car - 1 : 0) * CardWidth(), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cars, MapScrollStartTest, testing::Values(0, 1, 2, 5));

TEST_F(MapControllerTest, TheGlowPulsesWhileTheMapIsShownAndRestsDimWhenHidden) {
    OpenMenu();
    engine::Image& glow = *Map().actualCheckpointGlowImg;
    EXPECT_FLOAT_EQ(glow.color().a, MapController::kGlowRestAlpha);
    EXPECT_FLOAT_EQ(glow.transform().LocalScale().x, MapController::kGlowRestScale);
    ShowMap();
    EXPECT_TRUE(game::SDKManager::Instance->ShowBannerAble());
    EXPECT_TRUE(engine::TweenManager::Get().IsTweening(engine::TweenId(glow)));
    // Scale and alpha move together, up for 0.5 s and back for 0.5 s, again and again.
    float top = 0.0f, brightest = 0.0f, bottom = 2.0f;
    for (int frame = 0; frame < 66; ++frame) {
        Frames(1);
        const float scale = glow.transform().LocalScale().x, alpha = glow.color().a;
        // Turns each value into its share of the way from rest (0) to peak (1), so that scale and
        // alpha can be compared although their ranges differ.
        const float scaleWay = (scale - MapController::kGlowRestScale) /
                               (MapController::kGlowScale - MapController::kGlowRestScale);
        const float alphaWay = (alpha - MapController::kGlowRestAlpha) /
                               (MapController::kGlowAlpha - MapController::kGlowRestAlpha);
        EXPECT_NEAR(scaleWay, alphaWay, 0.01f) << frame;
        top = std::max(top, scale);
        brightest = std::max(brightest, alpha);
        bottom = std::min(bottom, scale);
    }
    EXPECT_NEAR(top, MapController::kGlowScale, 0.002f);
    EXPECT_NEAR(brightest, MapController::kGlowAlpha, 0.01f);
    EXPECT_NEAR(bottom, MapController::kGlowRestScale, 0.002f) << "and back, within a second";
    EXPECT_TRUE(engine::TweenManager::Get().IsTweening(engine::TweenId(glow))) << "and on";
    // Hiding has to stop the tween and also put the rest values back; stopping alone would leave
    // the glow at whatever size and alpha its last frame had.
    Map().ShowMap(false);
    EXPECT_FALSE(engine::TweenManager::Get().IsTweening(engine::TweenId(glow)));
    EXPECT_FLOAT_EQ(glow.color().a, MapController::kGlowRestAlpha);
    EXPECT_FLOAT_EQ(glow.transform().LocalScale().x, MapController::kGlowRestScale);
    EXPECT_FALSE(game::SDKManager::Instance->ShowBannerAble()) << "no banner while the map is hidden";
    EXPECT_FALSE(Map().Shown());
}

// The stored progress is already the next run, 3-1 or checkpoint 6, while the map must first show
// the state before it: the marker on 5, with 6 and the third car locked. The animation then brings
// the picture up to the stored progress.
TEST_F(MapControllerTest, ComingBackFromLevelTwoSectionThreeUnlocksCheckpointSixAndSlidesTheMarker) {
    StoreProgress(3, 1, 2, false);
    // The run that finished 2-3 unlocked the level 3 car already; the map shows it locked until it unlocks.
    const std::vector<bool> unlocked = {true, true, true, false, false, false, false, false};
    game::PrefArrayCodec::SetBoolArray(game::GameDataManager::kUnlockedCarsKey, unlocked);
    // The flag must be set before the scene loads, as the map decides during its build whether to
    // start from the earlier state. The scene is loaded directly here so that the test can stop
    // while the fader is still opaque.
    game::GameController::isLevelUp = true;
    StoreTutorial(false);
    UseLanguage(menu_test::kEnglish);
    engine->LoadNow(game::MenuScene::kSceneName);
    // The map is shown as the menu reveals itself (it builds shown, under the top fader).
    ASSERT_TRUE(RunUntil([] { return Menu().elementsInited == game::MenuController::elementsToInit; }, 2.0));
    ASSERT_TRUE(Map().Shown());
    // Under the opaque top fader: the marker on the checkpoint just completed, the new one still locked.
    EXPECT_FLOAT_EQ(Menu().topFader->color().a, 1.0f);
    EXPECT_EQ(Marker(), At(5));
    EXPECT_EQ(Picture(6), game::CheckpointUIObject::kLockedSprite);
    EXPECT_EQ(Picture(5), 2) << "the completed level's last checkpoint is open";
    const game::CarUIObject& car = *Map().mapCardUIObjects[2]->carUIObject;
    // Both pictures are used without a check from here on, so a missing one has to end the test.
    ASSERT_TRUE(car.lockImg && car.sheetImg);
    EXPECT_TRUE(car.lockImg->gameObject().activeSelf());
    EXPECT_TRUE(car.sheetImg->gameObject().activeSelf());
    // The level 2 car stays unlocked: only the newest car is shown as locked.
    EXPECT_FALSE(Map().mapCardUIObjects[1]->carUIObject->lockImg->gameObject().activeSelf());
    // Taken before the animation, because the unlock moves the lock away from this place.
    const engine::Vec2 lockAt = engine::RectTransform::Of(car.lockImg->gameObject())->anchoredPosition();
    ASSERT_TRUE(RunUntil([] { return !Menu().topFader->gameObject().activeSelf(); }, 3.0));
    EXPECT_FALSE(Map().mapGarageBtn->interactable()) << "not while the map animates";
    EXPECT_FALSE(game::GameController::isLevelUp) << "cleared as the animation starts";

    engine::Transform& picture = Checkpoint(6).checkpointImg->transform();
    // Counted from the end of the fade, the looks below come at 0.45, 0.6, 0.8, 1.0, 1.35, 1.75
    // and 2.35 s. They fall between the steps of the animation rather than on them, so changing
    // one wait shifts every later look.
    RunFor(0.45);
    EXPECT_FLOAT_EQ(picture.LocalScale().x, 1.0f) << "the unlock waits half a second after the fade";
    RunFor(0.15);
    EXPECT_LT(picture.LocalScale().x, 1.0f);
    EXPECT_EQ(Picture(6), game::CheckpointUIObject::kLockedSprite) << "open once it is smallest";
    RunFor(0.2);
    EXPECT_EQ(Picture(6), 0);
    RunFor(0.2);
    EXPECT_EQ(Marker(), At(5)) << "the marker waits 0.3 s after the unlock";
    RunFor(0.35);
    // At neither end, so the marker slides and does not jump.
    EXPECT_NE(Marker(), At(5));
    EXPECT_NE(Marker(), At(6));
    EXPECT_FALSE(Map().mapGarageBtn->interactable());
    RunFor(0.4);
    EXPECT_EQ(Marker(), At(6));
    EXPECT_NEAR(picture.LocalScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(Map().mapGarageBtn->interactable()) << "usable once the marker has arrived";
    EXPECT_FLOAT_EQ(car.lockImg->color().a, 1.0f) << "the car unlocks once the marker has arrived";
    RunFor(0.6);
    EXPECT_FLOAT_EQ(car.lockImg->color().a, 0.0f);
    EXPECT_FLOAT_EQ(car.sheetImg->color().a, 0.0f);
    // Anchored y grows upwards, unlike screen y, so the lock rises by 80 as it fades.
    EXPECT_NEAR(engine::RectTransform::Of(car.lockImg->gameObject())->anchoredPosition().y, lockAt.y + 80.0f,
                0.01f);
}

TEST_F(MapControllerTest, AfterTheGameIsFinishedALevelUpReturnShowsTheGameFinishedWindowAndUnlocksNothing) {
    StoreProgress(8, 3, 7, true);
    game::GameController::isLevelUp = true;
    OpenMenu();
    ASSERT_TRUE(Map().Shown());
    EXPECT_EQ(Marker(), At(23));
    EXPECT_TRUE(Map().mapGarageBtn->interactable());
    // The flag is static and outlives the scene; left set, it would make the next return to the
    // menu count as a level-up too.
    EXPECT_FALSE(game::GameController::isLevelUp);
    RunFor(0.4);
    EXPECT_FALSE(Shown(Menu().gameFinishedWindow));
    Settle(2.0);
    EXPECT_TRUE(Shown(Menu().gameFinishedWindow));
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(Picture(i), i % 3) << "every checkpoint open";
        // Open pictures alone could hide an unlock still playing, so the tweens are checked as
        // well.
        EXPECT_FALSE(engine::TweenManager::Get().IsTweening(engine::TweenId(Checkpoint(i).gameObject())));
    }
    EXPECT_EQ(Marker(), At(23)) << "the marker stays";
}

TEST_F(MapControllerTest, ResettingAFinishedGameLocksTheMapAgainAndScrollsBackToTheStart) {
    StoreProgress(6, 2, 5, true);
    OpenMenu();
    ShowMap();
    // The strip must have left the start, or finding it at 0 after the reset would prove nothing.
    ASSERT_NE(StripX(), 0.0f);
    Menu().ResetProgress();
    Settle(2.0);
    EXPECT_EQ(Marker(), At(0));
    EXPECT_NEAR(StripX(), 0.0f, 0.01f);
    EXPECT_EQ(Picture(0), 0);
    // Only checkpoint 0 stays open. Indexes 2, 5, 8 and so on are the last of their level and take
    // the other locked picture; the buttons, usable in the finished game, must be off again.
    for (int i = 1; i < 24; ++i) {
        EXPECT_EQ(Picture(i), i % 3 == 2 ? game::CheckpointUIObject::kLockedLastSprite
                                         : game::CheckpointUIObject::kLockedSprite)
            << i;
        EXPECT_FALSE(Checkpoint(i).checkpointButton->interactable());
    }
    // The closed road runs through every checkpoint and draws over what the open road still holds.
    EXPECT_EQ(Points(Map().closedRoadLR), CheckpointsFrom(0, 23));
    EXPECT_GT(Map().closedRoadLR->transform().GetSiblingIndex(),
              Map().unlockedRoadLR->transform().GetSiblingIndex());
}

TEST_F(MapControllerTest, TheWheelTheArrowsAndTheShouldersMoveTheStripWithinItsEnds) {
    OpenMenu();
    ShowMap();
    const float w = CardWidth();
    // With eight cards and three in view, five card widths can be scrolled: −3200 at 640 a card.
    const float end = -(8.0f - 3.0f) * w;
    // Arrows and the d-pad: one card each, while no checkpoint has the focus.
    Press(SDLK_RIGHT);
    RunFor(0.4);
    EXPECT_NEAR(StripX(), -w, 0.01f);
    Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    RunFor(0.4);
    EXPECT_NEAR(StripX(), -2.0f * w, 0.01f);
    Press(SDLK_LEFT);
    RunFor(0.4);
    EXPECT_NEAR(StripX(), -w, 0.01f);
    EXPECT_FALSE(Built().focus->RingShown()) << "the focus stayed where it was";
    // The shoulders and the page keys too; never past the last card.
    for (int i = 0; i < 6; ++i) {
        Pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        RunFor(0.3);
    }
    EXPECT_NEAR(StripX(), end, 0.01f);
    Press(SDLK_PAGEUP);
    RunFor(0.4);
    EXPECT_NEAR(StripX(), end + w, 0.01f);
    // The wheel over the strip, a quarter card a notch.
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    // The pointer is moved over the strip before the wheel turns, since the wheel acts on what
    // lies under it. Two notches move the strip half a card back towards the start, and a single
    // frame is enough: this move is not animated.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 960;
    move.motion.y = 500;
    engine::Input::Get().HandleEvent(move);
    engine::Input::Get().HandleEvent(wheel);
    Frames(1);
    EXPECT_NEAR(StripX(), end + w + 2.0f * w / 4.0f, 0.01f);
    // Up and down still move the focus (to the garage button and the top bar).
    Press(SDLK_DOWN);
    Frames(1);
    EXPECT_TRUE(Built().focus->RingShown());
}

// In a finished game the checkpoint buttons can be used, so the arrows pass the focus from one to
// the next instead of moving the strip by a card.
TEST_F(MapControllerTest, AfterTheGameIsFinishedTheArrowsWalkTheCheckpointsAndTheStripFollows) {
    StoreProgress(1, 1, 0, true);
    OpenMenu();
    ShowMap();
    engine::FocusNavigator& focus = *Built().focus;
    focus.Focus(*Checkpoint(2).checkpointButton);
    // The first key shows where the focus is.
    Press(SDLK_RIGHT);
    Frames(1);
    ASSERT_EQ(focus.focused(), Checkpoint(2).checkpointButton.Get());
    // Going from 3 to 9 crosses from the second card to the fourth, which lies outside the three
    // cards in view at first, so the strip has to scroll. Each step is checked after one frame:
    // the checkpoint must be in view by then.
    for (int i = 3; i <= 9; ++i) {
        Press(SDLK_RIGHT);
        Frames(1);
        ASSERT_EQ(focus.focused(), Checkpoint(i).checkpointButton.Get()) << i;
        const engine::Rect r = Checkpoint(i).rect->ScreenRect();
        EXPECT_GE(r.x, 0.0f) << "scrolled into view";
        EXPECT_LE(r.xMax(), 1920.0f) << "scrolled into view";
    }
    EXPECT_LT(StripX(), 0.0f);
}

}  // namespace
