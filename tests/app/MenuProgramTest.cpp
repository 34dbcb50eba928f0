// The real program in the menu, headless, driven by --script: the quit window's Yes ends it with exit code
// 0 and the store as it was, and the coin offer pays once with --ads instant and stays off with --ads fail.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/Preferences.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

using testing_support::ChildProcess;
using testing_support::TempDir;

class MenuProgramTest : public ::testing::Test {
protected:
    // A returning player's save: past the tutorial, in English, with coins.
    void WriteSave(int coins) {
        auto store = engine::Preferences::Open(data.Str());
        store->SetInt("showTutorial", 0);
        store->SetInt("languageIdx", 2);
        store->SetInt("coins", coins);
        store->SetInt("actualStageId", 2);
        store->SetInt("actualSectionId", 3);
    }
    // The game in the menu with this script, at most `seconds` of game time; its exit code.
    int Run(const std::string& script, const std::vector<std::string>& extra, double seconds) {
        const std::string scriptFile = out.File("script.txt");
        std::ofstream(scriptFile) << script;
        std::vector<std::string> argv{DFR_GAME_BINARY, "--headless", "--mute",        "--verbose",
                                      "--scene",       "menu",       "--data-dir",    data.Str(),
                                      "--script",      scriptFile,   "--seconds",     std::to_string(seconds)};
        argv.insert(argv.end(), extra.begin(), extra.end());
        ChildProcess::Options options;
        options.environment = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
        ChildProcess game(argv, out.File("output.txt"), options);
        game.Wait();
        output = game.output;
        return game.ExitCode();
    }
    int StoredInt(const std::string& key) { return engine::Preferences::Open(data.Str())->GetInt(key, -1); }
    size_t Count(const std::string& part) const {
        size_t n = 0;
        for (size_t at = output.find(part); at != std::string::npos; at = output.find(part, at + part.size())) ++n;
        return n;
    }

    TempDir data{"dfr-menu-save"};
    TempDir out{"dfr-menu-out"};
    std::string output;
};

TEST_F(MenuProgramTest, TheQuitWindowsYesEndsTheProgramWithExitCodeZeroAndTheStoreIntact) {
    WriteSave(777);
    // Esc opens the quit window in the garage; Yes ends the program long before the 60 s are up.
    const int code = Run("2.5 key Escape\n3.5 click YesButton\n", {}, 60.0);
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("MenuController: quit"), std::string::npos) << output;
    EXPECT_EQ(StoredInt("coins"), 777);
    EXPECT_EQ(StoredInt("actualStageId"), 2);
    EXPECT_EQ(StoredInt("actualSectionId"), 3);
    EXPECT_EQ(StoredInt("languageIdx"), 2);
}

TEST_F(MenuProgramTest, WithInstantAdsTheCoinOfferPaysTheStoredRewardOncePerVideo) {
    WriteSave(1000);
    auto store = engine::Preferences::Open(data.Str());
    store->SetInt("menuAdReward", 400);
    store.reset();
    EXPECT_EQ(Run("2.5 click CoinOfferButton\n", {"--ads", "instant"}, 5.0), 0) << output;
    EXPECT_EQ(StoredInt("coins"), 1400);
    EXPECT_EQ(Count("广告类型showRewardVideo位置2"), 1u);
}

TEST_F(MenuProgramTest, WithFailingAdsTheCoinOfferPaysNothingAndStaysOff) {
    WriteSave(1000);
    EXPECT_EQ(Run("2.5 click CoinOfferButton\n4 click CoinOfferButton\n", {"--ads", "fail"}, 6.0), 0) << output;
    EXPECT_EQ(StoredInt("coins"), 1000);
    EXPECT_EQ(Count("广告类型showRewardVideo位置2"), 1u) << "the second click finds the button off";
}

}  // namespace
