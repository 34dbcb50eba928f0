// The turbo tutorial window, shown in the first normal level after the first Turbo upgrade and never
// again, closed by its button; and the tutorial arrows that bounce towards a button while shown.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "level/ui/LevelHud.h"
#include "level/ui/LevelUIController.h"
#include "state/PrefArrayCodec.h"
#include "state/StateTestSupport.h"
#include "support/EngineTest.h"
#include "tutorial/TurboTutorialWindow.h"
#include "tutorial/TurboTutorialWindowBuilder.h"
#include "tutorial/TutorialArrowAnimation.h"

namespace {

constexpr double kStep = 0.01;

// Each test runs on its own in-memory store, starts with the tutorial marked as done, and opens a
// level only when it calls OpenLevel.
class TutorialWindowsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        state_test::ResetClassWideValues(*store);
        // A normal level: the tutorial is done.
        game::PrefArrayCodec::SetBool(game::GameDataManager::kShowTutorialKey, false);
        game::GameDataManager::LoadTutorial();
    }
    // Steps whole frames by the unscaled clock. The 1e-9 absorbs rounding: if forty additions of
    // 0.01 end a hair below 0.4, no 41st frame is run.
    void RunFor(double seconds) {
        const double start = engine::Time::unscaledTimeAsDouble();
        while (engine::Time::unscaledTimeAsDouble() - start < seconds - 1e-9) Frames(1, kStep);
    }
    // A normal level's interface with the turbo window, set up as the level set-up does it.
    game::TurboTutorialWindow& OpenLevel() {
        game::LevelHudParts hud = game::LevelHud::Build(*scene);
        ui = hud.ui.Get();
        game::TurboTutorialWindow& window = *game::TurboTutorialWindowBuilder::Build(*ui, nullptr);
        // Init comes after the window is built; by the time it returns the stored flag has been
        // used up, as the first test checks.
        ui->Init();
        return window;
    }

    std::unique_ptr<engine::Preferences> store = engine::Preferences::InMemory();
    // Built from *store, so it has to be declared after it; members are destroyed in reverse
    // order, so the store also outlives it.
    state_test::CurrentStore current{*store};
    game::LevelUIController* ui = nullptr;  // not owning
};

TEST_F(TutorialWindowsTest, TurboWindowShowsOnceAfterTheFirstTurboUpgrade) {
    // The garage stored the flag when the first Turbo level was bought.
    game::PrefArrayCodec::SetBool(game::LevelUIController::kShowTurboTutorialKey, true);
    game::TurboTutorialWindow& window = OpenLevel();
    // Already false when OpenLevel returns, long before the window appears, while the key itself
    // stays in the store.
    EXPECT_FALSE(game::PrefArrayCodec::GetBool(game::LevelUIController::kShowTurboTutorialKey));
    EXPECT_TRUE(store->HasKey(game::LevelUIController::kShowTurboTutorialKey));
    // The two waits bracket the opening: hidden at 1.45 s, showing and in its final place by 1.85
    // s.
    RunFor(1.45);
    EXPECT_FALSE(window.IsShowing());
    RunFor(0.4);
    EXPECT_TRUE(window.IsShowing());
    EXPECT_EQ(window.window->anchoredPosition(), (engine::Vec2{0.0f, 0.0f}));
    RunFor(0.1);
    EXPECT_TRUE(ui->fader->gameObject().activeSelf());
    EXPECT_NEAR(ui->fader->color().a, game::LevelUIController::kTutorialFaderAlpha, 1e-4);

    window.closeButton->onClick.Invoke();
    // Counted from the click: the window is gone by 0.4 s and the fader, faded to nothing, is
    // switched off by 0.55 s.
    RunFor(0.4);
    EXPECT_FALSE(window.IsShowing());
    RunFor(0.15);
    EXPECT_FALSE(ui->fader->gameObject().activeSelf());
    EXPECT_NEAR(ui->fader->color().a, 0.0f, 1e-4);

    // The next level: the flag is false for good.
    engine->LoadNow("test");
    // Loading replaced the scene, so the fixture's pointer has to be renewed before OpenLevel
    // builds into it.
    scene = &engine::SceneManager::activeScene();
    game::TurboTutorialWindow& next = OpenLevel();
    RunFor(3.0);
    EXPECT_FALSE(next.IsShowing());
    EXPECT_FALSE(ui->fader->gameObject().activeSelf()) << "the level simply fades in";
}

TEST_F(TutorialWindowsTest, NoTurboWindowOnAFreshInstallation) {
    game::TurboTutorialWindow& window = OpenLevel();
    RunFor(3.0);
    EXPECT_FALSE(window.IsShowing());
    EXPECT_FALSE(store->HasKey(game::LevelUIController::kShowTurboTutorialKey)) << "the key stays absent";
}

// A bare pair of arrows under a canvas.
class TutorialArrowsTest : public TutorialWindowsTest {
protected:
    // holder is switched off before the animation is added beneath it, so the component is not
    // shown while its arrows and distance are still unset; the tests start it by activating
    // holder.
    void SetUp() override {
        TutorialWindowsTest::SetUp();
        engine::SceneObject& canvas = scene->CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        holder = &scene->CreateObject("Arrows", &canvas.transform());
        holder->AddComponent<engine::RectTransform>();
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject& arrow = scene->CreateObject("Arrow", &holder->transform());
            auto& rect = arrow.AddComponent<engine::RectTransform>();
            rect.SetAnchoredPosition(kStarts[i]);
            rects[i] = &rect;
        }
        holder->SetActive(false);
        animation =
            &scene->CreateObject("Swing", &holder->transform()).AddComponent<game::TutorialArrowAnimation>();
        // Order matters: index 0 moves by minus the distance and index 1 by plus it, so with 30
        // the arrows go from −100 to −130 and from 100 to 130.
        animation->arrows = {engine::Ref<engine::RectTransform>(rects[0]),
                             engine::Ref<engine::RectTransform>(rects[1])};
        animation->distance = {30.0f, 0.0f};
    }
    static constexpr engine::Vec2 kStarts[2] = {{-100.0f, 0.0f}, {100.0f, 0.0f}};

    engine::SceneObject* holder = nullptr;              // not owning
    engine::RectTransform* rects[2] = {};               // not owning
    game::TutorialArrowAnimation* animation = nullptr;  // not owning
};

// With a speed of 0.25 one way takes 0.25 s, so the three waits end at the far point, back at the
// start and at the far point again.
TEST_F(TutorialArrowsTest, ArrowsSwingApartAndBackWhileShown) {
    EXPECT_FLOAT_EQ(animation->speed, 0.25f);
    holder->SetActive(true);
    EXPECT_TRUE(animation->Swinging());
    RunFor(0.25);
    EXPECT_NEAR(rects[0]->anchoredPosition().x, -130.0f, 0.5f) << "arrow 0 to its position − distance";
    EXPECT_NEAR(rects[1]->anchoredPosition().x, 130.0f, 0.5f) << "arrow 1 to its position + distance";
    RunFor(0.25);
    EXPECT_NEAR(rects[0]->anchoredPosition().x, -100.0f, 0.5f);
    EXPECT_NEAR(rects[1]->anchoredPosition().x, 100.0f, 0.5f);
    RunFor(0.25);
    EXPECT_NEAR(rects[0]->anchoredPosition().x, -130.0f, 0.5f) << "and again";
}

TEST_F(TutorialArrowsTest, HidingStopsThemWhereTheyStartedSoTheNextShowSwingsTheSame) {
    holder->SetActive(true);
    RunFor(0.13);  // half way out
    // Must put the arrows back exactly. Left at, say, −115, arrow 0 would have that taken as its
    // original position on the next show and swing to −145.
    holder->SetActive(false);
    EXPECT_FALSE(animation->Swinging());
    EXPECT_EQ(rects[0]->anchoredPosition(), kStarts[0]);
    EXPECT_EQ(rects[1]->anchoredPosition(), kStarts[1]);
    holder->SetActive(true);
    EXPECT_EQ(animation->originalPositions[0], kStarts[0]);
    RunFor(0.25);
    EXPECT_NEAR(rects[0]->anchoredPosition().x, -130.0f, 0.5f);
}

}  // namespace
