// The garage as a player uses it, in the real menu scene driven by --script clicks. The real program,
// headless: from a stored balance Fuel is bought twice and Engine once, the window closed and the next
// section run by the autopilot after Play; the store (prefs list) and the run's report show the coins
// fallen by exactly the three prices and the run's car set up from the new levels, unlike the same
// section run on the bare car with the same seed. A first start's garage tutorial buys Fuel and leads
// through Play to "lvl_1_1". And with every video failing, the visit's free upgrade grants nothing and
// the "no advertisement" toast shows.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScriptPlayer.h"
#include "engine/platform/DesktopAdComponent.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/prefs/Preferences.h"
#include "menu/garage/GarageTestSupport.h"
#include "scenes/menu/UpgradeRowBuilder.h"
#include "services/SDKManager.h"
#include "state/GameData.h"
#include "state/PrefArrayCodec.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

using garage_test::CarUpgrade;
using testing_support::ChildProcess;
using testing_support::TempDir;

// ---- The real program ----------------------------------------------------------------------------

// Car 0's prices: Fuel 10 then 15, Engine 20.
constexpr int kStartCoins = 500;
// Car 0's first two Fuel levels and its first Engine level, at the shipped prices.
int Spent() {
    const game::GameData& prices = game::GameData::Shipped();
    using Kind = game::GameDataManager::CarUpgrade;
    return prices.GetUpgradePrice(0, Kind::Fuel, 0) + prices.GetUpgradePrice(0, Kind::Fuel, 1) +
           prices.GetUpgradePrice(0, Kind::Engine, 0);
}
// The seed of the runs; its visit of the garage offers neither Fuel nor Engine for a video (which would
// make one of the purchases free).
const std::string kSeed = "2";

struct Played {
    int exitCode = -1;
    std::string output;
};

Played Game(const std::vector<std::string>& args, const TempDir& out, const std::string& name) {
    std::vector<std::string> argv{DFR_GAME_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    ChildProcess::Options options;
    options.environment = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    ChildProcess child(argv, out.File(name + ".txt"), options);
    child.Wait();
    return {child.ExitCode(), child.output};
}

// The report is the one line of the output that is a JSON object.
nlohmann::json Report(const std::string& output) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("{")) continue;
        nlohmann::json object = nlohmann::json::parse(line, nullptr, false);
        if (object.is_object() && object.contains("outcome")) return object;
    }
    return nullptr;
}

// prefs list: one JSON object a line, by key.
std::map<std::string, nlohmann::json> Prefs(const TempDir& data, const TempDir& out) {
    const Played list = Game({"prefs", "list", "--data-dir", data.Str()}, out, "prefs");
    std::map<std::string, nlohmann::json> prefs;
    std::istringstream lines(list.output);
    for (std::string line; std::getline(lines, line);) {
        nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        if (entry.is_object() && entry.contains("key")) prefs[entry["key"].get<std::string>()] = entry;
    }
    return prefs;
}

std::vector<int> Levels(const nlohmann::json& entry) {
    engine::Preferences::SetCurrent(nullptr);
    auto store = engine::Preferences::InMemory();
    engine::Preferences::SetCurrent(store.get());
    store->SetString("car0", entry["value"].get<std::string>());
    std::vector<int> levels = game::PrefArrayCodec::GetIntArray("car0");
    engine::Preferences::SetCurrent(nullptr);
    return levels;
}

void ReturningPlayer(const TempDir& data) {
    auto store = engine::Preferences::Open(data.Str());
    store->SetInt("showTutorial", 0);
    store->SetInt("coins", kStartCoins);
    store->SetInt("languageIdx", 2);
}

void WriteScript(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

TEST(GarageProgramTest, FuelTwiceAndEngineOnceAreBoughtAndTheNextSectionRunsOnTheNewLevels) {
    TempDir data("dfr-garage");
    TempDir bare("dfr-garage-bare");
    TempDir out("dfr-garage-out");
    ReturningPlayer(data);
    ReturningPlayer(bare);
    // Each purchase in a window opened afresh, so that no video offer stands in the way of the coins.
    const std::string script = out.File("buy-script.txt");
    WriteScript(script,
                "2.0 click UpgradeFuel\n"
                "3.2 click BuyButton\n"
                "3.5 click UpgradeFuel\n"  // closes it
                "4.6 click UpgradeFuel\n"
                "5.8 click BuyButton\n"
                "6.1 click UpgradeCloseButton\n"
                "7.2 click UpgradeEngine\n"
                "8.4 click BuyButton\n"
                "8.7 click UpgradeCloseButton\n"
                "11.0 click PlayButton\n");
    const std::vector<std::string> common = {"--headless", "--mute",  "--seed",      kSeed,
                                             "--ads",      "instant", "--autopilot", "--until-end",
                                             "--seconds",  "400",     "--report",    "json"};
    std::vector<std::string> garageRun = common;
    garageRun.insert(garageRun.end(), {"--scene", "menu", "--script", script, "--data-dir", data.Str()});
    const Played upgraded = Game(garageRun, out, "upgraded");
    ASSERT_EQ(upgraded.exitCode, 0) << upgraded.output;
    std::vector<std::string> bareRun = common;
    bareRun.insert(bareRun.end(), {"--scene", "lvl_1_1", "--data-dir", bare.Str()});
    const Played plain = Game(bareRun, out, "bare");
    ASSERT_EQ(plain.exitCode, 0) << plain.output;

    const nlohmann::json report = Report(upgraded.output);
    const nlohmann::json bareReport = Report(plain.output);
    ASSERT_TRUE(report.is_object()) << upgraded.output;
    ASSERT_TRUE(bareReport.is_object()) << plain.output;
    EXPECT_EQ(report["scene"], "lvl_1_1") << "Play led to the current section";
    EXPECT_EQ(report["outcome"], "won");
    EXPECT_EQ(report["balanceBefore"], kStartCoins - Spent()) << "the three prices, no more, no less";
    EXPECT_EQ(report["car"]["upgrades"], nlohmann::json({0, 0, 0, 0, 2, 0, 1, 0}));
    EXPECT_EQ(bareReport["car"]["upgrades"], nlohmann::json({0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_GT(report["car"]["maxFuel"].get<float>(), bareReport["car"]["maxFuel"].get<float>()) << "Fuel 2";
    EXPECT_GT(report["car"]["acceleration"].get<float>(), bareReport["car"]["acceleration"].get<float>())
        << "Engine 1";
    EXPECT_EQ(report["car"]["maxSpeed"], bareReport["car"]["maxSpeed"]) << "Transmission untouched";
    EXPECT_EQ(report["balanceAfter"].get<int>() - report["balanceBefore"].get<int>(),
              report["coins"]["total"].get<int>());

    const std::map<std::string, nlohmann::json> prefs = Prefs(data, out);
    ASSERT_TRUE(prefs.contains("coins"));
    EXPECT_EQ(prefs.at("coins")["value"], report["balanceAfter"]);
    ASSERT_TRUE(prefs.contains("car0"));
    EXPECT_EQ(Levels(prefs.at("car0")), (std::vector<int>{0, 0, 0, 0, 2, 0, 1, 0}));
    EXPECT_FALSE(prefs.contains("showTurboTutorial")) << "no Turbo was bought";
}

TEST(GarageProgramTest, TheFirstStartsGarageTutorialBuysFuelAndLeadsThroughPlayToTheFirstSection) {
    TempDir data("dfr-garage-tutorial");
    TempDir out("dfr-garage-out");
    const std::string script = out.File("tutorial-script.txt");
    // The picture's garage button pulses in 2 s after the reveal; the fader over its way out lasts until
    // about 2.7 s after the press.
    WriteScript(script,
                "3.5 click TutorialGarageButton\n"
                "6.6 click UpgradeFuel\n"
                "7.8 click BuyButton\n"
                "9.0 click PlayButton\n");
    const Played run =
        Game({"--headless", "--mute", "--seed", kSeed, "--ads", "instant", "--scene", "menu", "--script",
              script, "--seconds", "14", "--report", "json", "--data-dir", data.Str()},
             out, "tutorial");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json report = Report(run.output);
    ASSERT_TRUE(report.is_object()) << run.output;
    EXPECT_EQ(report["scene"], "lvl_1_1") << run.output;
    EXPECT_EQ(report["car"]["upgrades"], nlohmann::json({0, 0, 0, 0, 1, 0, 0, 0}));
    const std::map<std::string, nlohmann::json> prefs = Prefs(data, out);
    EXPECT_EQ(prefs.at("coins")["value"],
              50 - game::GameData::Shipped().GetUpgradePrice(0, game::GameDataManager::CarUpgrade::Fuel, 0))
        << "the tutorial's coins less the first Fuel level";
    EXPECT_EQ(prefs.at("showTutorial")["value"], 0) << "Play ended the tutorial";
    EXPECT_EQ(Levels(prefs.at("car0")), (std::vector<int>{0, 0, 0, 0, 1, 0, 0, 0}));
}

// ---- In the program's scene, played by the same script player ------------------------------------

class GarageScenarioTest : public garage_test::GarageTest {
protected:
    game::ScriptPlayer& Script(const std::string& text) {
        game::ScriptPlayer::Parsed parsed = game::ScriptPlayer::Parse(text, "scenario");
        EXPECT_EQ(parsed.error, "");
        auto& player =
            engine->PersistentScene().CreateObject("ScriptPlayer").AddComponent<game::ScriptPlayer>();
        player.steps = std::move(parsed.steps);
        return player;
    }
};

TEST_F(GarageScenarioTest, AFailedVideoGrantsNoFreeUpgradeAndTheToastSays) {
    engine::InstallDesktopAds("fail");
    OpenGarage(100);
    const CarUpgrade free = Panel().freeUpgrade;
    ASSERT_NE(free, CarUpgrade::None);
    ASSERT_TRUE(Badge(free));
    const double now = engine::Time::unscaledTimeAsDouble();
    // The tap on the item asks for an interstitial, which covers the game for two seconds first.
    game::ScriptPlayer& player = Script(std::to_string(now + 0.1) + " click " +
                                        game::UpgradeRowBuilder::ItemName(static_cast<int>(free)) + "\n" +
                                        std::to_string(now + 3.5) + " click BuyButton\n");
    auto* ads = dynamic_cast<engine::DesktopAdComponent*>(engine::PlatformBridge::Get().Activity());
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(RunUntil([&] { return player.Finished(); }, 6.0));
    ASSERT_TRUE(RunUntil([&] { return ads->ToastShown(); }, 1.0)) << "the video was asked for and failed";
    EXPECT_EQ(ads->ToastText(), game::SDKManager::kNoAdToast);
    EXPECT_EQ(Level(free), 0);
    EXPECT_EQ(game::CoinManager::coins, 100);
    EXPECT_EQ(Panel().freeUpgrade, free) << "still on offer";
    EXPECT_EQ(Window().buyButtonLook(), garage_test::Look::Video);
    EXPECT_TRUE(Window().purchasedUpgrades.empty());
}

}  // namespace
