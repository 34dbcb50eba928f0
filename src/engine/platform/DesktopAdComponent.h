#pragma once
// DesktopAdComponent: the desktop's stand-in for the phone's advertising component. It is the platform
// activity the advertising gateway calls by name, and it answers as the phone's component does: with
// the callbacks "onAdReady", "onAdShow", "onAdClick", "onAdClose", "onAdFailed" and "onAdComplete",
// each with a JSON body {"type": kind code, "param": position, "msg": text}, sent through the platform
// bridge to the object named "SDKManager" and delivered at the start of the next frame.
//
// Modes (the program's --ads option):
//   simulated  a placeholder covers the game: an interstitial closes after kInterstitialSeconds of real
//              time or on a click; a rewarded video counts kRewardedSeconds down and completes ("40"),
//              or fails when the player closes it early; banners show as strips while shown; the text
//              of "showToast" shows for kToastSeconds.
//   fail       the same, but every rewarded video fails at once.
//   off        nothing is shown; every request fails at once, so a waiting rewarded offer gets its
//              answer.
//   instant    no component at all: the gateway then takes its off-platform path, where every request
//              succeeds at once (InstallDesktopAds clears the activity).
//
// While a placeholder covers the game the game is paused as a phone pauses it: the engine reports
// OnApplicationPause(true), and the time scale is held at 0 — a value the game sets meanwhile is
// remembered and set back to 0 at the end of every frame and after every scene load; when the cover
// goes, the last value the game wanted comes back and OnApplicationPause(false) follows. The countdowns
// run on real time.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/platform/DesktopAdOverlay.h"
#include "engine/platform/PlatformActivity.h"

namespace engine {

class Engine;

class DesktopAdComponent : public PlatformActivity {
public:
    enum class Mode { Simulated, Fail, Off };
    using CoverKind = DesktopAdOverlay::CoverKind;

    // The platform side addresses its callbacks to this object name.
    static constexpr const char* kGatewayObject = "SDKManager";
    static constexpr double kInterstitialSeconds = 2.0;  // real time
    static constexpr double kRewardedSeconds = 5.0;      // real time
    static constexpr double kToastSeconds = 2.0;         // real time
    // Kind codes of the callback bodies; the game reads "40" (rewarded video) and "60" (native banner).
    static constexpr const char* kBannerType = "10";
    static constexpr const char* kInterstitialType = "20";
    static constexpr const char* kFullVideoType = "30";
    static constexpr const char* kRewardVideoType = "40";
    static constexpr const char* kNativeInterstitialType = "50";
    static constexpr const char* kNativeBannerType = "60";
    static constexpr const char* kSplashType = "70";

    DesktopAdComponent(Engine& engine, Mode mode);
    ~DesktopAdComponent() override;
    DesktopAdComponent(const DesktopAdComponent&) = delete;
    DesktopAdComponent& operator=(const DesktopAdComponent&) = delete;

    // Every method the gateway calls; others, and calls with the wrong arguments, are logged and ignored.
    void Call(const std::string& method, const std::vector<BridgeValue>& args) override;

    Mode mode() const { return currentMode; }
    // The mode of a --ads value; none for "instant" (no component) and for unknown names.
    static std::optional<Mode> ParseMode(std::string_view name);
    // The --ads values, for the command line's check.
    static const std::vector<std::string>& ModeNames();

    // What the player sees.
    std::optional<CoverKind> Cover() const;
    double CoverSecondsLeft() const;
    bool BannerShown(bool native) const;
    bool ToastShown() const { return toastLeft > 0.0; }
    const std::string& ToastText() const { return toastText; }
    // The view; null in off mode (nothing is ever shown) and before anything was.
    DesktopAdOverlay* Overlay() const { return overlay.Get(); }  // not owning

    // The player's doings on the placeholder (the overlay's buttons end up here).
    void ClickCover();
    void CloseCover();
    void ClickBanner(bool native);

private:
    struct Covering {
        CoverKind kind;
        std::string type;
        int position;
        double seconds;
        double elapsed = 0.0;
        bool started = false;  // comes up at the start of the frame after the request
    };

    void Tick(double realSeconds);
    void HoldPause();
    void Answer(const char* callback, const std::string& type, int position, const std::string& msg);
    void ShowCover(CoverKind kind, const std::string& type, int position);
    void EndCover();
    void ShowBanner(bool native, int position);
    void CloseBanner(bool native, int position);
    void ShowToast(const std::string& text);
    void QuitGame();
    DesktopAdOverlay& View();

    Engine& engine;
    Mode currentMode;
    std::optional<Covering> covering;
    float heldTimeScale = 1.0f;
    std::optional<int> bannerPosition;
    std::optional<int> nativeBannerPosition;
    std::string toastText;
    double toastLeft = 0.0;
    Ref<DesktopAdOverlay> overlay;
    int tickHook = 0;
    int holdHook = 0;
    int sceneListener = 0;
};

// Sets up the desktop's advertising for a --ads value: "simulated", "fail" and "off" install a
// DesktopAdComponent as the platform activity of the current engine, "instant" leaves none. An unknown
// value is an error (logged, naming the known values) and changes nothing.
bool InstallDesktopAds(const std::string& mode);

}  // namespace engine
