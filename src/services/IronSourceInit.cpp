#include "services/IronSourceInit.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/content/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AdNetworkAgent.h"
#include "services/AdParamsConfig.h"

namespace game {

engine::Ref<IronSourceInit> IronSourceInit::Instance;

std::string IronSourceInit::ReadAppKey(std::string_view json, std::string_view source) {
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    const nlohmann::json* network = nullptr;
    bool absent = false;  // no network section at all: the desktop build leaves it out on purpose
    if (!doc.is_discarded() && doc.is_object()) {
        auto it = doc.find(kSettingsObject);
        absent = it == doc.end();
        if (!absent && it->is_object()) network = &*it;
    }
    const nlohmann::json* key = nullptr;
    if (network) {
        auto it = network->find("appKey");
        if (it != network->end() && it->is_string()) key = &*it;
    }
    if (!key) {
        engine::Log::Write(absent ? engine::LogLevel::Info : engine::LogLevel::Warning,
                           fmt::format("{}: {}.appKey: missing; the ad network is not started", source,
                                       kSettingsObject));
        return {};
    }
    std::string value = key->get<std::string>();
    bool hex = value.size() == kAppKeyLength;
    for (unsigned char c : value) hex = hex && std::isxdigit(c);
    if (!hex) {
        engine::Log::Warning("{}: {}.appKey: expected {} hexadecimal characters", source, kSettingsObject,
                             kAppKeyLength);
    }
    return value;
}

std::string IronSourceInit::ShippedAppKey() {
    const auto text = engine::ContentPath::ReadText(AdParamsConfig::kFile);
    if (!text) return {};
    return ReadAppKey(*text, "ads.json");
}

IronSourceInit::IronSourceInit() : APP_KEY(ShippedAppKey()) {}

IronSourceInit::IronSourceInit(std::string appKey) : APP_KEY(std::move(appKey)) {}

void IronSourceInit::Awake() {
    if (Instance) return;
    Instance = this;
    if (!transform().Parent()) engine::DontDestroyOnLoad(gameObject());
    if (APP_KEY.empty()) return;
    engine::AdNetworkAgent& agent = engine::AdNetworkAgent::Get();
    agent.init(APP_KEY, {engine::AdNetworkAgent::AdUnit::RewardedVideo});
    agent.shouldTrackNetworkState(true);
}

void IronSourceInit::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

void IronSourceInit::OnApplicationPause(bool paused) {
    engine::AdNetworkAgent::Get().onApplicationPause(paused);
}

}  // namespace game
