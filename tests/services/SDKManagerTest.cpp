// The advertising gateway: registration, start-up preparation, requests by kind, rewarded videos and
// their answers, cool-down, back key, banner refresh, scene lists and callback bodies from outside.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "services/AdTestSupport.h"
#include "services/SDKManager.h"

namespace {

using game::AdParamsConfig;
using game::SDKManager;
using game::ShowAdType;
using testing_support::GatewayTest;
using Calls = std::vector<std::string>;

// Shared base for the gateway tests. The counters tell which action of a rewarded request ran and
// how often, so a double answer shows up as 2.
class SDKManagerTest : public GatewayTest {
protected:
    // Counts of the two actions of a rewarded request.
    int granted = 0;
    int failed = 0;
    // Without withFailure an empty Action is passed, which stands for a caller that gave no
    // failure action.
    void AskForReward(SDKManager& gateway, bool withFailure = true) {
        gateway.AdHandle(
            ShowAdType::showRewardVideo, 2, [this] { ++granted; },
            withFailure ? SDKManager::Action([this] { ++failed; }) : SDKManager::Action());
    }
};

// The helper creates the object as "Gateway" in the active scene. The gateway renames it and moves
// it to the persistent scene, which is why loading "menu" does not take it away.
TEST_F(SDKManagerTest, TheFirstGatewayRegistersUnderItsNameAndOutlivesScenes) {
    SDKManager& first = AddGateway();
    EXPECT_EQ(first.gameObject().name, "SDKManager");
    EXPECT_EQ(SDKManager::Instance.Get(), &first);
    EXPECT_EQ(&first.gameObject().scene(), &engine::SceneManager::persistentScene());
    EXPECT_EQ(first.backEndNum, 0);
    EXPECT_FALSE(first.isFirst);

    engine::SceneManager::SetBuildList({"test", "menu"});
    engine::SceneManager::RegisterBuilder("menu", [](engine::SceneBuild&) {});
    ASSERT_TRUE(engine::SceneManager::LoadScene("menu"));
    Frames(2);
    EXPECT_EQ(SDKManager::Instance.Get(), &first);
}

TEST_F(SDKManagerTest, ALaterCopyDestroysItselfAndNeverAnswers) {
    OnPlatform();
    SDKManager& first = AddGateway();
    SDKManager& copy = AddGateway();
    // A Ref is held because the copy is destroyed during the test: it turns empty then, where a
    // plain reference would dangle. The copy is inactive at once but exists until the frame ends.
    engine::Ref<engine::SceneObject> copyObject(copy.gameObject());
    EXPECT_FALSE(copyObject->activeSelf());
    Frames(1);
    EXPECT_FALSE(copyObject) << "the copy is gone at the end of the frame";
    EXPECT_EQ(SDKManager::Instance.Get(), &first);
    // Only the first one prepared the platform side and answers callbacks.
    calls->clear();
    // With one request waiting and one callback sent, a count of exactly 1 shows that the first
    // gateway still gets messages after the copy has gone.
    AskForReward(first);
    Send("onAdComplete", Body("40"));
    EXPECT_EQ(granted, 1);
}

// The last two texts of an entry are turned into numbers on the way, which is why the recorder
// prints them without quotes: "2" and "5" arrive as 2,5. An empty open id is passed on as it is.
TEST_F(SDKManagerTest, StartPreparesEveryConfiguredKindInOrderOnce) {
    OnPlatform();
    AdParamsConfig config;
    config.adParams = {{game::InitAdType::initNativeBanner, "nb", "open", "1", "-1"},
                       {game::InitAdType::initRewardVideo, "rv", "", "2", "5"},
                       {game::InitAdType::initNativeInterstitialAd, "ni", "open", "3", "-1"}};
    SDKManager& gateway = AddGateway(config);
    EXPECT_TRUE(calls->empty()) << "nothing before Start";
    Frames(1);
    EXPECT_EQ(*calls, (Calls{R"(initNativeBanner("nb","open",1,-1))", R"(initRewardVideo("rv","",2,5))",
                             R"(initNativeInterstitialAd("ni","open",3,-1))"}));
    EXPECT_TRUE(gateway.isInit);
    // Start has already run Init and set isInit, so this second call must send nothing and the
    // count stays at three.
    gateway.Init();
    EXPECT_EQ(calls->size(), 3u);
}

TEST_F(SDKManagerTest, TheRootsGatewayPreparesWhatTheShippedSettingsList) {
    OnPlatform();
    auto shipped = AdParamsConfig::ReadFile(AdParamsConfig::kFile, "ads.json");
    ASSERT_TRUE(shipped.ok()) << shipped.error;
    ASSERT_FALSE(shipped.config.adParams.empty());
    // The expected calls are built from the same settings file, so editing the file does not break
    // the test. Numbers are compared as written: "2" matches the recorder's 2, but "02" would not.
    Calls expected;
    for (const game::Ad& ad : shipped.config.adParams) {
        expected.push_back(std::string(game::InitAdTypeName(ad.adType)) + "(\"" + ad.adId + "\",\"" +
                           ad.openId + "\"," + ad.param + "," + ad.limit + ")");
    }
    // AddTo is given no settings here; the gateway it returns must already carry those of the
    // shipped file.
    SDKManager& gateway = SDKManager::AddTo(scene->CreateObject("Root"));
    EXPECT_EQ(gateway.closeBannerScene, shipped.config.closeBannerScene);
    EXPECT_EQ(gateway.isRefreshNativeBanner, shipped.config.isRefreshNativeBanner);
    Frames(1);
    EXPECT_EQ(*calls, expected);
}

// "one" is no number, so the whole entry is dropped and not sent with a default. The warning names
// the entry by its index, counted from 0.
TEST_F(SDKManagerTest, AnEntryWhoseNumbersDoNotReadIsSkippedAndTheRestArePrepared) {
    OnPlatform();
    AdParamsConfig config;
    config.adParams = {{game::InitAdType::initNativeBanner, "nb", "", "one", "-1"},
                       {game::InitAdType::initRewardVideo, "rv", "", "2", "-1"}};
    engine::LogCapture log;
    AddGateway(config);
    Frames(1);
    EXPECT_EQ(*calls, (Calls{R"(initRewardVideo("rv","",2,-1))"}));
    EXPECT_TRUE(log.ContainsSubstring("adParams[0]"));
}

// No activity is set here, so nobody could ever answer. The success action runs inside AdHandle
// and is used up there; the three frames afterwards show that it does not run again.
TEST_F(SDKManagerTest, OffThePlatformARewardedRequestSucceedsAtOnce) {
    SDKManager& gateway = StartedGateway();
    AskForReward(gateway);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(gateway.HasPendingActions());
    Frames(3);
    EXPECT_EQ(granted, 1);
}

// The line is written even with no platform side and no actions given, with the kind's name and
// the position joined directly.
TEST_F(SDKManagerTest, EveryRequestWritesItsKindAndPosition) {
    SDKManager& gateway = StartedGateway();
    engine::LogCapture log;
    gateway.AdHandle(ShowAdType::showRewardVideo, 2);
    gateway.AdHandle(ShowAdType::showNativeInterstitialAd, 4);
    EXPECT_TRUE(log.Contains("广告类型showRewardVideo位置2"));
    EXPECT_TRUE(log.Contains("广告类型showNativeInterstitialAd位置4"));
}

// Nine requests lead to six calls: the full video, the multiple interstitial and the splash kind
// are not passed on. Closing uses the remembered id, so closeBanner with position 9 after
// showBanner with 5 sends closeBanner(5), and BannerId stays 5.
TEST_F(SDKManagerTest, EachKindIsPreparedAsItsRulesSay) {
    OnPlatform();
    SDKManager& gateway = StartedGateway();
    gateway.AdHandle(ShowAdType::showBanner, 5);
    gateway.AdHandle(ShowAdType::closeBanner, 9);  // closes the banner shown, whatever the position
    EXPECT_EQ(gateway.BannerId, 5);
    gateway.AdHandle(ShowAdType::showNativeBanner, 6);
    EXPECT_EQ(gateway.NativeBannerId, 6);
    EXPECT_FALSE(gateway.isClose);
    gateway.AdHandle(ShowAdType::closeNativeBanner, 8);
    EXPECT_TRUE(gateway.isClose);
    gateway.AdHandle(ShowAdType::showInterstitialAd, 3);
    gateway.AdHandle(ShowAdType::showNativeInterstitialAd, 4);
    gateway.AdHandle(ShowAdType::showFullVideo, 1);
    gateway.AdHandle(ShowAdType::showMultipleNativeInterstitialAd, 1);
    gateway.AdHandle(ShowAdType::showSplashAd, 1);
    EXPECT_EQ(*calls, (Calls{"showBanner(5)", "closeBanner(5)", "showNativeBanner(6)", "closeNativeBanner(6)",
                             "showInterstitialAd(3)", "showNativeInterstitialAd(4)"}));
}

// Two things must agree before the reward is given: the method onAdComplete and the type "40". A
// completion of type "60", or any of the other four reports with type "40", leaves both actions
// waiting.
TEST_F(SDKManagerTest, OnThePlatformOnlyARewardedCompletionGrants) {
    OnPlatform();
    SDKManager& gateway = StartedGateway();
    AskForReward(gateway);
    EXPECT_EQ(*calls, Calls{"showRewardVideo(2)"});
    EXPECT_EQ(granted, 0);
    for (const char* method : {"onAdReady", "onAdShow", "onAdClick", "onAdClose"}) Send(method, Body("40"));
    Send("onAdComplete", Body("60"));
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(gateway.HasPendingActions());

    Send("onAdComplete", Body("40"));
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(failed, 0);
    // A repeated report has nothing left to grant.
    Send("onAdComplete", Body("40"));
    EXPECT_EQ(granted, 1);
}

// A failure uses up both actions and not just the one it runs, so a completion that comes late for
// the same video finds nothing to grant.
TEST_F(SDKManagerTest, AFailedRewardedVideoShowsTheToastAndRunsTheFailureOnce) {
    OnPlatform();
    SDKManager& gateway = StartedGateway();
    AskForReward(gateway);
    Send("onAdFailed", Body("40", "2", "no fill"));
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(Count(R"(showToast("暂无广告资源"))"), 1);
    Send("onAdComplete", Body("40"));
    EXPECT_EQ(granted, 0) << "the failed request is answered";

    // Without a failure action the toast still tells the player.
    AskForReward(gateway, false);
    Send("onAdFailed", Body("40"));
    EXPECT_EQ(Count(R"(showToast("暂无广告资源"))"), 2);
    EXPECT_EQ(failed, 1);
}

// The gateway keeps one pair of actions, not one per request. The newest request overwrites the
// pair, and neither action of the replaced request is run.
TEST_F(SDKManagerTest, ALaterRequestReplacesThePendingActions) {
    OnPlatform();
    SDKManager& gateway = StartedGateway();
    int oldGranted = 0;
    gateway.AdHandle(ShowAdType::showRewardVideo, 2, [&] { ++oldGranted; });
    AskForReward(gateway);
    Send("onAdComplete", Body("40"));
    EXPECT_EQ(oldGranted, 0);
    EXPECT_EQ(granted, 1);

    // A request without actions clears them: the old video's completion grants nothing.
    AskForReward(gateway);
    // An interstitial asked for without actions overwrites the pair with empty ones, so even the
    // failure report that follows runs nothing.
    gateway.AdHandle(ShowAdType::showNativeInterstitialAd, 3);
    Send("onAdComplete", Body("40"));
    Send("onAdFailed", Body("40"));
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(failed, 0);
}

// The action calls AdHandle while it is itself being run. The gateway therefore has to empty its
// slot before running the action; clearing it afterwards would wipe out the request just made, and
// second would stay 0.
TEST_F(SDKManagerTest, ASuccessActionMayAskForTheNextVideo) {
    OnPlatform();
    SDKManager& gateway = StartedGateway();
    int second = 0;
    gateway.AdHandle(ShowAdType::showRewardVideo, 2, [&] {
        ++granted;
        gateway.AdHandle(ShowAdType::showRewardVideo, 2, [&] { ++second; });
    });
    Send("onAdComplete", Body("40"));
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(gateway.HasPendingActions()) << "the next request keeps its own action";
    Send("onAdComplete", Body("40"));
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(SDKManagerTest, TheMainBannerFailingBesideAStandbyBannerIsNoRewardFailure) {
    struct Case {
        bool standby;
        const char* param;
        bool bannersAllowed;
        const char* type;
        bool toast;
    };
    // A failure of type "40" is kept quiet only when three things hold together: a standby banner
    // is on, banners are not allowed, and param is the master banner's id. The id is compared as
    // text, so "01" does not match 1. Each further row breaks one condition, and type "60" is
    // quiet in any case.
    const Case cases[] = {
        {true, "1", false, "40", false}, {true, "1", true, "40", true},    {true, "2", false, "40", true},
        {false, "1", false, "40", true}, {false, "1", false, "60", false}, {true, "01", false, "40", true},
    };
    OnPlatform();
    SDKManager& gateway = StartedGateway();
    // Has to agree with the "1" used in the cases below.
    gateway.masterBannerId = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.standby << " " << c.param << " " << c.bannersAllowed << " " << c.type);
        gateway.isStandbyBanner = c.standby;
        // Must come before AskForReward: allowing banners is itself a request without actions and
        // would clear the pair that is meant to wait. The calls it makes are dropped by the clear
        // below.
        gateway.ShowBannerAble(c.bannersAllowed);
        failed = 0;
        // Asking anew in each round replaces whatever a quiet failure may have left waiting from
        // the round before.
        AskForReward(gateway);
        calls->clear();
        Send("onAdFailed", Body(c.type, c.param));
        EXPECT_EQ(Count(R"(showToast("暂无广告资源"))"), c.toast ? 1 : 0);
        EXPECT_EQ(failed, c.toast ? 1 : 0);
    }
}

// isCd() reads the cool-down and isCd(true) starts it. The gateway does not hold back the
// interstitial by itself; the caller has to check first and start the cool-down after asking.
TEST_F(SDKManagerTest, UpgradeClicksWithinTheCoolDownAskForOneInterstitial) {
    OnPlatform();
    SDKManager& gateway = StartedGateway();
    // What an upgrade item does on every tap.
    auto upgradeClick = [&] {
        if (!gateway.isCd()) {
            gateway.AdHandle(ShowAdType::showNativeInterstitialAd, 3);
            gateway.isCd(true);
        }
    };
    upgradeClick();
    // 14.5 s is just short of the end, so the second tap must ask for nothing.
    Frames(145, 0.1);  // 14.5 s
    upgradeClick();
    EXPECT_EQ(Count("showNativeInterstitialAd(3)"), 1);
    EXPECT_TRUE(gateway.isCd());

    // Seven more steps pass 15 s and the cool-down is over. Of the two taps that follow, the first
    // asks and starts it again and the second is held back, so the total is 2 and not 3.
    Frames(7, 0.1);  // 15.2 s
    EXPECT_FALSE(gateway.isCd());
    upgradeClick();
    upgradeClick();
    EXPECT_EQ(Count("showNativeInterstitialAd(3)"), 2);
}

// Only scaled time counts: 20 s at scale 0 add nothing, 6.7 s at scale 0.5 add 3.3 s, and the last
// 13.3 s at full scale bring the sum to about 16.7 s, past the end.
TEST_F(SDKManagerTest, TheCoolDownRunsOnGameTime) {
    SDKManager& gateway = StartedGateway();
    gateway.isCd(true);
    engine::Time::SetTimeScale(0.0f);
    Frames(80, 0.25);  // 20 s of real time
    EXPECT_TRUE(gateway.isCd()) << "a paused game keeps the cool-down";
    engine::Time::SetTimeScale(0.5f);
    Frames(20, 1.0 / 3.0);  // 6.7 s of real time, 3.3 s of game time
    EXPECT_TRUE(gateway.isCd());
    engine::Time::SetTimeScale(1.0f);
    Frames(40, 1.0 / 3.0);
    EXPECT_FALSE(gateway.isCd());
}

TEST_F(SDKManagerTest, TheBackKeyReachesThePlatformOnlyWhenForwarded) {
    for (bool forward : {false, true}) {
        SCOPED_TRACE(forward);
        OnPlatform();
        // The gateway outlives the first round, so the second round uses the same one; a new one
        // would be a copy that destroys itself. The new recorder writes to the same log.
        SDKManager& gateway = SDKManager::Instance ? *SDKManager::Instance : StartedGateway();
        gateway.isOnBackPressed = forward;
        calls->clear();
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_ESCAPE;
        engine::Input::Get().HandleEvent(key);
        Frames(1);
        // The key is released with a frame of its own, so that the next round begins with the key
        // up. The count of 1 also shows that the release sends no second call.
        key.type = SDL_KEYUP;
        engine::Input::Get().HandleEvent(key);
        Frames(1);
        EXPECT_EQ(Count("onQuitGame()"), forward ? 1 : 0);
    }
}

// The overload with an argument does more than set the flag: it also asks for the native banner to
// be shown at position 1, or closes the one remembered. Code that only wants to change the flag
// would trigger platform calls.
TEST_F(SDKManagerTest, AllowingNativeBannersOpensThemAtPositionOneAndForbiddingClosesThem) {
    OnPlatform();
    SDKManager& gateway = StartedGateway();
    gateway.ShowBannerAble(true);
    EXPECT_TRUE(gateway.ShowBannerAble());
    EXPECT_EQ(gateway.NativeBannerId, 1);
    EXPECT_FALSE(gateway.isClose);
    gateway.ShowBannerAble(false);
    EXPECT_FALSE(gateway.ShowBannerAble());
    EXPECT_TRUE(gateway.isClose);
    EXPECT_EQ(*calls, (Calls{"showNativeBanner(1)", "closeNativeBanner(1)"}));
}

TEST_F(SDKManagerTest, ANativeBannerShownWhereNotAllowedIsClosedAtOnce) {
    struct Case {
        bool allowed;
        const char* type;
        bool closed;
    };
    // Only a report of type "60" while banners are not allowed leads to closing. A shown ad of
    // another type is left alone even then.
    const Case cases[] = {
        {false, "60", true}, {true, "60", false}, {false, "40", false}, {false, "10", false}};
    OnPlatform();
    SDKManager& gateway = StartedGateway();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.allowed << " " << c.type);
        // Forbidding banners sets isClose, and the show request on the next line clears it again
        // although banners are not allowed. So isClose is false when the report arrives, and
        // finding it true can only come from the answer to that report.
        gateway.ShowBannerAble(c.allowed);
        gateway.AdHandle(ShowAdType::showNativeBanner, 7);
        calls->clear();
        Send("onAdShow", Body(c.type, "7"));
        EXPECT_EQ(*calls, c.closed ? Calls{"closeNativeBanner(7)"} : Calls{});
        EXPECT_EQ(gateway.isClose, c.closed);
    }
}

class SDKManagerRefreshTest : public SDKManagerTest {
protected:
    // The two refresh ids differ, 9 for the banner and 7 for the native one, so the recorded calls
    // tell which was refreshed. The recorder is set first, and the calls from starting are
    // forgotten before the gateway is returned.
    SDKManager& RefreshingGateway(bool banner, float bannerPeriod, bool native, float nativePeriod) {
        AdParamsConfig config;
        config.isRefreshBanner = banner;
        config.refreshBannerTime = bannerPeriod;
        config.refreshBannerId = 9;
        config.isRefreshNativeBanner = native;
        config.refreshNativeBannerTime = nativePeriod;
        config.refreshNativeBannerId = 7;
        OnPlatform();
        return StartedGateway(config);
    }
};

TEST_F(SDKManagerRefreshTest, AnOpenAllowedNativeBannerIsShownAgainEachPeriod) {
    SDKManager& gateway = RefreshingGateway(false, 30.0f, true, 30.0f);
    gateway.ShowBannerAble(true);
    calls->clear();
    // 116 frames of 0.25 s make 29 s with no call, and four more reach the 30 s period. The
    // refresh then uses the configured id 7, which replaces the 1 remembered from opening.
    Frames(116, 0.25);  // 29 s
    EXPECT_TRUE(calls->empty());
    Frames(4, 0.25);
    EXPECT_EQ(*calls, Calls{"showNativeBanner(7)"});
    EXPECT_EQ(gateway.NativeBannerId, 7);

    // Closed, or not allowed: the timer runs on but shows nothing.
    gateway.AdHandle(ShowAdType::closeNativeBanner, 0);
    calls->clear();
    // 124 frames make 31 s, more than a whole period, so a refresh would have come due in this
    // stretch if being closed did not prevent it.
    Frames(124, 0.25);
    EXPECT_TRUE(calls->empty());
    gateway.ShowBannerAble(true);
    gateway.ShowBannerAble(false);
    // Forbidding banners also marks the banner closed. The mark is taken off by hand, so that the
    // missing permission alone has to stop the refresh.
    gateway.isClose = false;
    calls->clear();
    Frames(124, 0.25);
    EXPECT_TRUE(calls->empty());
}

// When the banner's 10 s are up, both are shown and the shared counter starts over. The native
// banner thus follows the 10 s period, and its own 30 s are not reached.
TEST_F(SDKManagerRefreshTest, BothRefreshesShareOneCounter) {
    SDKManager& gateway = RefreshingGateway(true, 10.0f, true, 30.0f);
    gateway.ShowBannerAble(true);
    calls->clear();
    Frames(42, 0.25);  // 10.5 s: the banner is due and takes the native banner along
    EXPECT_EQ(*calls, (Calls{"showBanner(9)", "showNativeBanner(7)"}));
    EXPECT_EQ(gateway.BannerId, 9);
    EXPECT_LT(gateway.curRefreshTime, 1.0f);
    // Another 10 s give each a second show, 20.5 s after the start and still well before 30 s.
    Frames(40, 0.25);
    EXPECT_EQ(Count("showBanner(9)"), 2);
    EXPECT_EQ(Count("showNativeBanner(7)"), 2);
}

TEST_F(SDKManagerRefreshTest, APausedGameRefreshesNothing) {
    SDKManager& gateway = RefreshingGateway(true, 10.0f, false, 30.0f);
    // Starting the gateway has already run a frame, so the counter is compared with its value here
    // and not with zero. The 25 s that follow would be enough for two refreshes if real time
    // counted.
    const float before = gateway.curRefreshTime;
    engine::Time::SetTimeScale(0.0f);
    Frames(100, 0.25);
    EXPECT_TRUE(calls->empty());
    EXPECT_EQ(gateway.curRefreshTime, before);
}

class SDKManagerSceneTest : public SDKManagerTest {
protected:
    // The names are picked so that some are contained in others: "menu" in
    // "menuToGameLoadingScene" and "lvl_1_1" in "lvl_1_10". The scenes are empty, since only their
    // names matter to the gateway.
    void SetUp() override {
        SDKManagerTest::SetUp();
        std::vector<std::string> names{"test",    "menu",     "menuToGameLoadingScene",
                                       "lvl_1_1", "lvl_1_10", "lvl_2_1"};
        engine::SceneManager::SetBuildList(names);
        for (const auto& n : names) engine::SceneManager::RegisterBuilder(n, [](engine::SceneBuild&) {});
    }
    // The frame lets the requested load take place. A failed ASSERT here leaves only this helper,
    // not the test that called it.
    void Enter(const std::string& name) {
        ASSERT_TRUE(engine::SceneManager::LoadScene(name));
        Frames(1);
    }
};

TEST_F(SDKManagerSceneTest, EnteringAListedSceneClosesOrOpensTheNativeBanner) {
    struct Case {
        std::vector<std::string> close, open;
        const char* scene;
        Calls expected;
        bool allowed;
    };
    // The gateway looks for the scene's name as a piece of the comma-joined list and not as a
    // whole entry. The search goes one way: a longer scene name is not matched by a shorter entry.
    const Case cases[] = {
        // A name that is only a part of a listed one matches: "lvl_1_1" is found in "lvl_1_10".
        {{"lvl_1_10"}, {}, "lvl_1_1", {"closeNativeBanner(5)"}, false},
        {{"lvl_2_1"}, {}, "lvl_1_1", {}, true},
        {{}, {"menu"}, "menu", {"showNativeBanner(1)"}, true},
        {{}, {"menuToGameLoadingScene"}, "menu", {"showNativeBanner(1)"}, true},
        // Closed first, then opened.
        {{"lvl_1_1"}, {"lvl_1_1"}, "lvl_1_1", {"closeNativeBanner(5)", "showNativeBanner(1)"}, true},
        // The joined list "lvl_1,1_10" holds no "lvl_1_1"; "lvl_1_1,0" holds no "lvl_1_10".
        {{"lvl_1", "1_10"}, {}, "lvl_1_1", {}, true},
        {{"lvl_1_1", "0"}, {}, "lvl_1_10", {}, true},
    };
    OnPlatform();
    SDKManager& gateway = StartedGateway();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        gateway.closeBannerScene = c.close;
        gateway.openBannerScene = c.open;
        // Each round first opens the banner and then moves it to position 5, so a close is seen as
        // 5 and an opening by the scene list as 1. The calls made here are cleared before the
        // scene is entered.
        gateway.ShowBannerAble(true);
        gateway.AdHandle(ShowAdType::showNativeBanner, 5);
        calls->clear();
        Enter(c.scene);
        EXPECT_EQ(*calls, c.expected);
        EXPECT_EQ(gateway.ShowBannerAble(), c.allowed);
    }
}

// Every text contains the empty text, so a plain search would find an unnamed scene in both lists.
// Such a scene has to be left out before searching, or it would close and then open the banner.
TEST_F(SDKManagerSceneTest, AnUnnamedSceneMatchesNoList) {
    OnPlatform();
    SDKManager& gateway = StartedGateway();
    gateway.openBannerScene = {"menu"};
    gateway.closeBannerScene = {"lvl_1_1"};
    engine::SceneManager::SetBuildList({"test", ""});
    engine::SceneManager::RegisterBuilder("", [](engine::SceneBuild&) {});
    // No frame is run after this load, so the check below sees just what the load itself caused.
    engine->LoadNow("");
    EXPECT_TRUE(calls->empty());
}

TEST_F(SDKManagerTest, MalformedCallbackBodiesAreLoggedAndIgnored) {
    const std::string deep = "{\"x\":" + std::string(20000, '[') + std::string(20000, ']') + "}";
    const std::string huge = "{\"type\":\"40\",\"msg\":\"" + std::string(1 << 20, 'a') + "\"}";
    // Some of these hold a correct type beside a fault, such as a numeric param, a null msg or a
    // second object after the first. They must be refused as a whole: acting on the readable part
    // would grant the reward. The last two go beyond the parser's depth and size limits.
    const std::vector<std::string> bodies = {
        "",
        "not json",
        "40",
        "\"40\"",
        "null",
        "[\"40\"]",
        R"([{"type":"40"}])",
        R"({"type":40})",
        R"({"type":"40","param":2})",
        R"({"type":"40","msg":null})",
        R"({"type":["40"]})",
        R"({"type":{"code":"40"}})",
        R"({"type":"40"} {"type":"40"})",
        R"({"type":"40")",
        "{\"type\":\"4\xff\"}",
        deep,
        huge,
    };
    OnPlatform();
    SDKManager& gateway = StartedGateway();
    AskForReward(gateway);
    calls->clear();
    // Only warnings and above are captured, so the ordinary line written for each request or
    // callback cannot disturb the count below.
    engine::LogCapture log(engine::LogLevel::Warning);
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body.substr(0, 40));
        log.Clear();
        Send("onAdComplete", body);
        Send("onAdFailed", body);
        Send("onAdShow", body);
        EXPECT_EQ(granted, 0);
        EXPECT_EQ(failed, 0);
        EXPECT_TRUE(calls->empty());
        // One warning for each of the three sends. The log is cleared for every body, so a body
        // that passes silently cannot hide behind the warnings of an earlier one.
        EXPECT_EQ(log.Lines().size(), 3u);
        EXPECT_TRUE(log.ContainsSubstring("onAdComplete ignored"));
    }
    // The request is still waiting for a real answer.
    Send("onAdComplete", Body("40"));
    EXPECT_EQ(granted, 1);
}

// A completion needs no more than its type, and unknown fields are skipped however they are
// nested. A failure without param cannot match the master banner's id, so it counts as a failure
// of the reward.
TEST_F(SDKManagerTest, CallbackBodiesMayLackFieldsOrCarryMore) {
    OnPlatform();
    SDKManager& gateway = StartedGateway();
    AskForReward(gateway);
    Send("onAdComplete", R"({"type":"40","extra":{"nested":[1,2,{"deeper":true}]},"n":3})");
    EXPECT_EQ(granted, 1);
    AskForReward(gateway);
    Send("onAdFailed", R"({"type":"40"})");
    EXPECT_EQ(failed, 1);
}

// Method names are compared exactly: a capital letter or a trailing blank makes a different name.
// Each unknown name costs one warning, and the waiting actions are not run.
TEST_F(SDKManagerTest, UnknownCallbacksAreIgnored) {
    OnPlatform();
    SDKManager& gateway = StartedGateway();
    AskForReward(gateway);
    engine::LogCapture log(engine::LogLevel::Warning);
    Send("OnAdComplete", Body("40"));
    Send("onAdComplete ", Body("40"));
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(log.Lines().size(), 2u);
}

// Both go out at once, without waiting for a frame, and need no earlier request. QuitByType sends
// the same onQuitGame() as a forwarded back key.
TEST_F(SDKManagerTest, ToastAndQuitGoToThePlatform) {
    OnPlatform();
    SDKManager& gateway = StartedGateway();
    gateway.ShowToast("hello");
    gateway.QuitByType();
    EXPECT_EQ(*calls, (Calls{R"(showToast("hello"))", "onQuitGame()"}));
}

}  // namespace
