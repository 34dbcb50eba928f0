// Scene loader in the real loading scenes: time scale first, the overlay fading on real time, the bar
// never above 0.9 from the load itself and then full, the time a loading scene takes, Additive mode, and
// targets the scene manager refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "startup/StartupTestSupport.h"

namespace {

using engine::LoadSceneMode;
using game::SceneController;
using game::SceneLoader;
using startup_test::kFrame;
using startup_test::StartupTest;

// A behaviour standing for the loading scene's audio listener.
class ListenerStandIn : public engine::Behaviour {};

class SceneLoaderTest : public StartupTest {
protected:
    // From a level stand-in to the game-to-menu loading scene, which has been activated but not
    // started when this returns; the menu is a stand-in of `menuSteps` steps.
    SceneLoader& EnterLoadingScene(int menuSteps) {
        RegisterStandIn("lvl_2_1", 1);
        RegisterStandIn("menu", menuSteps);
        engine->LoadNow("lvl_2_1");
        Frames(1);
        SceneController::LoadScene("menu", SceneController::LoadingScene::GameToMenu);
        Frames(1);
        EXPECT_EQ(ActiveName(), "gameToMenuLoadingScene");
        SceneLoader* loader = Loader();
        EXPECT_NE(loader, nullptr);
        return *loader;
    }
    static float Fill(SceneLoader& loader) { return loader.progressBar->fillAmount(); }
    static float OverlayAlpha(SceneLoader& loader) { return loader.fadeOverlay->color().a; }
};

TEST_F(SceneLoaderTest, TimeScaleIsResetFirstSoAPausedGameStillLoads) {
    SceneLoader& loader = EnterLoadingScene(4);
    // The pause menu stopped the clock: scaled waits would never end.
    engine::Time::SetTimeScale(0.0f);
    ASSERT_FALSE(loader.fadeOverlay->gameObject().activeSelf()) << "hidden until the sequence starts";

    Frames(1);  // the loader starts
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(loader.fadeOverlay->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(OverlayAlpha(loader), 1.0f) << "the loading screen starts black";
    EXPECT_EQ(loader.sceneToLoad, "menu");
    EXPECT_EQ(loader.currentScene, &Active());

    EXPECT_GT(FramesUntilActive("menu", 5.0), 0);
}

TEST_F(SceneLoaderTest, BarNeverShowsMoreThanTheHeldBackProgressThenJumpsToFull) {
    constexpr int kSteps = 6;
    SceneLoader& loader = EnterLoadingScene(kSteps);
    engine::Ref<SceneLoader> alive(loader);

    std::vector<float> shown;
    while (alive && shown.size() < 200) {
        Frames(1);
        if (alive) shown.push_back(Fill(*alive));
    }
    ASSERT_EQ(ActiveName(), "menu");

    const auto full = std::find(shown.begin(), shown.end(), 1.0f);
    ASSERT_NE(full, shown.end()) << "the bar is full before the menu comes";
    EXPECT_TRUE(std::all_of(full, shown.end(), [](float f) { return f == 1.0f; }));
    EXPECT_TRUE(std::is_sorted(shown.begin(), full));
    EXPECT_TRUE(std::all_of(shown.begin(), full, [](float f) { return f <= 0.9f; }));
    // The bar moves with every built step, 0.9 × k / 6; the frame that sees 0.9 is the one that fills it.
    std::vector<float> partial(shown.begin(), full);
    partial.erase(std::unique(partial.begin(), partial.end()), partial.end());
    ASSERT_EQ(partial.size(), static_cast<size_t>(kSteps));
    for (int k = 0; k < kSteps; ++k) EXPECT_NEAR(partial[static_cast<size_t>(k)], 0.9f * k / kSteps, 1e-6f);
}

TEST_F(SceneLoaderTest, TimeOnALoadingSceneIsOneFrameTheLoadAndTwoQuarterSeconds) {
    struct Case {
        int steps;
    };
    for (const Case c : {Case{1}, Case{5}, Case{20}}) {
        SCOPED_TRACE(c.steps);
        EnterLoadingScene(c.steps);
        const double entered = engine::Time::timeAsDouble();
        ASSERT_GT(FramesUntilActive("menu", 5.0), 0);
        const double onLoadingScene = engine::Time::timeAsDouble() - entered;

        // The load takes one frame per step; 0.25 s of full bar, then 0.25 s of fade-out.
        const double least = kFrame + c.steps * kFrame + 0.25 + 0.25;
        EXPECT_GE(onLoadingScene + 1e-9, least);
        // The fade-in runs beside the load: nothing else may add to it.
        EXPECT_LE(onLoadingScene, least + 2 * kFrame);
    }
}

TEST_F(SceneLoaderTest, OverlayFadesOnRealTimeAroundTheLoad) {
    SceneLoader& loader = EnterLoadingScene(90);
    engine::Ref<SceneLoader> alive(loader);
    Frames(1);  // started: black
    Frames(1);  // fade-in and load begin
    // Something slows the clock while the screen clears: the fade keeps its real-time pace.
    engine::Time::SetTimeScale(0.25f);
    Frames(8);
    const float halfway = OverlayAlpha(loader);
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 0.6f);
    Frames(8);
    EXPECT_FLOAT_EQ(OverlayAlpha(loader), 0.0f) << "0.25 s of real time after it began";
    EXPECT_LT(Fill(loader), 0.9f) << "still loading";

    engine::Time::SetTimeScale(1.0f);
    ASSERT_TRUE(RunUntil([&] { return alive && Fill(*alive) == 1.0f; }, 5.0));
    EXPECT_FLOAT_EQ(OverlayAlpha(*alive), 0.0f);
    Frames(15);  // the full bar's 0.25 s
    ASSERT_TRUE(alive);
    Frames(8);
    EXPECT_GT(OverlayAlpha(*alive), 0.3f) << "fading out to black";
    ASSERT_GT(FramesUntilActive("menu", 1.0), 0);
}

TEST_F(SceneLoaderTest, AdditiveModeLoadsBesideSwitchesTheListenerOffAndUnloadsTheLoadingScene) {
    SceneLoader& loader = EnterLoadingScene(5);
    loader.loadMode = LoadSceneMode::Additive;
    auto& listener = loader.gameObject().AddComponent<ListenerStandIn>();
    loader.listener = listener;
    engine::Ref<ListenerStandIn> listenerAlive(listener);

    // The target is activated beside the loading scene as soon as it is built.
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetSceneByName("menu") != nullptr; }, 2.0));
    EXPECT_EQ(ActiveName(), "gameToMenuLoadingScene");
    Frames(1);
    ASSERT_TRUE(listenerAlive);
    EXPECT_FALSE(listenerAlive->enabled()) << "one listener at a time";
    EXPECT_EQ(loader.progressBar->fillAmount(), 1.0f);

    // Full bar and fade-out, then the loading scene goes and the target is what is left.
    Frames(25);
    EXPECT_NE(engine::SceneManager::GetSceneByName("gameToMenuLoadingScene"), nullptr);
    ASSERT_TRUE(RunUntil(
        [] { return engine::SceneManager::GetSceneByName("gameToMenuLoadingScene") == nullptr; }, 1.0));
    EXPECT_EQ(ActiveName(), "menu");
}

TEST_F(SceneLoaderTest, ARefusedTargetIsLoggedAndTheLoadingScreenStays) {
    struct Case {
        const char* target;
        const char* managerSays;
    };
    const Case cases[] = {
        {"lvl_3_2", "Scene \"lvl_3_2\" has no builder yet"},
        {"lvl_9_9", "Unknown scene \"lvl_9_9\""},
        {"", "Unknown scene \"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        RegisterStandIn("menu", 1);
        // A level of the build list whose builder is not there (as before the level scenes existed).
        engine->builders.erase("lvl_3_2");
        engine->LoadNow("menu");
        engine::LogCapture log;
        SceneController::LoadScene(c.target, SceneController::LoadingScene::MenuToGame);
        Frames(2);
        SceneLoader* loader = Loader();
        ASSERT_NE(loader, nullptr);

        Frames(3 * 60);
        EXPECT_TRUE(log.ContainsSubstring(c.managerSays));
        EXPECT_TRUE(log.Contains(std::string("SceneLoader: \"") + c.target +
                                 "\" could not be loaded; staying on the loading screen"));
        EXPECT_EQ(ActiveName(), "menuToGameLoadingScene");
        EXPECT_EQ(loader->operation, nullptr);
        EXPECT_EQ(loader->progressBar->fillAmount(), 0.0f);
        EXPECT_FLOAT_EQ(loader->fadeOverlay->color().a, 0.0f) << "the loading screen shows, not black";
    }
}

}  // namespace
