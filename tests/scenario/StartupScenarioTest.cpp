// Start-up and scene flow as a player meets it, headless over a fresh store: the splash hands over to the
// tutorial level on a first start and to the menu afterwards, loading scenes carry the game between
// menu and levels with one persistent root throughout, and the real program picks its frame rate from
// the device memory it is told.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Image.h"
#include "startup/SplashLoader.h"
#include "startup/StartupTestSupport.h"
#include "support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using game::CoinManager;
using game::GameController;
using game::GameDataManager;
using game::SceneController;
using startup_test::kFrame;
using startup_test::StartupTest;

// 2 s fade in, 2 s fade out, 1 s of game time: the splash starts its loader in this frame (frame 1 is
// the one that starts the splash).
constexpr int kHandOverFrame = 1 + 5 * 60;
// A stand-in level builds in this many frames.
constexpr int kLevelSteps = 8;
// One loading sequence: the loader's own frame, the build, 0.25 s of full bar, 0.25 s of fade-out.
constexpr int kLoadingFrames = 1 + kLevelSteps + 15 + 15;

class StartupScenarioTest : public StartupTest {
protected:
    void TearDown() override {
        StartupTest::TearDown();
        game::SplashLoader::straightToPlay = false;
    }
    // Every GameController in every loaded scene that is not on its way out.
    static int LiveRoots() {
        int n = 0;
        for (engine::Scene* s : engine::SceneManager::LoadedScenes()) {
            for (const auto& o : s->Objects()) {
                if (!o->IsDestroyRequested() && o->GetComponent<GameController>()) ++n;
            }
        }
        return n;
    }
    static engine::Image* SplashOverlay() {
        game::SceneLoader* loader = Loader();
        return loader ? loader->fadeOverlay.Get() : nullptr;
    }
};

TEST_F(StartupScenarioTest, FirstStartAsksForTheTutorialLevelFiveSecondsAfterTheSplashStarts) {
    engine::LogCapture log;
    engine->LoadNow("splash");
    Frames(kHandOverFrame - 1);
    ASSERT_EQ(ActiveName(), "splash");
    EXPECT_FALSE(SplashOverlay()->gameObject().activeSelf()) << "no loading before 2 s + 2 s + 1 s";

    Frames(1);
    game::SceneLoader* loader = Loader();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(SceneController::sceneToLoad, "lvl_tutorial");
    EXPECT_EQ(loader->sceneToLoad, "lvl_tutorial");

    if (engine::SceneManager::HasBuilder("lvl_tutorial")) {
        // The real level builds in as many frames as it has steps: wait for it rather than count them.
        EXPECT_GT(FramesUntilActive("lvl_tutorial"), kLoadingFrames - 1);
        EXPECT_EQ(ActiveName(), "lvl_tutorial");
    } else {
        Frames(kLoadingFrames + 5);
        // Until the level scenes exist: the scene manager refuses the load and says why, and the splash
        // stays on its loading screen.
        EXPECT_TRUE(log.ContainsSubstring("Scene \"lvl_tutorial\" has no builder yet"));
        EXPECT_TRUE(
            log.Contains("SceneLoader: \"lvl_tutorial\" could not be loaded; staying on the loading screen"));
        EXPECT_EQ(ActiveName(), "splash");
        Frames(120);
        EXPECT_EQ(ActiveName(), "splash");
    }
}

TEST_F(StartupScenarioTest, FirstStartReachesTheTutorialAfterFiveSecondsAndOneLoadingSequence) {
    RegisterStandIn("lvl_tutorial", kLevelSteps);
    store->SetInt("coins", 400);  // an old balance: a pending tutorial starts from a wiped store
    engine->LoadNow("splash");
    EXPECT_EQ(GameController::I.Get(), nullptr) << "the root comes with the first real scene";

    const int frames = FramesUntilActive("lvl_tutorial");
    EXPECT_GE(frames, kHandOverFrame + kLoadingFrames);
    EXPECT_LE(frames, kHandOverFrame + kLoadingFrames + 2);
    EXPECT_EQ(engine::SceneManager::LoadedScenes().size(), 2u) << "the splash is gone";
    GameController* root = GameController::I.Get();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(CoinManager::coins, GameController::kTutorialCoins);
    EXPECT_FALSE(store->HasKey("coins")) << "the splash wiped the old store";
    for (int car = 0; car < 8; ++car) {
        // The root's start-up after the wipe writes every car's fresh upgrade array (eight zeros).
        EXPECT_EQ(store->GetString("car" + std::to_string(car)),
                  "AQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
    }
    EXPECT_EQ(GameController::I.Get(), root);
    EXPECT_EQ(LiveRoots(), 1);
}

TEST_F(StartupScenarioTest, StartAfterTheTutorialGoesToTheMenuAndKeepsTheStore) {
    RegisterStandIn("menu", kLevelSteps);
    game::PrefArrayCodec::SetBool(GameDataManager::kShowTutorialKey, false);
    store->SetInt("coins", 400);
    store->SetInt(GameDataManager::kLevelKey, 3);

    engine->LoadNow("splash");
    ASSERT_GT(FramesUntilActive("menu"), kHandOverFrame);

    EXPECT_EQ(SceneController::sceneToLoad, "menu");
    EXPECT_EQ(CoinManager::coins, 400);
    EXPECT_EQ(store->GetInt("coins"), 400) << "nothing was wiped";
    EXPECT_EQ(GameDataManager::I->LevelID(), 3);
}

// The autopilot's runs (the demo drive) have no one to press Play in the menu: the splash plays the next
// section of the stored progress through the menu-to-game loading scene.
TEST_F(StartupScenarioTest, ForTheAutopilotTheSplashPlaysTheNextSectionInsteadOfTheMenu) {
    RegisterStandIn("menu", kLevelSteps);
    RegisterStandIn("lvl_2_3", kLevelSteps);
    game::PrefArrayCodec::SetBool(GameDataManager::kShowTutorialKey, false);
    store->SetInt(GameDataManager::kLevelKey, 2);
    store->SetInt(GameDataManager::kSectionKey, 3);
    game::SplashLoader::straightToPlay = true;
    GameController::isLevelUp = true;  // left from a run before

    engine->LoadNow("splash");
    Frames(kHandOverFrame);
    EXPECT_EQ(ActiveName(), SceneController::menuToGameLoadingScene);
    EXPECT_EQ(SceneController::sceneToLoad, "lvl_2_3");
    EXPECT_FALSE(GameController::isLevelUp) << "a new run";
    EXPECT_GT(FramesUntilActive("lvl_2_3"), 0);
}

TEST_F(StartupScenarioTest, WithoutTheLocaleClassTheStartGoesOnAsUsual) {
    engine->Module<engine::PlatformBridge>().SetLocaleForTests(std::nullopt);
    RegisterStandIn("lvl_tutorial", kLevelSteps);
    engine::LogCapture log;
    engine->LoadNow("splash");
    EXPECT_TRUE(log.Contains("cls null"));
    EXPECT_FALSE(log.ContainsSubstring("Android lang: "));
    EXPECT_GT(FramesUntilActive("lvl_tutorial"), kHandOverFrame);
}

TEST_F(StartupScenarioTest, OneRootCarriesThroughSplashLevelLoadingScenesAndMenu) {
    RegisterStandIn("lvl_tutorial", kLevelSteps);
    RegisterStandIn("menu", kLevelSteps);
    RegisterStandIn("lvl_1_1", kLevelSteps);
    engine->LoadNow("splash");
    ASSERT_GT(FramesUntilActive("lvl_tutorial"), 0);
    GameController* root = GameController::I.Get();
    GameDataManager* state = GameDataManager::I.Get();
    ASSERT_NE(root, nullptr);
    // Seen by the later copies' start-up if it ran: a reloaded balance, and a wipe while the tutorial
    // is still pending.
    CoinManager::coins = 777;
    store->SetInt("probe", 1);

    // The tutorial ends in slow motion and the player goes to the garage.
    engine::Time::SetTimeScale(0.15f);
    SceneController::LoadScene("menu", SceneController::LoadingScene::GameToMenu);
    Frames(1);
    ASSERT_EQ(ActiveName(), "gameToMenuLoadingScene");
    EXPECT_EQ(LiveRoots(), 1) << "the loading scene's copy is gone by the end of its first frame";
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_GT(FramesUntilActive("menu", 3.0), 0);
    EXPECT_EQ(LiveRoots(), 1);

    // Play: into the first level through the other loading scene.
    SceneController::LoadScene("lvl_1_1", SceneController::LoadingScene::MenuToGame);
    Frames(1);
    ASSERT_EQ(ActiveName(), "menuToGameLoadingScene");
    const int frames = FramesUntilActive("lvl_1_1", 3.0);
    EXPECT_GE(frames, kLoadingFrames);
    EXPECT_LE(frames, kLoadingFrames + 2);

    EXPECT_EQ(GameController::I.Get(), root);
    EXPECT_EQ(GameDataManager::I.Get(), state);
    EXPECT_EQ(LiveRoots(), 1);
    EXPECT_EQ(CoinManager::coins, 777);
    EXPECT_TRUE(store->HasKey("probe"));
}

TEST_F(StartupScenarioTest, AnySceneCanBeStartedOnItsOwn) {
    engine->LoadNow("gameToMenuLoadingScene");
    Frames(1);
    ASSERT_TRUE(GameController::I);
    ASSERT_TRUE(GameDataManager::I);
    EXPECT_EQ(LiveRoots(), 1);
    EXPECT_EQ(&GameController::I->gameObject().scene(), &engine::SceneManager::persistentScene());
}

// The real program, headless, as a child process with its own temp data folder and locale.
struct ProgramRun {
    fs::path dir;
    std::string output;
    int status = -1;
    std::unique_ptr<testing_support::ChildProcess> child;

    // The data folder of the run called `name` (the name tells the runs of one test apart).
    static fs::path FolderFor(const std::string& name) {
        return fs::temp_directory_path() / ("dfr-startup-" + std::to_string(getpid()) + "-" + name);
    }
    // Starts in a fresh data folder, or in the one made ready beforehand.
    ProgramRun(const std::vector<std::string>& args, const std::optional<std::string>& locale,
               const std::string& name, bool freshFolder = true)
        : dir(FolderFor(name)) {
        if (freshFolder) fs::remove_all(dir);
        fs::create_directories(dir);
        Start(args, locale);
    }
    void Start(const std::vector<std::string>& args, const std::optional<std::string>& locale) {
        std::vector<std::string> argv{DFR_GAME_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        argv.insert(argv.end(), {"--data-dir", dir.string()});
        testing_support::ChildProcess::Options options;
        // No display: a run without --headless plays the demo drive.
        options.dropped = {"LC_ALL", "LC_MESSAGES", "LANG", "DISPLAY", "WAYLAND_DISPLAY"};
        if (locale) options.environment.push_back("LC_ALL=" + *locale);
        options.environment.push_back("SDL_VIDEODRIVER=dummy");
        options.environment.push_back("SDL_AUDIODRIVER=dummy");
        child = std::make_unique<testing_support::ChildProcess>(argv, (dir / "output.txt").string(), options);
    }
    void Wait() {
        status = child->Wait();
        output = child->output;
    }
    ~ProgramRun() {
        child.reset();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

TEST(StartupProgramTest, DeviceMemoryDecidesFrameRateAndPhysicsStep) {
    // Both at once: each run spends most of its time building the game's sounds.
    ProgramRun fast({"--headless", "--memory-mb", "3500", "--frames", "10", "--verbose", "--stats", "--mute"},
                    "de_AT.UTF-8", "fast");
    ProgramRun slow({"--headless", "--memory-mb", "3499", "--frames", "10", "--verbose", "--stats", "--mute"},
                    std::nullopt, "slow");
    fast.Wait();
    slow.Wait();

    ASSERT_TRUE(WIFEXITED(fast.status) && WEXITSTATUS(fast.status) == 0) << fast.output;
    EXPECT_NE(fast.output.find("Device memory 3500 MB: 60 frames per second, physics step 1/60 s"),
              std::string::npos)
        << fast.output;
    EXPECT_NE(fast.output.find("Android lang: de_AT"), std::string::npos);
    // Ten headless frames of 1/60 s.
    EXPECT_NE(fast.output.find("frames 10, game 0.17 s"), std::string::npos);
    EXPECT_NE(fast.output.find("frame ms: median "), std::string::npos) << fast.output;

    ASSERT_TRUE(WIFEXITED(slow.status) && WEXITSTATUS(slow.status) == 0) << slow.output;
    EXPECT_NE(slow.output.find("Device memory 3499 MB: 30 frames per second, physics step 1/30 s"),
              std::string::npos)
        << slow.output;
    EXPECT_NE(slow.output.find("cls null"), std::string::npos);
    // The first frame still runs at the start-up rate, the nine after it at 1/30 s: 1/60 + 9/30 s.
    EXPECT_NE(slow.output.find("frames 10, game 0.32 s"), std::string::npos);
}

// The run's report among the program's output lines: the one JSON object with a scene.
nlohmann::json ReportIn(const std::string& output) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("{")) continue;
        nlohmann::json report = nlohmann::json::parse(line, nullptr, false);
        if (report.is_object() && report.contains("scene")) return report;
    }
    return {};
}

// Started without a display and without options, the program says so and plays the demo drive: the
// autopilot through the next section of the stored progress (the tutorial on a first start), through the
// splash, the level and its result screen; then the run's report and the save's place.
TEST(StartupProgramTest, WithoutADisplayTheDemoDrivesTheNextSectionAndReportsIt) {
    // A returning player whose tutorial is done and who stands at level 1, section 1.
    {
        std::unique_ptr<engine::Preferences> store =
            engine::Preferences::Open(ProgramRun::FolderFor("returning").string());
        state_test::CurrentStore current{*store};
        game::PrefArrayCodec::SetBool(GameDataManager::kShowTutorialKey, false);
    }
    ProgramRun first({}, std::nullopt, "first");
    ProgramRun later({}, std::nullopt, "returning", false);
    first.Wait();
    later.Wait();

    ASSERT_TRUE(WIFEXITED(first.status) && WEXITSTATUS(first.status) == 0) << first.output;
    EXPECT_NE(first.output.find("No display found: playing the demo drive headless"), std::string::npos)
        << first.output;
    const nlohmann::json tutorial = ReportIn(first.output);
    ASSERT_TRUE(tutorial.is_object()) << first.output;
    EXPECT_EQ(tutorial["scene"], "lvl_tutorial");
    EXPECT_EQ(tutorial["outcome"], "won");
    EXPECT_GT(tutorial["coins"]["total"].get<int>(), 0) << "the result screen counted";
    EXPECT_NE(first.output.find("The save lives in " + (first.dir / "prefs.sqlite3").string()),
              std::string::npos)
        << first.output;

    ASSERT_TRUE(WIFEXITED(later.status) && WEXITSTATUS(later.status) == 0) << later.output;
    const nlohmann::json section = ReportIn(later.output);
    ASSERT_TRUE(section.is_object()) << later.output;
    EXPECT_EQ(section["scene"], "lvl_1_1");
    EXPECT_NE(section["outcome"], "unfinished") << "driven until the run ended";
    EXPECT_GT(section["coins"]["total"].get<int>(), 0);
}

}  // namespace
