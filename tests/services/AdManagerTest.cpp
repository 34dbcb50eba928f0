// The rewarded-ad bookkeeping at start-up: the menu's coin reward across launches, the publisher's
// library that never has a video, the publisher wrapper with its settings and interstitial loads, and
// the ad network's start-up with its key, ad unit, tracking and pause state.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AdNetworkAgent.h"
#include "engine/platform/PublisherAds.h"
#include "engine/prefs/Preferences.h"
#include "services/AdManager.h"
#include "services/CustomQMSDK.h"
#include "services/IronSourceInit.h"
#include "startup/GameController.h"
#include "state/GameDataManager.h"
#include "state/StateTestSupport.h"

namespace {

using game::AdManager;

// Exercises the ad code against the in-memory store and scene of the state fixture, without a real
// ad library behind it. AdManager::menuAdReward is static and outlives a test, so the fixture puts
// it back to the base value on both sides of each one; a test that stores 321 or 204 cannot leak
// into the next. The publisher and network tests work on process-wide objects instead: adding a
// component triggers its start-up, and the counters of PublisherAds and AdNetworkAgent show what
// reached the library.
class AdManagerTest : public state_test::StateSceneTest {
protected:
    void SetUp() override {
        StateSceneTest::SetUp();
        AdManager::menuAdReward = AdManager::kBaseAdReward;
    }
    void TearDown() override {
        AdManager::menuAdReward = AdManager::kBaseAdReward;
        StateSceneTest::TearDown();
    }
};

TEST_F(AdManagerTest, AFreshInstallationOffersTheBaseReward) {
    AdManager::LoadMenuAdReward();
    // The literal pins the base amount itself; comparing with kBaseAdReward would still pass if
    // that constant changed.
    EXPECT_EQ(AdManager::menuAdReward, 150);
    EXPECT_EQ(AdManager::adReward, 150);
    // Loading only reads: with no stored value the base stays in memory and the key is not
    // created.
    EXPECT_FALSE(store->HasKey(AdManager::kMenuAdRewardKey));
}

TEST_F(AdManagerTest, TheRewardIsStoredAtOnceAndReadAtTheNextStart) {
    engine::LogCapture log;
    AdManager::SetMenuAdReward(321);
    EXPECT_EQ(store->GetInt(AdManager::kMenuAdRewardKey), 321);
    EXPECT_TRUE(log.ContainsSubstring("321"));
    // Only the static is reset, the store keeps its value, so the 321 seen below can have come
    // from nowhere but the store.
    AdManager::menuAdReward = AdManager::kBaseAdReward;  // a new launch
    AdManager::LoadMenuAdReward();
    EXPECT_EQ(AdManager::menuAdReward, 321);
}

TEST_F(AdManagerTest, TheGameRootLoadsTheRewardInItsStartUp) {
    store->SetInt(AdManager::kMenuAdRewardKey, 204);
    // A start-up with the tutorial still pending wipes the store, which would take the 204 with
    // it.
    game::PrefArrayCodec::SetBool(game::GameDataManager::kShowTutorialKey, false);
    // What the persistent root installs before the game root is made.
    game::GameController::menuAdRewardLoader = &AdManager::LoadMenuAdReward;
    scene->CreateObject("GameDataManager").AddComponent<game::GameDataManager>();
    // No frame is run and the test never calls the loader itself, so the reward has to be loaded
    // while the component is being added.
    scene->CreateObject("GameController").AddComponent<game::GameController>();
    EXPECT_EQ(AdManager::menuAdReward, 204);
}

TEST_F(AdManagerTest, ThePublishersLibraryHasNoVideoAndAskingForOneFailsAtOnce) {
    EXPECT_FALSE(AdManager::IsAdReady());
    AdManager::ShowRewardedAd();  // no level scene: nobody to tell, nothing happens
    // Zero shows that the call ended inside AdManager; the wrapper's own ShowRewardedVideo, tested
    // further down, does raise this counter.
    EXPECT_EQ(engine::PublisherAds::Get().RewardVideoRequests(), 0);
}

// --- Publisher wrapper ---

TEST_F(AdManagerTest, PublisherSettingsAreReadFromTheAdConfiguration) {
    // Values of the accepted shape: the app id has 23 characters (3 + 4 × 4 and four hyphens) and
    // each slot id has 8 letters, so no warning may appear.
    const char* json = R"({"publisher": {"appId": "DFR-2024-0000-ABCD-1234", "splashSlotId": "splashAa",
                          "rewardSlotId": "rewardBb", "interstitialSlotId": "interCcc"}})";
    engine::LogCapture warnings(engine::LogLevel::Warning);
    const game::CustomQMSDK::Settings s = game::CustomQMSDK::ReadSettings(json, "ads.json");
    EXPECT_EQ(s.appId, "DFR-2024-0000-ABCD-1234");
    EXPECT_EQ(s.splashSlotId, "splashAa");
    EXPECT_EQ(s.rewardSlotId, "rewardBb");
    EXPECT_EQ(s.interstitialSlotId, "interCcc");
    EXPECT_TRUE(warnings.Lines().empty());
}

TEST_F(AdManagerTest, MissingOrMalformedPublisherSettingsAreLoggedNotGuessed) {
    engine::LogCapture warnings(engine::LogLevel::Warning);
    // A section of the wrong type gives empty settings and one message about the section.
    const game::CustomQMSDK::Settings broken =
        game::CustomQMSDK::ReadSettings(R"({"publisher": "DFR-2024"})", "ads.json");
    EXPECT_TRUE(broken.appId.empty());
    EXPECT_TRUE(warnings.ContainsSubstring("ads.json: publisher: not an object"));
    // Drops the messages of the first read, so that the checks below see only those of the second.
    warnings.Clear();
    const game::CustomQMSDK::Settings odd = game::CustomQMSDK::ReadSettings(
        R"({"publisher": {"appId": "short", "splashSlotId": "abc", "rewardSlotId": "rewardBb"}})",
        "ads.json");
    // A malformed value is reported but still handed on unchanged; 5 characters instead of 23 do
    // not blank it.
    EXPECT_EQ(odd.appId, "short");
    EXPECT_TRUE(warnings.ContainsSubstring("publisher.appId: expected 23"));
    EXPECT_TRUE(warnings.ContainsSubstring("publisher.splashSlotId: expected 8 letters"));
    EXPECT_TRUE(warnings.ContainsSubstring("publisher.interstitialSlotId: missing"));
    // The one well-formed id must not be named, which shows that each field is judged by itself.
    EXPECT_FALSE(warnings.ContainsSubstring("rewardSlotId"));
}

TEST_F(AdManagerTest, TheFirstWrapperIsPublishedAndEveryWrapperLoadsAnInterstitial) {
    engine::LogCapture log;
    game::CustomQMSDK::Settings s;
    s.interstitialSlotId = "interCcc";
    auto& first = scene->CreateObject("CustomQMSDK").AddComponent<game::CustomQMSDK>(s);
    auto& second = scene->CreateObject("CustomQMSDK").AddComponent<game::CustomQMSDK>(s);
    EXPECT_EQ(game::CustomQMSDK::i.Get(), &first);
    EXPECT_EQ(log.Count(game::CustomQMSDK::kInitLine), 2);
    // Both loads happen while the components are added, before any frame has run.
    EXPECT_EQ(engine::PublisherAds::Get().InterstitialLoads(),
              (std::vector<std::string>{"interCcc", "interCcc"}));
    EXPECT_EQ(log.Count("load Interstitial"), 2);
    EXPECT_FALSE(second.IsRewardedVideoReady());

    // Each time it is enabled again it loads the next one.
    first.gameObject().SetActive(false);
    first.gameObject().SetActive(true);
    EXPECT_EQ(engine::PublisherAds::Get().InterstitialLoads().size(), 3u);

    // Cleared so that the front line below is the first one written by the show call.
    log.Clear();
    first.ShowInterstitialAd();
    EXPECT_EQ(log.Lines().front(), "Interstitial ad Called");
    EXPECT_EQ(engine::PublisherAds::Get().InterstitialShows(), std::vector<std::string>{"interCcc"});
    // Two loads at creation, one after re-enabling and one after the show make four.
    EXPECT_EQ(engine::PublisherAds::Get().InterstitialLoads().size(), 4u) << "then the next is loaded";
    first.ShowRewardedVideo();
    EXPECT_EQ(engine::PublisherAds::Get().RewardVideoRequests(), 1);

    engine::Destroy(first.gameObject());
    Frames(1);
    // The published pointer empties once the frame has carried out the destruction, and the second
    // wrapper, though still alive, does not take the place over.
    EXPECT_FALSE(game::CustomQMSDK::i);
}

// --- Ad network start-up ---

TEST_F(AdManagerTest, TheAdNetworkStartsOnceForRewardedVideosWithTracking) {
    auto& first = scene->CreateObject("IronSourceInit").AddComponent<game::IronSourceInit>("4f2a9c1e");
    scene->CreateObject("IronSourceInit").AddComponent<game::IronSourceInit>("aaaaaaaa");
    const engine::AdNetworkAgent& agent = engine::AdNetworkAgent::Get();
    EXPECT_EQ(game::IronSourceInit::Instance.Get(), &first);
    // The second component carries another key, yet the agent is neither started again nor given
    // that key.
    EXPECT_EQ(agent.InitCount(), 1);
    EXPECT_EQ(agent.AppKey(), "4f2a9c1e");
    EXPECT_EQ(agent.AdUnits(),
              std::vector<engine::AdNetworkAgent::AdUnit>{engine::AdNetworkAgent::AdUnit::RewardedVideo});
    EXPECT_TRUE(agent.TracksNetworkState());

    Frames(1);  // started, so it hears the application's pauses
    engine->ApplicationPause(true);
    EXPECT_TRUE(agent.IsPaused());
    engine->ApplicationPause(false);
    EXPECT_FALSE(agent.IsPaused());
}

// The desktop build leaves the publisher's and the ad network's sections out on purpose: every start
// says so at info level, not as a warning; a section that is there but broken is still a warning.
TEST_F(AdManagerTest, AbsentAdSectionsAreInfoLinesAndBrokenOnesWarnings) {
    struct Case {
        const char* json;
        const char* line;  // what the log says
        engine::LogLevel level;
    };
    // A section that is absent from valid JSON counts as deliberate and gives an info line. An
    // empty section, one of the wrong type or text that does not parse gives a warning, even where
    // the wording of the line is the same.
    const Case cases[] = {
        {R"({"adParams": []})", "ads.json: publisher: missing", engine::LogLevel::Info},
        {R"({"adParams": []})", "ads.json: adNetwork.appKey: missing", engine::LogLevel::Info},
        {R"({"adNetwork": {}})", "ads.json: adNetwork.appKey: missing", engine::LogLevel::Warning},
        {R"({"adNetwork": 7})", "ads.json: adNetwork.appKey: missing", engine::LogLevel::Warning},
        {"not json", "ads.json: adNetwork.appKey: missing", engine::LogLevel::Warning},
        {R"({"publisher": {}})", "ads.json: publisher.appId: missing", engine::LogLevel::Warning},
    };
    for (const Case& c : cases) {
        // Two captures listen at once: the first proves that the line was written at all, the
        // second at which level.
        engine::LogCapture all(engine::LogLevel::Info);
        engine::LogCapture warnings(engine::LogLevel::Warning);
        game::CustomQMSDK::ReadSettings(c.json, "ads.json");
        // Both readers run on every input, so the log also holds lines about the other section;
        // the checks therefore look for one particular line and not for an empty log.
        game::IronSourceInit::ReadAppKey(c.json, "ads.json");
        EXPECT_TRUE(all.ContainsSubstring(c.line)) << c.json << " -> " << c.line;
        EXPECT_EQ(warnings.ContainsSubstring(c.line), c.level == engine::LogLevel::Warning)
            << c.json << " -> " << c.line;
    }
}

TEST_F(AdManagerTest, WithoutAKeyTheAdNetworkIsNotStarted) {
    engine::LogCapture warnings(engine::LogLevel::Warning);
    EXPECT_EQ(game::IronSourceInit::ReadAppKey(R"({"adParams": []})", "ads.json"), "");
    EXPECT_EQ(game::IronSourceInit::ReadAppKey(R"({"adNetwork": {"appKey": "4f2a9c1e"}})", "ads.json"),
              "4f2a9c1e");
    warnings.Clear();
    // Eight characters long, so the length fits and only the letters outside the hexadecimal range
    // cause the warning; the key is still returned as written.
    EXPECT_EQ(game::IronSourceInit::ReadAppKey(R"({"adNetwork": {"appKey": "not-hex!"}})", "ads.json"),
              "not-hex!");
    EXPECT_TRUE(warnings.ContainsSubstring("8 hexadecimal"));

    scene->CreateObject("IronSourceInit").AddComponent<game::IronSourceInit>("");
    // The component publishes itself whether or not it has a key; only the start of the agent
    // depends on one.
    EXPECT_FALSE(engine::AdNetworkAgent::Get().IsInitialised());
    EXPECT_TRUE(game::IronSourceInit::Instance) << "still the one published";
}

}  // namespace
