// The progress map as a player meets it, in the real scenes: the autopilot wins 2-3, the result screen's
// garage button goes back to the menu, which opens on the map under its opaque fader and, half a second
// after the fade, unlocks the first checkpoint of level 3, slides the marker there and unlocks the level
// 3 car; the store holds level 3, section 1, car 2 unlocked. And a finished game picks 4-2 on the map, and
// Play starts "lvl_4_2" with its car.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/Autopilot.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopAdComponent.h"
#include "engine/ui/Button.h"
#include "level/LevelController.h"
#include "level/ui/LevelUIController.h"
#include "level/ui/ResultScreen.h"
#include "menu/garage/CarUIObject.h"
#include "menu/map/MapTestSupport.h"
#include "state/GameDataManager.h"
#include "state/PrefArrayCodec.h"
#include "vehicle/CarController.h"

namespace {

using game::LevelController;
using map_test::MapSceneTest;

class MapScenarioTest : public MapSceneTest {
protected:
    // A finger dragging across the screen from one point to another (pixels, y down), held still at the
    // end before it lifts, so the strip does not glide on.
    void Drag(engine::Vec2 from, engine::Vec2 to) {
        auto mouse = [](Uint32 type, engine::Vec2 at) {
            SDL_Event e{};
            e.type = type;
            if (type == SDL_MOUSEMOTION) {
                e.motion.x = static_cast<Sint32>(at.x);
                e.motion.y = static_cast<Sint32>(at.y);
            } else {
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = static_cast<Sint32>(at.x);
                e.button.y = static_cast<Sint32>(at.y);
            }
            return e;
        };
        engine::Input::Get().HandleEvent(mouse(SDL_MOUSEBUTTONDOWN, from));
        Frames(1);
        for (int step = 1; step <= 6; ++step) {
            engine::Input::Get().HandleEvent(mouse(SDL_MOUSEMOTION, from + (to - from) * (step / 6.0f)));
            Frames(1);
        }
        for (int still = 0; still < 10; ++still) {
            engine::Input::Get().HandleEvent(mouse(SDL_MOUSEMOTION, to));
            Frames(1);
        }
        engine::Input::Get().HandleEvent(mouse(SDL_MOUSEBUTTONUP, to));
        Frames(1);
    }
};

TEST_F(MapScenarioTest, WinningTwoThreeComesBackToTheMapWhichUnlocksLevelThreeAndItsCar) {
    // A returning player at 2-3 with car 1, its tank filled up enough to reach the line.
    StoreProgress(2, 3, 1, false);
    const std::vector<bool> unlocked = {true, true, false, false, false, false, false, false};
    game::PrefArrayCodec::SetBoolArray(game::GameDataManager::kUnlockedCarsKey, unlocked);
    const int fullTank[game::GameDataManager::kUpgradeKindCount] = {0, 0, 0, 0, 8, 0, 0, 0};
    game::PrefArrayCodec::SetIntArray(game::GameDataManager::UpgradeKey(1), fullTank);
    StoreTutorial(false);
    UseLanguage(menu_test::kEnglish);
    engine::Random::Seed(7);
    engine::InstallDesktopAds("instant");
    engine->LoadNow("lvl_2_3");
    ASSERT_TRUE(LevelController::I);
    engine->PersistentScene().CreateObject("Autopilot").AddComponent<game::Autopilot>();

    ASSERT_TRUE(RunUntil(
        [] {
            const LevelController* level = LevelController::I.Get();
            const game::ResultScreen* result =
                level && level->levelUIController ? level->levelUIController->resultScreen.Get() : nullptr;
            return result && result->phase() == game::ResultScreen::Phase::Final;
        },
        120.0));
    ASSERT_EQ(LevelController::I->run.outcome, game::RunState::Outcome::Won);
    EXPECT_TRUE(game::GameController::isLevelUp);
    Tap(*LevelController::I->levelUIController->resultScreen->resScrn_garageButton);

    // Through the loading scene into the menu, which opens on the map under its opaque fader.
    ASSERT_TRUE(RunUntil(
        [] {
            return ActiveName() == game::MenuScene::kSceneName && game::MenuController::I &&
                   Menu().elementsInited == game::MenuController::elementsToInit;
        },
        20.0));
    ASSERT_TRUE(Map().Shown());
    EXPECT_FLOAT_EQ(Menu().topFader->color().a, 1.0f);
    EXPECT_EQ(Marker(), At(5)) << "on the checkpoint just completed";
    EXPECT_EQ(Picture(6), game::CheckpointUIObject::kLockedSprite);
    const game::CarUIObject& car = *Map().mapCardUIObjects[2]->carUIObject;
    EXPECT_TRUE(car.lockImg->gameObject().activeSelf()) << "the level 3 car still under its sheet";
    EXPECT_FALSE(Map().mapGarageBtn->interactable());

    // The unlock starts half a second after the fade has gone.
    ASSERT_TRUE(RunUntil([] { return !Menu().topFader->gameObject().activeSelf(); }, 3.0));
    const double faded = engine::Time::unscaledTimeAsDouble();
    engine::Transform& picture = Checkpoint(6).checkpointImg->transform();
    ASSERT_TRUE(RunUntil([&] { return picture.LocalScale().x < 1.0f; }, 2.0));
    EXPECT_NEAR(engine::Time::unscaledTimeAsDouble() - faded, 0.5, 2.0 / 60.0);

    ASSERT_TRUE(RunUntil([] { return Map().mapGarageBtn->interactable(); }, 3.0));
    EXPECT_EQ(Marker(), At(6));
    EXPECT_EQ(Picture(6), 0);
    RunFor(0.6);
    EXPECT_FLOAT_EQ(car.lockImg->color().a, 0.0f);

    // What the store holds, as `prefs list` shows it.
    EXPECT_EQ(store->GetInt(game::GameDataManager::kLevelKey), 3);
    EXPECT_EQ(store->GetInt(game::GameDataManager::kSectionKey), 1);
    EXPECT_EQ(store->GetInt(game::GameDataManager::kCarKey), 2);
    const std::vector<bool> now = game::PrefArrayCodec::GetBoolArray(game::GameDataManager::kUnlockedCarsKey);
    EXPECT_EQ(now, (std::vector<bool>{true, true, true, false, false, false, false, false}));

    // The map's garage button leaves for the garage.
    Tap(*Map().mapGarageBtn);
    Settle(2.0);
    EXPECT_FALSE(Map().Shown());
}

TEST_F(MapScenarioTest, AFinishedGamePicksFourTwoOnTheMapAndPlayStartsItWithItsCar) {
    StoreProgress(8, 3, 7, true);
    OpenMenu();
    Tap(*Menu().mapBtn);
    Settle(2.0);
    ASSERT_TRUE(Map().Shown());
    // The strip starts at the last cards; a drag to the right brings level 4 into view.
    Drag({300.0f, 500.0f}, {1500.0f, 500.0f});
    RunFor(1.0);
    const engine::Rect fourTwo = Checkpoint(10).rect->ScreenRect();
    ASSERT_GT(fourTwo.x, 0.0f);
    ASSERT_LT(fourTwo.xMax(), 1920.0f);
    Tap(*Checkpoint(10).checkpointButton);
    EXPECT_EQ(Marker(), At(10));
    EXPECT_EQ(Menu().stageText->text(), "STAGE 4-2");

    Tap(*Map().mapGarageBtn);
    Settle(2.0);
    ASSERT_FALSE(Map().Shown());
    Tap(*Menu().playBtn);
    ASSERT_TRUE(RunUntil([] { return ActiveName() == "lvl_4_2" && LevelController::I; }, 20.0));
    RunFor(0.5);  // the level sets its run up as it starts
    EXPECT_EQ(State().CarID(), 3);
    ASSERT_TRUE(LevelController::I->carController);
    EXPECT_EQ(LevelController::I->carController->gameObject().name, "Mercedes")
        << "level 4 is driven with car 3";
}

}  // namespace
