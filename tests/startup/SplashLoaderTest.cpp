// Splash loader: the language and the locale line on creation, the device class from the reported memory,
// the splash text's fades with the default ease, and the hand-over 2 s + 2 s + 1 s after the start.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "localization/TextManager.h"
#include "startup/SplashLoader.h"
#include "startup/StartupTestSupport.h"

namespace {

using game::SplashLoader;
using startup_test::StartupTest;

class SplashLoaderTest : public StartupTest {
protected:
    SplashLoader& BuildSplash() {
        engine::Scene& s = engine->LoadNow("splash");
        SplashLoader* splash = nullptr;
        for (const auto& o : s.Objects()) {
            if (auto* l = o->GetComponent<SplashLoader>()) splash = l;
        }
        EXPECT_NE(splash, nullptr);
        return *splash;
    }
    static float TextAlpha(SplashLoader& splash) {
        return splash.text->GetComponent<engine::RichText>()->color().a;
    }
};

TEST_F(SplashLoaderTest, CreationLogsTheDeviceLocaleOrWhyThereIsNone) {
    struct Case {
        std::optional<std::string> environment;
        const char* line;
    };
    const Case cases[] = {
        {"de_AT.UTF-8", "Android lang: de_AT"},
        {"pt_BR", "Android lang: pt_BR"},
        // A locale without a country joins to an empty country, as the platform's getters give it.
        {"fr", "Android lang: fr_"},
        {std::nullopt, "cls null"},
        {"C", "locale null"},
        {"POSIX.UTF-8", "locale null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        engine->Module<engine::PlatformBridge>().SetLocaleForTests(c.environment);
        engine::LogCapture log;
        BuildSplash();
        int localeLines = 0;
        for (const std::string& l : log.Lines()) {
            if (l == "cls null" || l == "locale null" || l.starts_with("Android lang: ")) ++localeLines;
        }
        EXPECT_EQ(log.Count(c.line), 1);
        EXPECT_EQ(localeLines, 1);
    }
}

TEST_F(SplashLoaderTest, CreationChoosesTheStoredLanguage) {
    game::PrefArrayCodec::SetBool(game::GameDataManager::kShowTutorialKey, false);
    store->SetInt(game::TextManager::kLanguageIdxKey, 3);
    game::TextManager::languageIdx = 0;
    game::TextManager::playText.clear();

    BuildSplash();

    EXPECT_EQ(game::TextManager::languageIdx, 3);
    EXPECT_EQ(game::TextManager::playText, "SPIELEN");
}

TEST_F(SplashLoaderTest, TheTaglineIsInThePlayersLanguage) {
    struct Case {
        int languageIdx;
        const char* tagline;
    };
    const Case cases[] = {
        {2, "WHATEVER HAPPENS, DON'T STOP"},       {3, "EGAL, WAS PASSIERT – BLEIB NICHT STEHEN"},
        {5, "QUOI QU'IL ARRIVE, NE T'ARRÊTE PAS"}, {8, "ЧТО БЫ НИ СЛУЧИЛОСЬ — НЕ ОСТАНАВЛИВАЙСЯ"},
        {1, "無論發生什麼，都不要停下"},
    };
    game::PrefArrayCodec::SetBool(game::GameDataManager::kShowTutorialKey, false);
    for (const Case& c : cases) {
        store->SetInt(game::TextManager::kLanguageIdxKey, c.languageIdx);
        SplashLoader& splash = BuildSplash();
        Frames(1);  // the start puts the tagline in
        EXPECT_EQ(splash.text->GetComponent<engine::RichText>()->text(), c.tagline);
    }
}

TEST_F(SplashLoaderTest, DeviceClassFollowsTheReportedMemory) {
    struct Case {
        int memoryMB;
        int fps;
    };
    const Case cases[] = {{3500, 60}, {3499, 30}, {16384, 60}, {1024, 30}, {0, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.memoryMB);
        engine::Application::SetSystemMemorySize(c.memoryMB);
        engine::Application::SetTargetFrameRate(45);
        engine::Time::SetFixedDeltaTime(0.01f);
        BuildSplash();
        EXPECT_EQ(engine::Application::targetFrameRate(), 45) << "set when the splash starts, not before";
        Frames(1);
        EXPECT_EQ(engine::Application::targetFrameRate(), c.fps);
        EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 1.0f / static_cast<float>(c.fps));
    }
}

TEST_F(SplashLoaderTest, TextFadesInAndOutThenThePictureGoesAndTheLoadBeginsASecondLater) {
    SplashLoader& splash = BuildSplash();
    engine::Ref<engine::SceneObject> picture = splash.splah;
    game::SceneLoader& loader = *splash.sceneLoader;
    EXPECT_FALSE(loader.loadOnStart);

    // Frame 1 starts the splash; the fade moves from the next frame on, over 2 s each way.
    Frames(1);
    EXPECT_FLOAT_EQ(TextAlpha(splash), 0.0f);
    Frames(60);
    EXPECT_NEAR(TextAlpha(splash), 0.75f, 0.01f) << "half way through the default ease (out, quadratic)";
    Frames(60);
    EXPECT_FLOAT_EQ(TextAlpha(splash), 1.0f);
    Frames(60);
    EXPECT_NEAR(TextAlpha(splash), 0.25f, 0.01f);
    Frames(59);
    EXPECT_TRUE(picture->activeSelf());
    Frames(1);  // 4 s after the start
    EXPECT_FLOAT_EQ(TextAlpha(splash), 0.0f);
    EXPECT_FALSE(picture->activeSelf());

    // One second of game time with the loading screen showing, then the splash's own loader starts.
    Frames(59);
    EXPECT_FALSE(loader.fadeOverlay->gameObject().activeSelf());
    EXPECT_EQ(game::SceneController::sceneToLoad, "");
    Frames(1);
    EXPECT_TRUE(loader.fadeOverlay->gameObject().activeSelf());
    EXPECT_EQ(game::SceneController::sceneToLoad, "lvl_tutorial");
    EXPECT_EQ(loader.sceneToLoad, "lvl_tutorial");
}

TEST_F(SplashLoaderTest, TheTutorialFlagIsReadAgainWhenTheSplashStarts) {
    BuildSplash();
    // Written between creation and start: only the start's own read can see it.
    game::PrefArrayCodec::SetBool(game::GameDataManager::kShowTutorialKey, false);
    Frames(1);
    EXPECT_FALSE(game::GameDataManager::ShowTutorial());
    ASSERT_TRUE(RunUntil([] { return !game::SceneController::sceneToLoad.empty(); }, 6.0));
    EXPECT_EQ(game::SceneController::sceneToLoad, "menu");
}

}  // namespace
