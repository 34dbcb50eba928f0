#pragma once
// SDKManager: the game's one gateway to the phone's advertising component. Banners, native banners,
// interstitials and rewarded videos are shown by the platform side; the gateway asks for them by
// calling the platform activity's methods by name (through the platform bridge) and hears back through
// messages sent to the scene object named "SDKManager" (OnMessage, between frames). It also forwards
// the back key, re-shows banners on a timer, opens and closes the native banner by scene and keeps a
// cool-down between interstitials.
//
// Without a platform activity (the desktop's instant mode, tests, tools) every request succeeds at
// once: a rewarded video's success action runs inside the request and nothing is shown.
//
// Callback bodies come from outside the program: they are read as CallBackInfo and a body that does not
// read is logged and ignored. A rewarded request is answered once: the first "40" completion or failure
// takes its actions, so a repeated report grants nothing.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/platform/PlatformActivity.h"
#include "services/Ad.h"
#include "services/AdParamsConfig.h"
#include "services/CallBackInfo.h"
#include "services/ShowAdType.h"

namespace engine {
class SceneObject;
}

namespace game {

// SDKManager: persistent gateway between the game and the platform side's advertising component.
class SDKManager : public engine::Behaviour {
public:
    using Action = std::function<void()>;

    // The platform side addresses its callbacks to this object name.
    static constexpr const char* kObjectName = "SDKManager";
    // Seconds of game time between two interstitials asked for by the garage.
    static constexpr float kInterstitialCooldownSeconds = 15.0f;
    static constexpr const char* kRewardVideoType = "40";
    static constexpr const char* kNativeBannerType = "60";
    // Shown when a rewarded video cannot be played.
    static constexpr const char* kNoAdToast = "暂无广告资源";
    // The native banner's position when a scene or the map opens it.
    static constexpr int kNativeBannerPosition = 1;

    // The registered gateway: null until the first gateway object wakes, so callers check it before
    // they ask for an advertisement (an early caller gets no advertisement rather than a crash).
    static engine::Ref<SDKManager> Instance;

    // Adds a gateway to `object` with the shipped settings (content/config/ads.json). The persistent
    // root uses this; tests add the component and apply their own settings.
    static SDKManager& AddTo(engine::SceneObject& object);
    void ApplyConfig(const AdParamsConfig& config);

    // Settings.
    bool isOnBackPressed = false;
    bool isRefreshBanner = false;
    float refreshBannerTime = 30.0f;  // seconds of game time
    int refreshBannerId = 0;
    bool isRefreshNativeBanner = false;
    float refreshNativeBannerTime = 30.0f;  // seconds of game time
    int refreshNativeBannerId = 1;
    bool isStandbyBanner = false;
    int masterBannerId = 0;
    std::vector<Ad> adParams;
    std::vector<std::string> openBannerScene;
    std::vector<std::string> closeBannerScene;
    // Times the player went back to the garage from a result screen since launch.
    int backEndNum = 0;
    // The Play button has been pressed once since launch.
    bool isFirst = false;

    // State.
    float curRefreshTime = 0.0f;  // seconds since the last banner refresh
    int BannerId = 0;
    int NativeBannerId = 0;
    bool isClose = true;  // the native banner is closed
    bool isInit = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // The platform side's callbacks by name; anything else is logged and ignored.
    void OnMessage(const std::string& method, const std::string& body) override;

    // Asks the platform side to prepare every adParams entry, in order; once per gateway.
    void Init();
    // The request every caller uses: prepares the request by kind (see the cpp) and sends it.
    void AdHandle(ShowAdType adType, int param, Action callBack = {}, Action failCall = {});
    // Sends one request; its actions replace those of any earlier request.
    void GetAd(ShowAdType adType, int param, Action callBack = {}, Action failCall = {});

    // Native banners are allowed now (the map allows them while it is shown).
    bool ShowBannerAble() const { return showBannerAble; }
    void ShowBannerAble(bool value);
    // The interstitial cool-down: setting it starts kInterstitialCooldownSeconds of game time that
    // clear it again.
    bool isCd() const { return _isCd; }
    void isCd(bool value);

    void ShowToast(const std::string& msg);
    void QuitByType();

    // Callbacks, each with a CallBackInfo JSON body.
    void onAdReady(const std::string& json);
    void onAdShow(const std::string& json);
    void onAdClose(const std::string& json);
    void onAdClick(const std::string& json);
    void onAdFailed(const std::string& json);
    void onAdComplete(const std::string& json);

    // A success or failure action waits for its rewarded video's answer.
    bool HasPendingActions() const { return static_cast<bool>(callBack) || static_cast<bool>(failCall); }

private:
    // Calls the activity's method when there is one; false otherwise.
    static bool CallPlatform(const std::string& method, const std::vector<engine::BridgeValue>& args);
    static bool OnPlatform();
    std::optional<CallBackInfo> Read(const char* method, const std::string& json);
    void OnActiveSceneChanged(const std::string& next);
    engine::Routine CoolDown();

    Action callBack;
    Action failCall;
    bool showBannerAble = false;
    bool _isCd = false;
    engine::RoutineHandle coolDown;
    int sceneListener = 0;
};

}  // namespace game
