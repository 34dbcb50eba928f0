// The desktop's stand-in for the phone's advertising component: the modes, the placeholder that covers
// and pauses the game, banners and toasts, the callbacks it sends back by name, and screenshots of the
// overlay over a game screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/DesktopAdComponent.h"
#include "engine/platform/DesktopAdOverlay.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/support/UiTest.h"

namespace {

using engine::DesktopAdComponent;
using engine::PlatformBridge;
using CoverKind = DesktopAdComponent::CoverKind;
using Mode = DesktopAdComponent::Mode;

// Drives the desktop ad component through PlatformBridge by method name and checks what comes back
// on three sides: the callbacks a probe on the gateway object hears, the state of the overlay, and
// the engine's time scale. A test installs a mode, makes its calls, lets frames pass and then
// compares. Callbacks are checked only after at least one frame has run since the call. The second
// fixture adds an offscreen renderer on top of the first, so its tests can read pixels and write
// PNG files.
constexpr int kFps = 60;

// Stands where the game's gateway stands: it hears the callbacks and the pauses.
class GatewayProbe : public engine::Behaviour {
public:
    std::vector<std::string> messages;  // "onAdShow 40 2"
    // Raw bodies in step with messages: OnMessage pushes to both, so bodies[1] belongs to
    // messages[1]. They let a test compare what the short form drops, such as "msg".
    std::vector<std::string> bodies;
    // One entry for each call, so a pause sent twice shows up as an extra element when the whole
    // vector is compared.
    std::vector<bool> pauses;

    // The parsing is strict on purpose: at() throws when a field is missing and get<std::string>()
    // when it is a number. A body with "type":"40" and "param":"2" sent to onAdShow is kept as
    // "onAdShow 40 2".
    void OnMessage(const std::string& method, const std::string& body) override {
        nlohmann::json j = nlohmann::json::parse(body);
        messages.push_back(method + " " + j.at("type").get<std::string>() + " " +
                           j.at("param").get<std::string>());
        bodies.push_back(body);
    }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    int Count(const std::string& message) const {
        return static_cast<int>(std::count(messages.begin(), messages.end(), message));
    }
};

class DesktopAdComponentTest : public testing_support::UiTest {
protected:
    // The probe has to sit on an object with the name the component sends to, and it must be there
    // before a mode is installed.
    void SetUp() override {
        UiTest::SetUp();
        engine::SceneObject& object = scene->CreateObject(DesktopAdComponent::kGatewayObject);
        // One test loads another scene in the middle of an ad. The probe must outlive the first
        // scene to hear onAdComplete afterwards.
        engine::DontDestroyOnLoad(object);
        probe = &object.AddComponent<GatewayProbe>();
        Frames(1);  // the probe has started, so it hears pauses
    }

    // Installing again replaces the component the bridge held before, which some tests use. Do not
    // call this with "instant": that mode leaves the bridge without an activity, and the cast
    // result is dereferenced here.
    DesktopAdComponent& Install(const std::string& mode) {
        EXPECT_TRUE(engine::InstallDesktopAds(mode));
        auto* component = dynamic_cast<DesktopAdComponent*>(PlatformBridge::Get().Activity());
        EXPECT_NE(component, nullptr);
        return *component;
    }
    void Call(const std::string& method, std::vector<engine::BridgeValue> args) {
        PlatformBridge::Get().CallActivity(method, args);
    }
    // Rounds to whole frames, since a product such as 4.9 * 60 may fall just under 294 and
    // truncation would then lose a frame.
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * kFps)), 1.0 / kFps); }
    // Pressed and let go over the button; what the component answers arrives with the frame after.
    void Click(engine::Button& button) {
        // The click goes in as mouse input at the button's centre instead of through onClick, so
        // whatever lies on top at that point receives it.
        engine::Vec2 at = ScreenCentre(*engine::RectTransform::Of(button.gameObject()));
        Feed({MouseButton(true, at.x, at.y)});
        Feed({MouseButton(false, at.x, at.y)});
        Frames(1);
    }

    GatewayProbe* probe = nullptr;  // not owning
};

TEST_F(DesktopAdComponentTest, TheModesOfTheCommandLine) {
    struct Case {
        const char* name;
        Mode mode;
    };
    // "instant" is left out of this table because it installs no component whose mode could be
    // asked.
    for (const Case& c :
         {Case{"simulated", Mode::Simulated}, Case{"fail", Mode::Fail}, Case{"off", Mode::Off}}) {
        EXPECT_EQ(Install(c.name).mode(), c.mode) << c.name;
    }
    EXPECT_TRUE(engine::InstallDesktopAds("instant"));
    EXPECT_EQ(PlatformBridge::Get().Activity(), nullptr) << "instant: the gateway succeeds on its own";

    // Gives the loop below a known mode to find unchanged after each refused name.
    Install("fail");
    // Names match exactly: an empty one, a capital letter, an unknown word and a trailing blank
    // are all refused. If "instant " were trimmed, the activity would be gone and the null check
    // below would stop the test.
    for (const char* bad : {"", "Simulated", "on", "instant "}) {
        // A fresh capture for each name, so the error logged for one cannot satisfy the check for
        // the next.
        engine::LogCapture log(engine::LogLevel::Error);
        EXPECT_FALSE(engine::InstallDesktopAds(bad)) << bad;
        EXPECT_TRUE(log.ContainsSubstring("expected simulated, instant, fail or off")) << bad;
        auto* kept = dynamic_cast<DesktopAdComponent*>(PlatformBridge::Get().Activity());
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->mode(), Mode::Fail) << "an unknown mode changes nothing";
    }
    EXPECT_EQ(DesktopAdComponent::ModeNames(),
              (std::vector<std::string>{"simulated", "instant", "fail", "off"}));
}

TEST_F(DesktopAdComponentTest, ARewardedVideoCountsFiveSecondsDownAndCompletes) {
    DesktopAdComponent& ads = Install("simulated");
    Call("showRewardVideo", {2});
    EXPECT_FALSE(ads.Cover()) << "the placeholder comes up with the next frame";
    Frames(1);
    ASSERT_EQ(ads.Cover(), CoverKind::RewardedVideo);
    EXPECT_EQ(probe->messages, std::vector<std::string>{"onAdShow 40 2"});
    ASSERT_NE(ads.Overlay(), nullptr);
    EXPECT_TRUE(ads.Overlay()->CoverShown());
    EXPECT_EQ(ads.Overlay()->CountdownText(), "5");

    // Leaves 0.1 s of the five. The text rounds the rest up to "1", while the ring shows the true
    // share, 0.1 / 5 = 0.02.
    Seconds(4.9);
    EXPECT_EQ(probe->Count("onAdComplete 40 2"), 0);
    EXPECT_EQ(ads.Overlay()->CountdownText(), "1");
    EXPECT_NEAR(ads.Overlay()->RingFraction(), 0.02f, 0.01f);
    // Six more frames end the countdown. The comparison of the whole list also fixes the order:
    // complete comes before close.
    Seconds(0.1);
    EXPECT_EQ(probe->messages,
              (std::vector<std::string>{"onAdShow 40 2", "onAdComplete 40 2", "onAdClose 40 2"}));
    EXPECT_FALSE(ads.Cover());
    EXPECT_FALSE(ads.Overlay()->CoverShown());
    // The body as the phone's component writes it.
    EXPECT_EQ(probe->bodies[1], R"({"type":"40","param":"2","msg":"completed"})");
}

TEST_F(DesktopAdComponentTest, ClosingARewardedVideoEarlyFailsItAndNothingBeneathIsClicked) {
    // The game's own button under the whole screen.
    engine::RectTransform& under = Rect("GameButton", {}, {}, nullptr, {0, 0}, {1, 1});
    With<engine::Image>(under);
    int gameClicks = 0;
    engine::Button& gameButton = With<engine::Button>(under);
    // Counts clicks that get through to the game. It must stay at 0 while the placeholder lies
    // over the button.
    gameButton.onClick.AddListener([&] { ++gameClicks; });

    DesktopAdComponent& ads = Install("simulated");
    Call("showRewardVideo", {2});
    Seconds(2.0);
    Click(*ads.Overlay()->CloseButton());
    EXPECT_EQ(probe->Count("onAdFailed 40 2"), 1);
    EXPECT_EQ(probe->Count("onAdClose 40 2"), 1);
    EXPECT_FALSE(ads.Cover());
    // Runs well past the original five seconds, to show that closing stopped the countdown and did
    // not merely hide it.
    Seconds(5.0);
    EXPECT_EQ(probe->Count("onAdComplete 40 2"), 0);
    EXPECT_EQ(gameClicks, 0);
    // Once the placeholder is gone the game's button works again.
    Click(gameButton);
    EXPECT_EQ(gameClicks, 1);
}

TEST_F(DesktopAdComponentTest, ClickingTheVideoIsAClickNotAClose) {
    DesktopAdComponent& ads = Install("simulated");
    Call("showRewardVideo", {2});
    Seconds(1.0);
    Click(*ads.Overlay()->CoverButton());
    EXPECT_EQ(probe->Count("onAdClick 40 2"), 1);
    EXPECT_EQ(ads.Cover(), CoverKind::RewardedVideo);
    // 1.0 s before the click and 4.0 s after it make up the five seconds, so the click neither
    // restarts nor lengthens the countdown.
    Seconds(4.0);
    EXPECT_EQ(probe->Count("onAdComplete 40 2"), 1);
}

TEST_F(DesktopAdComponentTest, AnInterstitialClosesAfterTwoSecondsOrOnAClick) {
    DesktopAdComponent& ads = Install("simulated");
    Call("showNativeInterstitialAd", {3});
    Frames(1);
    EXPECT_EQ(ads.Cover(), CoverKind::Interstitial);
    EXPECT_EQ(probe->messages, std::vector<std::string>{"onAdShow 50 3"});
    // Brackets the two seconds from below: the cover is still up with about 0.1 s to go, and the
    // next six frames take it down.
    Seconds(1.9);
    EXPECT_TRUE(ads.Cover());
    Seconds(0.1);
    EXPECT_FALSE(ads.Cover());
    EXPECT_EQ(probe->messages.back(), "onAdClose 50 3");

    // The plain interstitial reports type 20 where the native one reports 50. It is accepted
    // because the first one has already closed.
    Call("showInterstitialAd", {4});
    Seconds(0.5);
    Click(*ads.Overlay()->CoverButton());
    EXPECT_FALSE(ads.Cover());
    EXPECT_EQ(probe->Count("onAdClick 20 4"), 1);
    // The click has been counted and close is the last message, so the click is reported before
    // the close it causes.
    EXPECT_EQ(probe->messages.back(), "onAdClose 20 4");
}

// Sets the time scale in its next Update, as game code does (a slow-motion moment ending).
class SetsTheClock : public engine::Behaviour {
public:
    // Negative means there is nothing to set. Zero has to stay a usable value, because it is a
    // valid time scale.
    float next = -1.0f;
    // Works once per request: next goes back to -1 after use, so later frames leave the scale
    // alone.
    void Update() override {
        if (next >= 0.0f) engine::Time::SetTimeScale(next);
        next = -1.0f;
    }
};

TEST_F(DesktopAdComponentTest, TheGameIsPausedWhileCoveredAndGetsItsTimeScaleBack) {
    SetsTheClock& game = scene->CreateObject("Game").AddComponent<SetsTheClock>();
    DesktopAdComponent& ads = Install("simulated");
    // A value other than 1, set before the ad, so that the three scales in this test (0.7, 0 and
    // 0.4) can be told apart.
    engine::Time::SetTimeScale(0.7f);
    Call("showRewardVideo", {2});
    Frames(1);
    EXPECT_EQ(probe->pauses, std::vector<bool>{true});
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Read after the frame that brought the placeholder up, as game time may still move until the
    // pause takes hold.
    const float gameTime = engine::Time::time();

    // The game asks for another scale meanwhile.
    game.next = 0.4f;
    Frames(1);
    // The 0.4 set in the game's Update is already back at 0 when the frame ends. It is not lost,
    // though: the component hands it out when the cover goes.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Seconds(1.0);
    EXPECT_EQ(engine::Time::time(), gameTime) << "no game time passes under the placeholder";
    EXPECT_EQ(ads.Cover(), CoverKind::RewardedVideo) << "the countdown runs on real time";

    Seconds(4.0);
    EXPECT_FALSE(ads.Cover());
    // The scale given back is the last one the game asked for, 0.4, and not the 0.7 that was in
    // force when the ad opened.
    EXPECT_EQ(engine::Time::timeScale(), 0.4f);
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    // Game time moves only with a frame run at the restored scale, so one more is needed before
    // comparing.
    Frames(1);
    EXPECT_GT(engine::Time::time(), gameTime);
}

// Sets the time scale when it wakes, as a level scene does when it starts.
class StartsTheClock : public engine::Behaviour {
public:
    // Changes the scale from Awake, during loading, which is another way in than the Update used
    // by SetsTheClock.
    void Awake() override { engine::Time::SetTimeScale(1.0f); }
};

TEST_F(DesktopAdComponentTest, ASceneLoadedUnderThePlaceholderStaysPausedAndTheCountdownGoesOn) {
    // The scene has to be in the build list and have a builder before LoadScene is called,
    // otherwise the request below could not be met.
    engine::SceneManager::SetBuildList({"test", "lvl_1_1"});
    engine::SceneManager::RegisterBuilder("lvl_1_1", [](engine::SceneBuild& build) {
        build.Step(
            [](engine::Scene& s) { s.CreateObject("LevelController").AddComponent<StartsTheClock>(); });
    });
    DesktopAdComponent& ads = Install("simulated");
    Call("showRewardVideo", {2});
    Seconds(1.0);
    const float gameTime = engine::Time::time();
    ASSERT_TRUE(engine::SceneManager::LoadScene("lvl_1_1"));
    // The load is requested above and takes effect in the frames that follow; the new scene's
    // Awake has run by the time the scale is checked.
    Frames(2);
    EXPECT_EQ(engine::SceneManager::activeScene().name(), "lvl_1_1");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(engine::Time::time(), gameTime);
    ASSERT_NE(ads.Overlay(), nullptr) << "the overlay lives in the persistent scene";
    EXPECT_TRUE(ads.Overlay()->CoverShown());
    // Together with the second before the load this reaches five, so the countdown was neither
    // stopped nor restarted by the change of scene.
    Seconds(4.0);
    EXPECT_EQ(probe->Count("onAdComplete 40 2"), 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(DesktopAdComponentTest, FailModeFailsEveryRewardedVideoAtOnceAndShowsTheRest) {
    DesktopAdComponent& ads = Install("fail");
    Call("showRewardVideo", {2});
    Frames(1);
    EXPECT_EQ(probe->messages, std::vector<std::string>{"onAdFailed 40 2"});
    EXPECT_FALSE(ads.Cover());
    // The video fails without ever covering the screen, so the game must not see even a short
    // pause.
    EXPECT_TRUE(probe->pauses.empty());
    // Only rewarded videos fail in this mode. Interstitials and toasts still appear as in
    // "simulated".
    Call("showNativeInterstitialAd", {4});
    Frames(1);
    EXPECT_EQ(ads.Cover(), CoverKind::Interstitial);
    Call("showToast", {std::string("暂无广告资源")});
    EXPECT_TRUE(ads.ToastShown());
}

TEST_F(DesktopAdComponentTest, OffShowsNothingAndFailsEveryRequestAtOnce) {
    DesktopAdComponent& ads = Install("off");
    // An unusual scale, so that a component which wrote 0 or 1 to the clock would be noticed at
    // the end.
    engine::Time::SetTimeScale(0.9f);
    // Preparing gets no answer at all in this mode: the list below holds the three failed show
    // requests and nothing for this call or the toast.
    Call("initRewardVideo", {std::string("id"), std::string("open"), 2, -1});
    Call("showRewardVideo", {2});
    Call("showNativeInterstitialAd", {3});
    Call("showNativeBanner", {1});
    Call("showToast", {std::string("暂无广告资源")});
    Frames(1);
    EXPECT_EQ(probe->messages,
              (std::vector<std::string>{"onAdFailed 40 2", "onAdFailed 50 3", "onAdFailed 60 1"}));
    EXPECT_EQ(ads.Overlay(), nullptr);
    EXPECT_FALSE(ads.ToastShown());
    EXPECT_FALSE(ads.BannerShown(true));
    EXPECT_TRUE(probe->pauses.empty());
    EXPECT_EQ(engine::Time::timeScale(), 0.9f);
    // Looks for the overlay by name as well, since a null Overlay() alone would not rule out an
    // object left in the persistent scene.
    EXPECT_EQ(engine->PersistentScene().Find(engine::DesktopAdOverlay::kObjectName), nullptr);
}

TEST_F(DesktopAdComponentTest, BannersShowAsStripsUntilClosed) {
    DesktopAdComponent& ads = Install("simulated");
    Call("showNativeBanner", {1});
    Call("showBanner", {5});
    Frames(1);
    EXPECT_EQ(probe->messages, (std::vector<std::string>{"onAdShow 60 1", "onAdShow 10 5"}));
    // The flag picks the banner: true is the native one (type 60), false the plain one (type 10).
    // Both can be up at once.
    EXPECT_TRUE(ads.Overlay()->BannerShown(true));
    EXPECT_TRUE(ads.Overlay()->BannerShown(false));
    EXPECT_TRUE(probe->pauses.empty()) << "a banner does not cover the game";

    Click(*ads.Overlay()->BannerButton(true));
    EXPECT_EQ(probe->Count("onAdClick 60 1"), 1);
    // Closed twice before a frame runs. Only the call that finds the banner open may send
    // onAdClose.
    Call("closeNativeBanner", {1});
    Call("closeNativeBanner", {1});
    Frames(1);
    EXPECT_EQ(probe->Count("onAdClose 60 1"), 1) << "closing a closed banner says nothing";
    EXPECT_FALSE(ads.Overlay()->BannerShown(true));
    // Closing the native banner leaves the plain one showing, so the two are tracked apart.
    EXPECT_TRUE(ads.BannerShown(false));
}

TEST_F(DesktopAdComponentTest, AToastShowsItsTextForAboutTwoSeconds) {
    DesktopAdComponent& ads = Install("simulated");
    Call("showToast", {std::string("暂无广告资源")});
    Frames(1);
    ASSERT_NE(ads.Overlay(), nullptr);
    EXPECT_TRUE(ads.Overlay()->ToastShown());
    EXPECT_EQ(ads.Overlay()->ToastText(), "暂无广告资源");
    // The two checks bracket the end: still shown after 1.8 s, gone after 2.1 s.
    Seconds(1.8);
    EXPECT_TRUE(ads.ToastShown());
    Seconds(0.3);
    EXPECT_FALSE(ads.ToastShown());
    EXPECT_FALSE(ads.Overlay()->ToastShown());
    // Toasts have no callbacks, neither when they appear nor when they go.
    EXPECT_TRUE(probe->messages.empty());
}

TEST_F(DesktopAdComponentTest, ARequestWhileAnotherAdCoversFails) {
    DesktopAdComponent& ads = Install("simulated");
    Call("showNativeInterstitialAd", {3});
    Frames(1);
    // There is room for one cover at a time, and a second request is not queued. It fails with its
    // own type and parameter, and the interstitial stays up.
    Call("showRewardVideo", {2});
    Frames(1);
    EXPECT_EQ(probe->Count("onAdFailed 40 2"), 1);
    EXPECT_EQ(ads.Cover(), CoverKind::Interstitial);
}

TEST_F(DesktopAdComponentTest, UnknownMethodsAndUnfittingArgumentsAreIgnored) {
    DesktopAdComponent& ads = Install("simulated");
    engine::LogCapture log(engine::LogLevel::Info);
    Call("showRewardVideos", {2});
    // From here on the names are known but the arguments do not fit: a string for a number, none,
    // one too many, or a number where a string belongs.
    Call("showRewardVideo", {std::string("2")});
    Call("showRewardVideo", {});
    Call("showRewardVideo", {2, 3});
    Call("showToast", {3});
    Call("initRewardVideo", {std::string("id"), 2, 2, -1});
    // Takes no arguments, so this call must not quit. QuitRequested() is checked for that below.
    Call("onQuitGame", {1});
    // Gives a callback sent by mistake time to arrive before the list is found empty.
    Frames(2);
    EXPECT_TRUE(probe->messages.empty());
    EXPECT_FALSE(ads.Cover());
    EXPECT_FALSE(ads.ToastShown());
    EXPECT_FALSE(engine::Application::QuitRequested());
    EXPECT_TRUE(log.ContainsSubstring("no method \"showRewardVideos\""));
    EXPECT_TRUE(log.ContainsSubstring("\"showToast\" called with 1 unfitting argument(s)"));
}

TEST_F(DesktopAdComponentTest, PreparingAKindAnswersReady) {
    Install("simulated");
    // The third argument is the one that comes back as the parameter: 2 here gives "onAdReady 40
    // 2".
    Call("initRewardVideo", {std::string("id"), std::string("open"), 2, -1});
    Call("initNativeBanner", {std::string("id"), std::string("open"), 1, -1});
    Frames(1);
    EXPECT_EQ(probe->messages, (std::vector<std::string>{"onAdReady 40 2", "onAdReady 60 1"}));
}

TEST_F(DesktopAdComponentTest, TheBackKeyClosesTheAdInFrontOrElseQuits) {
    DesktopAdComponent& ads = Install("simulated");
    Call("showRewardVideo", {2});
    Seconds(1.0);
    Call("onQuitGame", {});
    // Checked before a frame runs: the cover goes down within the call itself, while onAdFailed
    // arrives with the next frame.
    EXPECT_FALSE(ads.Cover());
    Frames(1);
    EXPECT_EQ(probe->Count("onAdFailed 40 2"), 1);
    EXPECT_FALSE(engine::Application::QuitRequested());
    // With nothing in front any more, the same call now asks the application to quit.
    Call("onQuitGame", {});
    EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(DesktopAdComponentTest, AReplacedComponentGivesTheClockBackAndTakesItsOverlay) {
    DesktopAdComponent& ads = Install("simulated");
    Call("showRewardVideo", {2});
    Frames(1);
    // A Ref becomes false once its object is destroyed; a plain pointer could not be asked that
    // afterwards.
    engine::Ref<engine::DesktopAdOverlay> overlay(ads.Overlay());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Install("off");
    // No frame lies between the replacement and these checks, so the clock and the pause are
    // released during Install. Only the overlay's destruction is given a frame.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    Frames(1);
    EXPECT_FALSE(overlay);
}

// Screens for looking at: the overlay over a game screen at 1280 × 720, drawn by the software renderer
// into PNG files in the temporary folder.
class DesktopAdScreenshotTest : public DesktopAdComponentTest {
protected:
    static constexpr int kWidth = 1280, kHeight = 720;
    static constexpr uint32_t kGameGreen = 0x3FA34D;

    // Builds on the base SetUp, since the probe and scene must exist first, then attaches the
    // renderer and lays out the game screen.
    void SetUp() override {
        DesktopAdComponentTest::SetUp();
        renderer = engine::SdlRenderer2D::CreateOffscreen(kWidth, kHeight);
        ASSERT_NE(renderer, nullptr);
        engine->SetRenderer(renderer.get());
        engine->Module<engine::FrameRenderer>();
        SetScreen(kWidth, kHeight);
        // A garage-like game screen with a big button in the middle, so the shots show what covers what.
        engine::RectTransform& bg = Rect("background", {}, {}, nullptr, {0, 0}, {1, 1});
        With<engine::Image>(bg).SetColor(engine::Color::FromHex(0x1E232B));
        engine::RectTransform& play = Rect("Play", {700, 260}, {0, 0});
        With<engine::Image>(play).SetColor(engine::Color::FromHex(kGameGreen));
        engine::RichText& label =
            With<engine::RichText>(Rect("label", {}, {}, &play.transform(), {0, 0}, {1, 1}));
        label.SetText("PLAY");
        label.SetFontSize(120);
        label.bold = true;
        label.alignX = engine::TextAlignX::Center;
        label.alignY = engine::TextAlignY::Middle;
        engine::RichText& title =
            With<engine::RichText>(Rect("title", {1600, 120}, {0, -90}, nullptr, {0.5f, 1}, {0.5f, 1}));
        title.SetText("GARAGE  12 345 <sprite=0>");
        title.SetFontSize(80);
        title.alignX = engine::TextAlignX::Center;
    }
    // The engine holds only a raw pointer to the renderer. It is detached first and freed last, so
    // nothing in the base teardown can reach a freed one.
    void TearDown() override {
        engine->SetRenderer(nullptr);
        DesktopAdComponentTest::TearDown();
        renderer.reset();
    }

    // The tests check only that the file was written; the picture itself is for the eye. The same
    // name gives the same path on each run.
    std::string Shot(const std::string& name) {
        std::string path = (std::filesystem::temp_directory_path() / name).string();
        EXPECT_TRUE(engine::Screenshot::WritePng(*renderer, path));
        return path;
    }
    // Pixels lie row by row from the top, so (10, 10) is index 10 * 1280 + 10 = 12810. Coordinates
    // must lie inside the screen, as nothing checks them.
    engine::Color Pixel(int x, int y) {
        std::vector<uint32_t> px;
        EXPECT_TRUE(renderer->ReadPixels(px));
        return engine::PixelFormat::Unpack(px[static_cast<size_t>(y * kWidth + x)]);
    }
    // Allows 0.06 per channel, about 15 steps of 255, for blending and rounding. Alpha is not
    // compared.
    static bool Near(engine::Color a, engine::Color b) {
        return std::fabs(a.r - b.r) < 0.06f && std::fabs(a.g - b.g) < 0.06f && std::fabs(a.b - b.b) < 0.06f;
    }

    // Needs an installed mode that has a component, as the cast result is dereferenced unchecked.
    DesktopAdComponent& Component() {
        return *dynamic_cast<DesktopAdComponent*>(PlatformBridge::Get().Activity());
    }
    // Frames of a quarter second: each one is drawn, and drawing is the slow part here.
    void Coarse(double s) { Frames(static_cast<int>(std::lround(s * 4)), 0.25); }

    std::unique_ptr<engine::SdlRenderer2D> renderer;
};

TEST_F(DesktopAdScreenshotTest, TheInterstitialCoversTheGame) {
    Frames(1);
    // Shows that the point (440, 420) is green before the ad, so that finding it not green later
    // really means it was covered.
    EXPECT_TRUE(Near(Pixel(kWidth / 2 - 200, kHeight / 2 + 60), engine::Color::FromHex(kGameGreen)));
    Install("simulated");
    Call("showNativeInterstitialAd", {3});
    Coarse(0.5);
    Shot("dfr_ads_interstitial.png");
    // Where the game's button was, the placeholder's plate now is; the corner shows the backdrop.
    EXPECT_FALSE(Near(Pixel(kWidth / 2 - 200, kHeight / 2 + 60), engine::Color::FromHex(kGameGreen)));
    EXPECT_TRUE(Near(Pixel(10, 10), engine::Color::FromHex(0x0d0907)));
}

TEST_F(DesktopAdScreenshotTest, TheRewardedCountdown) {
    Install("simulated");
    Call("showRewardVideo", {2});
    // Eight quarter-second frames, well inside the five seconds, so the placeholder is still up
    // for the shot.
    Coarse(2.0);
    Shot("dfr_ads_rewarded.png");
    EXPECT_TRUE(Near(Pixel(10, 10), engine::Color::FromHex(0x0d0907)));
}

TEST_F(DesktopAdScreenshotTest, TheNativeBannerAlongTheBottom) {
    Install("simulated");
    Call("showNativeBanner", {1});
    Frames(1);
    Shot("dfr_ads_banner.png");
    // The game above the strip, the strip's amber rim along its top, its dark plate below the rim.
    EXPECT_TRUE(Near(Pixel(kWidth / 2 - 200, kHeight / 2), engine::Color::FromHex(kGameGreen)));
    engine::Rect strip =
        engine::RectTransform::Of(Component().Overlay()->BannerButton(true)->gameObject())->ScreenRect();
    // Screen y grows downwards, so the strip's lower edge must meet the screen height, and its
    // width must span the screen.
    EXPECT_NEAR(strip.y + strip.height, kHeight, 1.0f);
    EXPECT_NEAR(strip.width, kWidth, 1.0f);
    EXPECT_TRUE(
        Near(Pixel(kWidth / 2 + 400, static_cast<int>(strip.y) + 2), engine::Color::FromHex(0xf0a040)));
    // Ten pixels above the bottom the game's background must no longer show, so the strip is
    // really drawn and not just laid out.
    EXPECT_FALSE(Near(Pixel(kWidth / 2 + 400, kHeight - 10), engine::Color::FromHex(0x1E232B)));
}

TEST_F(DesktopAdScreenshotTest, TheToastOverTheGame) {
    Install("simulated");
    Call("showNativeBanner", {1});
    Call("showToast", {std::string("暂无广告资源")});
    // Two frames of a quarter second, short enough that the toast has not yet run out.
    Coarse(0.5);
    Shot("dfr_ads_toast.png");
    // The toast's plate sits above the strip, over the game's background.
    engine::Rect toast =
        engine::RectTransform::Of(*Component().Overlay()->gameObject().scene().Find("Toast"))->ScreenRect();
    EXPECT_LT(toast.y + toast.height, kHeight - 80.0f);
    // Sampled 30 pixels in from the left edge at half height, on the plate itself.
    EXPECT_TRUE(Near(Pixel(static_cast<int>(toast.x + 30), static_cast<int>(toast.y + toast.height / 2)),
                     engine::Color::FromHex(0x140a06)));
}

}  // namespace
