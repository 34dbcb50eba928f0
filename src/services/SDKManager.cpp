#include "services/SDKManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformBridge.h"

namespace game {
namespace {

// Callback fields come from outside: the debug log gets a short, single-line copy.
std::string Printable(const std::string& text) {
    constexpr size_t kMax = 40;
    std::string out;
    for (char c : text.substr(0, kMax)) out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
    if (text.size() > kMax) out += "...";
    return out;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i) out += ',';
        out += names[i];
    }
    return out;
}

// The scene lists are matched by looking the scene's name up in the joined list, so a listed
// "lvl_1_10" also matches "lvl_1_1". An empty name or an empty list matches nothing (the empty text
// would otherwise be found in any list, and an empty list would match every unnamed scene).
bool ListedByName(const std::vector<std::string>& names, const std::string& scene) {
    if (scene.empty() || names.empty()) return false;
    return Joined(names).find(scene) != std::string::npos;
}

}  // namespace

engine::Ref<SDKManager> SDKManager::Instance;

SDKManager& SDKManager::AddTo(engine::SceneObject& object) {
    // A copy in a later scene removes itself when it wakes; it needs no settings.
    const bool copy = static_cast<bool>(Instance);
    SDKManager& gateway = object.AddComponent<SDKManager>();
    if (!copy) gateway.ApplyConfig(AdParamsConfig::LoadOrDefault());
    return gateway;
}

void SDKManager::ApplyConfig(const AdParamsConfig& config) {
    isOnBackPressed = config.isOnBackPressed;
    isRefreshBanner = config.isRefreshBanner;
    refreshBannerTime = config.refreshBannerTime;
    refreshBannerId = config.refreshBannerId;
    isRefreshNativeBanner = config.isRefreshNativeBanner;
    refreshNativeBannerTime = config.refreshNativeBannerTime;
    refreshNativeBannerId = config.refreshNativeBannerId;
    isStandbyBanner = config.isStandbyBanner;
    masterBannerId = config.masterBannerId;
    adParams = config.adParams;
    openBannerScene = config.openBannerScene;
    closeBannerScene = config.closeBannerScene;
}

void SDKManager::Awake() {
    gameObject().name = kObjectName;
    if (Instance && Instance.Get() != this) {
        // A later copy (every scene holds the root prefab): asleep at once, so it neither asks for
        // advertisements nor answers callbacks, and gone at the end of the frame.
        gameObject().SetActive(false);
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    Instance = this;
}

void SDKManager::Start() {
    // The platform activity is asked for on every call instead of being kept: the bridge owns it and may
    // replace it, and a kept pointer would then dangle.
    sceneListener = engine::SceneManager::AddActiveSceneChangedListener(
        [this](engine::Scene*, engine::Scene& next) { OnActiveSceneChanged(next.name()); });
    Init();
}

void SDKManager::OnDestroy() {
    if (sceneListener) engine::SceneManager::RemoveListener(sceneListener);
    sceneListener = 0;
}

bool SDKManager::OnPlatform() { return engine::PlatformBridge::Get().Activity() != nullptr; }

bool SDKManager::CallPlatform(const std::string& method, const std::vector<engine::BridgeValue>& args) {
    return engine::PlatformBridge::Get().CallActivity(method, args);
}

void SDKManager::Init() {
    if (isInit) return;
    isInit = true;
    if (!OnPlatform()) return;
    for (size_t i = 0; i < adParams.size(); ++i) {
        const Ad& ad = adParams[i];
        auto param = Ad::DecimalValue(ad.param);
        auto limit = Ad::DecimalValue(ad.limit);
        if (!param || !limit) {
            // The configuration reader refuses such entries; one set in code is skipped, not guessed.
            engine::Log::Error(
                "SDKManager: adParams[{}] ({}): param \"{}\" and limit \"{}\" must be decimal integers", i,
                InitAdTypeName(ad.adType), Printable(ad.param), Printable(ad.limit));
            continue;
        }
        CallPlatform(std::string(InitAdTypeName(ad.adType)), {ad.adId, ad.openId, *param, *limit});
    }
}

void SDKManager::GetAd(ShowAdType adType, int param, Action onSuccess, Action onFailure) {
    engine::Log::Info("广告类型{}位置{}", ShowAdTypeName(adType), param);
    callBack = std::move(onSuccess);
    failCall = std::move(onFailure);
    if (OnPlatform()) {
        CallPlatform(std::string(ShowAdTypeName(adType)), {param});
        return;
    }
    // Off the platform every request succeeds at once. The action is taken first: it may ask for the
    // next advertisement, which stores its own.
    Action success = std::exchange(callBack, {});
    failCall = {};
    if (success) success();
}

void SDKManager::AdHandle(ShowAdType adType, int param, Action onSuccess, Action onFailure) {
    switch (adType) {
        case ShowAdType::showBanner:
            BannerId = param;
            GetAd(adType, param);
            break;
        case ShowAdType::closeBanner:
            GetAd(adType, BannerId);
            break;
        case ShowAdType::showNativeBanner:
            NativeBannerId = param;
            isClose = false;
            GetAd(adType, param);
            break;
        case ShowAdType::closeNativeBanner:
            isClose = true;
            GetAd(adType, NativeBannerId);
            break;
        case ShowAdType::showInterstitialAd:
        case ShowAdType::showNativeInterstitialAd:
            GetAd(adType, param);
            break;
        case ShowAdType::showRewardVideo:
            // The only kind whose outcome the caller hears about.
            GetAd(adType, param, std::move(onSuccess), std::move(onFailure));
            break;
        case ShowAdType::showFullVideo:
        case ShowAdType::showMultipleNativeInterstitialAd:
        case ShowAdType::showSplashAd:
            break;
    }
}

void SDKManager::ShowBannerAble(bool value) {
    showBannerAble = value;
    if (value) {
        AdHandle(ShowAdType::showNativeBanner, kNativeBannerPosition);
    } else {
        AdHandle(ShowAdType::closeNativeBanner, NativeBannerId);
    }
}

void SDKManager::isCd(bool value) {
    _isCd = value;
    if (!value) return;
    // One timer: setting the flag again starts the full cool-down afresh.
    if (coolDown) StopRoutine(coolDown);
    coolDown = StartRoutine(CoolDown());
}

engine::Routine SDKManager::CoolDown() {
    co_await engine::Wait::Seconds(kInterstitialCooldownSeconds);
    _isCd = false;
}

void SDKManager::Update() {
    if (isOnBackPressed && engine::Input::Get().GetBackPressed()) CallPlatform("onQuitGame", {});

    curRefreshTime += engine::Time::deltaTime();
    bool bannerDue = isRefreshBanner && curRefreshTime >= refreshBannerTime;
    bool nativeDue = isRefreshNativeBanner && curRefreshTime >= refreshNativeBannerTime;
    if (!bannerDue && !nativeDue) return;
    // Both refreshes share the one counter: whichever is due re-shows every enabled banner.
    curRefreshTime = 0.0f;
    if (isRefreshBanner) AdHandle(ShowAdType::showBanner, refreshBannerId);
    if (isRefreshNativeBanner && showBannerAble && !isClose) {
        AdHandle(ShowAdType::showNativeBanner, refreshNativeBannerId);
    }
}

void SDKManager::OnActiveSceneChanged(const std::string& next) {
    if (ListedByName(closeBannerScene, next)) ShowBannerAble(false);
    if (ListedByName(openBannerScene, next)) ShowBannerAble(true);
}

void SDKManager::ShowToast(const std::string& msg) { CallPlatform("showToast", {msg}); }

void SDKManager::QuitByType() { CallPlatform("onQuitGame", {}); }

void SDKManager::OnMessage(const std::string& method, const std::string& body) {
    if (method == "onAdReady") {
        onAdReady(body);
    } else if (method == "onAdShow") {
        onAdShow(body);
    } else if (method == "onAdClose") {
        onAdClose(body);
    } else if (method == "onAdClick") {
        onAdClick(body);
    } else if (method == "onAdFailed") {
        onAdFailed(body);
    } else if (method == "onAdComplete") {
        onAdComplete(body);
    } else {
        engine::Log::Warning("SDKManager: unknown callback \"{}\" ignored", Printable(method));
    }
}

std::optional<CallBackInfo> SDKManager::Read(const char* method, const std::string& json) {
    std::string error;
    auto info = CallBackInfo::Parse(json, &error);
    if (!info) {
        engine::Log::Warning("SDKManager: {} ignored: the body ({} bytes) is {}", method, json.size(), error);
        return std::nullopt;
    }
    engine::Log::Info("SDKManager: {} type {} position {} {}", method, Printable(info->type),
                      Printable(info->param), Printable(info->msg));
    return info;
}

void SDKManager::onAdReady(const std::string& json) { Read("onAdReady", json); }

void SDKManager::onAdClose(const std::string& json) { Read("onAdClose", json); }

void SDKManager::onAdClick(const std::string& json) { Read("onAdClick", json); }

void SDKManager::onAdShow(const std::string& json) {
    auto info = Read("onAdShow", json);
    if (!info) return;
    // A native banner that shows where native banners are not allowed is closed again at once.
    if (!showBannerAble && info->type == kNativeBannerType)
        AdHandle(ShowAdType::closeNativeBanner, NativeBannerId);
}

void SDKManager::onAdFailed(const std::string& json) {
    auto info = Read("onAdFailed", json);
    if (!info) return;
    // The main banner failing while the stand-by banner is configured and native banners are not
    // allowed: the stand-by banner covers it.
    if (isStandbyBanner && info->param == std::to_string(masterBannerId) && !showBannerAble) return;
    if (info->type != kRewardVideoType) return;
    ShowToast(kNoAdToast);
    Action failure = std::exchange(failCall, {});
    callBack = {};
    if (failure) failure();
}

void SDKManager::onAdComplete(const std::string& json) {
    auto info = Read("onAdComplete", json);
    if (!info || info->type != kRewardVideoType) return;
    Action success = std::exchange(callBack, {});
    failCall = {};
    if (success) success();
}

}  // namespace game
