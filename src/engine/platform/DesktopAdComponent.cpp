/*
 * Looks up named advertising calls in a table, checks their arguments and acts them out with
 * placeholders on the overlay and JSON answers sent through the platform bridge. A cover request
 * is merely stored; a later tick brings it up, pauses the game, counts it down and ends it, unless
 * a click ends it sooner. The covering record ties these paths together: empty means no cover,
 * present but not started means requested, started means the game is paused and its time scale
 * held at 0. Banners and the toast run beside it and pause nothing.
 */
#include "engine/platform/DesktopAdComponent.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformBridge.h"

namespace engine {
namespace {

enum class Request { Init, Interstitial, Rewarded, ShowBanner, CloseBanner, Toast, Quit };

struct Method {
    std::string_view name;
    Request request;
    const char* type;  // the kind code the answers carry
    bool native;       // banners: the native banner
};

// Names are matched whole and case-sensitively. The request decides the behaviour and the type
// merely labels the answers: "showFullVideo" runs as an interstitial of 2 seconds, but its answers
// carry "30".
constexpr Method kMethods[] = {
    {"initNativeBanner", Request::Init, DesktopAdComponent::kNativeBannerType, false},
    {"initNativeInterstitialAd", Request::Init, DesktopAdComponent::kNativeInterstitialType, false},
    {"initRewardVideo", Request::Init, DesktopAdComponent::kRewardVideoType, false},
    {"showBanner", Request::ShowBanner, DesktopAdComponent::kBannerType, false},
    {"closeBanner", Request::CloseBanner, DesktopAdComponent::kBannerType, false},
    {"showNativeBanner", Request::ShowBanner, DesktopAdComponent::kNativeBannerType, true},
    {"closeNativeBanner", Request::CloseBanner, DesktopAdComponent::kNativeBannerType, true},
    {"showInterstitialAd", Request::Interstitial, DesktopAdComponent::kInterstitialType, false},
    {"showRewardVideo", Request::Rewarded, DesktopAdComponent::kRewardVideoType, false},
    {"showFullVideo", Request::Interstitial, DesktopAdComponent::kFullVideoType, false},
    {"showNativeInterstitialAd", Request::Interstitial, DesktopAdComponent::kNativeInterstitialType, false},
    {"showMultipleNativeInterstitialAd", Request::Interstitial, DesktopAdComponent::kNativeInterstitialType,
     false},
    {"showSplashAd", Request::Interstitial, DesktopAdComponent::kSplashType, false},
    {"showToast", Request::Toast, "", false},
    {"onQuitGame", Request::Quit, "", false},
};

// The pointer leads into the constant table, so it stays valid and the caller owns nothing; null
// means the name is unknown.
const Method* FindMethod(std::string_view name) {
    for (const Method& m : kMethods) {
        if (m.name == name) return &m;
    }
    return nullptr;
}

// Tests the alternative held, without converting: a number sent as text does not pass.
bool IsInt(const BridgeValue& v) { return std::holds_alternative<int>(v); }
bool IsText(const BridgeValue& v) { return std::holds_alternative<std::string>(v); }

// Whether the arguments are what the gateway sends for this kind of request.
bool ArgumentsFit(Request request, const std::vector<BridgeValue>& args) {
    // Call relies on these checks when it indexes args and uses std::get without testing again.
    // The size comes first in each condition, so a short list is refused before an element is
    // read.
    switch (request) {
        case Request::Init:
            return args.size() == 4 && IsText(args[0]) && IsText(args[1]) && IsInt(args[2]) && IsInt(args[3]);
        case Request::Toast:
            return args.size() == 1 && IsText(args[0]);
        case Request::Quit:
            return args.empty();
        // The show and close requests take one integer, the position. A new Request value lands
        // here too unless it gets its own case.
        default:
            return args.size() == 1 && IsInt(args[0]);
    }
}

const char* ModeName(DesktopAdComponent::Mode mode) {
    switch (mode) {
        case DesktopAdComponent::Mode::Simulated:
            return "simulated";
        case DesktopAdComponent::Mode::Fail:
            return "fail";
        case DesktopAdComponent::Mode::Off:
            return "off";
    }
    return "?";
}

}  // namespace

// The hooks, the listener and the view's buttons capture this, so the destructor has to undo them.
// The engine is kept by reference and must outlive the component.
DesktopAdComponent::DesktopAdComponent(Engine& e, Mode mode) : engine(e), currentMode(mode) {
    // At the start of the frame: what the countdowns decide is delivered with this frame's messages.
    tickHook = engine.AddStageHook(Engine::Stage::Platform, [this] { Tick(Time::unscaledDeltaTime()); });
    holdHook = engine.AddStageHook(Engine::Stage::EndOfFrame, [this] { HoldPause(); });
    // A scene woken after the end-of-frame hold (a load at the end of the frame) may set the time scale.
    sceneListener = engine.AddListener([this](Scene&, LoadSceneMode) { HoldPause(); });
    // Built now, at start-up: drawing its pictures the first time takes a moment, which the first
    // advertisement in play should not.
    if (currentMode != Mode::Off) View();
}

DesktopAdComponent::~DesktopAdComponent() {
    // The hooks go first, so that no tick or hold runs on a component being taken down.
    engine.RemoveStageHook(tickHook);
    engine.RemoveStageHook(holdHook);
    engine.RemoveListener(sceneListener);
    // A cover that was requested but not yet started has paused nothing, so there is nothing to
    // give back. No closing answer is sent for a cover cut short here.
    if (covering && covering->started) {
        Time::SetTimeScale(heldTimeScale);
        engine.ApplicationPause(false);
    }
    // The view may already be gone. Otherwise it is cut off from this object and hidden before
    // Destroy, so it can neither call back nor stay in sight if the destruction takes effect
    // later.
    if (DesktopAdOverlay* view = overlay.Get()) {
        view->onCoverClick.RemoveAllListeners();
        view->onCloseClick.RemoveAllListeners();
        view->onBannerClick.RemoveAllListeners();
        view->onNativeBannerClick.RemoveAllListeners();
        view->gameObject().SetActive(false);
        Destroy(view->gameObject());
    }
}

// "instant" gives the same empty result as an unknown name, so a caller that accepts it must test
// for it beforehand, as InstallDesktopAds does.
std::optional<DesktopAdComponent::Mode> DesktopAdComponent::ParseMode(std::string_view name) {
    if (name == "simulated") return Mode::Simulated;
    if (name == "fail") return Mode::Fail;
    if (name == "off") return Mode::Off;
    return std::nullopt;
}

const std::vector<std::string>& DesktopAdComponent::ModeNames() {
    static const std::vector<std::string> names{"simulated", "instant", "fail", "off"};
    return names;
}

void DesktopAdComponent::Call(const std::string& method, const std::vector<BridgeValue>& args) {
    const Method* m = FindMethod(method);
    if (!m) {
        Log::Info("Desktop ads: no method \"{}\"; ignored", method);
        return;
    }
    if (!ArgumentsFit(m->request, args)) {
        Log::Warning("Desktop ads: \"{}\" called with {} unfitting argument(s); ignored", method,
                     args.size());
        return;
    }
    // Off mode is handled per request: banners and covers are answered with a failure, an init
    // gets no answer, ShowToast checks the mode itself, and quitting works as in the other modes.
    const bool off = currentMode == Mode::Off;
    switch (m->request) {
        case Request::Init:
            // Of the four arguments only the third is used; it returns as the answer's "param".
            if (!off) Answer("onAdReady", m->type, std::get<int>(args[2]), "ready");
            break;
        case Request::ShowBanner:
            if (off) {
                Answer("onAdFailed", m->type, std::get<int>(args[0]), "advertising is off");
            } else {
                ShowBanner(m->native, std::get<int>(args[0]));
            }
            break;
        case Request::CloseBanner:
            CloseBanner(m->native, std::get<int>(args[0]));
            break;
        case Request::Interstitial:
        case Request::Rewarded: {
            const int position = std::get<int>(args[0]);
            const bool rewarded = m->request == Request::Rewarded;
            // The order of these tests picks the message: in fail mode a rewarded request made
            // during an interstitial reports fail mode, not the other advertisement. The last test
            // looks at covering, not at started, so a second request in the same frame is refused
            // instead of overwriting the first, which would then get no answer.
            if (off) {
                Answer("onAdFailed", m->type, position, "advertising is off");
            } else if (rewarded && currentMode == Mode::Fail) {
                Answer("onAdFailed", m->type, position, "no video to show (fail mode)");
            } else if (covering) {
                Answer("onAdFailed", m->type, position, "another advertisement is showing");
            } else {
                ShowCover(rewarded ? CoverKind::RewardedVideo : CoverKind::Interstitial, m->type, position);
            }
            break;
        }
        case Request::Toast:
            ShowToast(std::get<std::string>(args[0]));
            break;
        case Request::Quit:
            QuitGame();
            break;
    }
}

void DesktopAdComponent::Answer(const char* callback, const std::string& type, int position,
                                const std::string& msg) {
    // The position travels as text and the ordered type keeps the keys in this order: type "40" at
    // position 3 gives {"type":"40","param":"3","msg":"closed"}.
    nlohmann::ordered_json body = {{"type", type}, {"param", std::to_string(position)}, {"msg", msg}};
    std::string text = body.dump();
    Log::Info("Desktop ads ({}): {} {}", ModeName(currentMode), callback, text);
    engine.Module<PlatformBridge>().SendMessage(kGatewayObject, callback, text);
}

// Builds the view when none is alive. Paths that show something come through here; paths that hide
// use overlay.Get(), so that closing does not build a view just to hide it.
DesktopAdOverlay& DesktopAdComponent::View() {
    if (DesktopAdOverlay* existing = overlay.Get()) return *existing;
    DesktopAdOverlay& view = DesktopAdOverlay::Create(engine.PersistentScene());
    view.onCoverClick.AddListener([this] { ClickCover(); });
    view.onCloseClick.AddListener([this] { CloseCover(); });
    view.onBannerClick.AddListener([this] { ClickBanner(false); });
    view.onNativeBannerClick.AddListener([this] { ClickBanner(true); });
    overlay = view;
    // A view made again (the old one was destroyed from outside) shows what is going on.
    if (bannerPosition) view.ShowBanner(false, *bannerPosition);
    if (nativeBannerPosition) view.ShowBanner(true, *nativeBannerPosition);
    // ShowCover needs the full length, as the ring is measured against it, and SetRemaining then
    // corrects the display: a 5 second video with 2 seconds gone returns at 3 and a ring of 0.6. A
    // cover not yet started is left to Tick.
    if (covering && covering->started) {
        view.ShowCover(covering->kind, covering->position, covering->seconds);
        view.SetRemaining(covering->seconds - covering->elapsed);
    }
    if (ToastShown()) view.ShowToast(toastText);
    return view;
}

void DesktopAdComponent::ShowCover(CoverKind kind, const std::string& type, int position) {
    // The placeholder comes up at the start of the next frame, as a phone's advertisement comes up
    // after the call has returned: the caller finishes its own work before the game is paused.
    double seconds = kind == CoverKind::RewardedVideo ? kRewardedSeconds : kInterstitialSeconds;
    // Elapsed starts at 0 and started at false by their defaults. Call has made sure that covering
    // is empty, since this assignment would replace a running cover.
    covering = Covering{kind, type, position, seconds};
}

void DesktopAdComponent::Tick(double realSeconds) {
    // The tick that brings a cover up does not count its own time. With frames of 0.5 seconds, an
    // interstitial appears on the first tick, counts on the next four and closes on the fifth.
    if (covering && !covering->started) {
        covering->started = true;
        // Paused first, then the scale kept: what the game does on pausing is what comes back later.
        engine.ApplicationPause(true);
        heldTimeScale = Time::timeScale();
        Time::SetTimeScale(0.0f);
        View().ShowCover(covering->kind, covering->position, covering->seconds);
        Answer("onAdShow", covering->type, covering->position, "shown");
    } else if (covering) {
        covering->elapsed += realSeconds;
        double left = covering->seconds - covering->elapsed;
        View().SetRemaining(left);
        // The small tolerance absorbs rounding in the summed frame times, which could otherwise
        // leave a tiny remainder and hold the cover for another frame.
        if (left <= 1e-6) {
            // The answers work on a copy, so they do not depend on covering staying set while they
            // are sent.
            Covering done = *covering;
            // The outcome goes out before the close: onAdComplete here, onAdFailed in CloseCover,
            // then onAdClose in both.
            if (done.kind == CoverKind::RewardedVideo)
                Answer("onAdComplete", done.type, done.position, "completed");
            Answer("onAdClose", done.type, done.position, "closed");
            EndCover();
        }
    }
    // Independent of the cover and on real time, so a toast also runs out while the game is
    // paused.
    if (toastLeft > 0.0) {
        toastLeft -= realSeconds;
        if (toastLeft <= 1e-6) {
            // Set to exactly 0 because ToastShown tests for more than 0, and a remainder within
            // the tolerance would still count as shown.
            toastLeft = 0.0;
            if (DesktopAdOverlay* view = overlay.Get()) view->HideToast();
        }
    }
}

// If the game sets 0.5 during a cover, 0.5 is kept for EndCover and the scale returns to 0.
void DesktopAdComponent::HoldPause() {
    if (!covering || !covering->started) return;
    float scale = Time::timeScale();
    // The hold is still in place. Storing this 0 would overwrite the scale to return to and leave
    // the game frozen after the cover.
    if (scale == 0.0f) return;
    heldTimeScale = scale;
    Time::SetTimeScale(0.0f);
}

void DesktopAdComponent::EndCover() {
    // Cleared first, so that HoldPause leaves the restored scale alone and a request made while
    // the game resumes finds no cover in the way. The scale returns before the pause is lifted, so
    // resume handlers see the game's own value.
    covering.reset();
    if (DesktopAdOverlay* view = overlay.Get()) view->HideCover();
    Time::SetTimeScale(heldTimeScale);
    engine.ApplicationPause(false);
}

// A click on a rewarded video sends onAdClick and changes nothing else; Tick goes on counting.
void DesktopAdComponent::ClickCover() {
    if (!covering || !covering->started) return;
    Covering shown = *covering;
    Answer("onAdClick", shown.type, shown.position, "clicked");
    // Clicking an interstitial leaves it (on a phone for the advertiser's page); a video plays on.
    if (shown.kind == CoverKind::Interstitial) {
        Answer("onAdClose", shown.type, shown.position, "closed");
        EndCover();
    }
}

// Reached from the close button and from QuitGame. A rewarded video still up here has not run to
// its end, so it reports a failure before the close.
void DesktopAdComponent::CloseCover() {
    if (!covering || !covering->started) return;
    Covering shown = *covering;
    if (shown.kind == CoverKind::RewardedVideo) {
        Answer("onAdFailed", shown.type, shown.position, "closed before the end");
    }
    Answer("onAdClose", shown.type, shown.position, "closed");
    EndCover();
}

// The position is recorded before View() is called, because a view built there restores the
// banners from these records. Showing a banner again replaces its position and sends onAdShow
// again.
void DesktopAdComponent::ShowBanner(bool native, int position) {
    (native ? nativeBannerPosition : bannerPosition) = position;
    View().ShowBanner(native, position);
    Answer("onAdShow", native ? kNativeBannerType : kBannerType, position, "shown");
}

void DesktopAdComponent::CloseBanner(bool native, int position) {
    std::optional<int>& shown = native ? nativeBannerPosition : bannerPosition;
    // Closing a banner that is not shown is silent. Otherwise the answer carries the position
    // given to this call, even if the banner was shown with another one.
    if (!shown) return;
    shown.reset();
    if (DesktopAdOverlay* view = overlay.Get()) view->HideBanner(native);
    Answer("onAdClose", native ? kNativeBannerType : kBannerType, position, "closed");
}

void DesktopAdComponent::ClickBanner(bool native) {
    const std::optional<int>& shown = native ? nativeBannerPosition : bannerPosition;
    // A click reports the position the banner was last shown with.
    if (shown) Answer("onAdClick", native ? kNativeBannerType : kBannerType, *shown, "clicked");
}

void DesktopAdComponent::ShowToast(const std::string& text) {
    if (currentMode == Mode::Off) {
        Log::Info("Desktop ads (off): toast \"{}\" not shown", text);
        return;
    }
    // A new toast replaces the old text and restarts the time: with 0.5 seconds left it goes back
    // to 2. The bridge gets no answer for a toast.
    toastText = text;
    toastLeft = kToastSeconds;
    View().ShowToast(text);
}

void DesktopAdComponent::QuitGame() {
    // The back key on a phone closes the advertisement in front before it reaches the game.
    if (covering && covering->started) {
        CloseCover();
        return;
    }
    Log::Info("Desktop ads: onQuitGame, quitting");
    Application::Quit();
}

// A requested cover that has not come up yet reads as none.
std::optional<DesktopAdComponent::CoverKind> DesktopAdComponent::Cover() const {
    if (!covering || !covering->started) return std::nullopt;
    return covering->kind;
}

double DesktopAdComponent::CoverSecondsLeft() const {
    if (!covering || !covering->started) return 0.0;
    return std::max(0.0, covering->seconds - covering->elapsed);
}

// Reads the component's own record, not the view, so it stays true if the view is destroyed from
// outside.
bool DesktopAdComponent::BannerShown(bool native) const {
    return (native ? nativeBannerPosition : bannerPosition).has_value();
}

bool InstallDesktopAds(const std::string& mode) {
    PlatformBridge& bridge = PlatformBridge::Get();
    // Tested before ParseMode, which has no mode for it.
    if (mode == "instant") {
        bridge.SetActivity(nullptr);
        Log::Info("Desktop ads (instant): no ad component; every request succeeds at once");
        return true;
    }
    auto parsed = DesktopAdComponent::ParseMode(mode);
    if (!parsed) {
        Log::Error("--ads: unknown mode \"{}\"; expected simulated, instant, fail or off", mode);
        return false;
    }
    // The bridge takes ownership of the component. Both accepted paths replace the activity; the
    // unknown mode above leaves it as it was.
    bridge.SetActivity(std::make_unique<DesktopAdComponent>(Engine::Current(), *parsed));
    return true;
}

}  // namespace engine
