/*
 * Takes the ad network's key out of the ad configuration text and hands it to the agent in Awake.
 * The default constructor gets the key through ShippedAppKey, which passes the file's text to
 * ReadAppKey; the other constructor takes a key as given. Either way APP_KEY is filled before
 * Awake looks at it, and an empty string means there is no key to start with.
 */
#include "services/IronSourceInit.h"

#include <cctype>
#include <optional>

#include "engine/content/ContentPath.h"
#include "engine/content/RecordReader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AdNetworkAgent.h"
#include "services/AdParamsConfig.h"

namespace game {

engine::Ref<IronSourceInit> IronSourceInit::Instance;

std::string IronSourceInit::ReadAppKey(std::string_view json, std::string_view source) {
    std::string error;
    bool absent = false;  // no network section at all: the desktop build leaves it out on purpose
    // The result is two optionals deep: the outer one is empty when the text gives no record, the
    // inner one when the section or its appKey string is missing. Both must hold before **key is
    // taken.
    const auto key =
        engine::RecordReader::ParseText(json, source, error, [&absent](const engine::RecordReader& root) {
            const nlohmann::json* network = root.Find(kSettingsObject);
            absent = !network;
            if (!network || !network->is_object()) return std::optional<std::string>();
            auto key = network->find("appKey");
            if (key == network->end() || !key->is_string()) return std::optional<std::string>();
            return std::optional<std::string>(key->get<std::string>());
        });
    if (!key || !*key) {
        if (!error.empty()) engine::Log::Warning("{}", error);
        engine::Log::Write(
            absent ? engine::LogLevel::Info : engine::LogLevel::Warning,
            fmt::format("{}: {}.appKey: missing; the ad network is not started", source, kSettingsObject));
        return {};
    }
    const std::string& value = **key;
    bool hex = value.size() == kAppKeyLength;
    // The character is unsigned because std::isxdigit is undefined for the negative values a plain
    // char can hold.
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
    // Published before the key is checked, so Instance is set even when the agent is not started.
    Instance = this;
    if (!transform().Parent()) engine::DontDestroyOnLoad(gameObject());
    if (APP_KEY.empty()) return;
    engine::AdNetworkAgent& agent = engine::AdNetworkAgent::Get();
    agent.init(APP_KEY, {engine::AdNetworkAgent::AdUnit::RewardedVideo});
    agent.shouldTrackNetworkState(true);
}

void IronSourceInit::OnDestroy() {
    // A later copy is not Instance, so its end must leave the first one published.
    if (Instance.Get() == this) Instance.Reset();
}

void IronSourceInit::OnApplicationPause(bool paused) {
    engine::AdNetworkAgent::Get().onApplicationPause(paused);
}

}  // namespace game
