/*
 * Answers the game's platform requests on the desktop: activity calls go to the object set,
 * messages to the engine, and the locale comes from the environment or a test override. A hook in
 * the engine's Platform stage polls the notification service. Activity, service and URL opener may
 * each be absent, and calls check for that.
 */
#include "engine/platform/PlatformBridge.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

namespace engine {

PlatformBridge::PlatformBridge(Engine& e) : engine(e) {
    // Looks the service up on each run, so one set or replaced later is polled too. The hook
    // captures this, which is why the destructor must remove it.
    pollHook = engine.AddStageHook(Engine::Stage::Platform, [this] {
        if (notifications) notifications->Poll();
    });
}

PlatformBridge::~PlatformBridge() { engine.RemoveStageHook(pollHook); }

PlatformBridge& PlatformBridge::Get() { return Engine::Current().Module<PlatformBridge>(); }

bool PlatformBridge::CallActivity(const std::string& method, const std::vector<BridgeValue>& args) {
    if (!activity) return false;
    activity->Call(method, args);
    return true;
}

void PlatformBridge::SendMessage(const std::string& objectName, const std::string& method, const std::string& body) {
    engine.PostMessage(objectName, method, body);
}

// "sr_RS@latin" loses its suffix and splits into "sr" and "RS". Only the language is checked:
// letters, 1 to 8 of them.
std::optional<DeviceLocale> PlatformBridge::ParseLocale(const std::string& text) {
    std::string t = text;
    if (auto dot = t.find_first_of(".@"); dot != std::string::npos) t = t.substr(0, dot);
    if (t.empty() || t == "C" || t == "POSIX") return std::nullopt;
    DeviceLocale l;
    auto sep = t.find_first_of("_-");
    l.language = t.substr(0, sep);
    if (sep != std::string::npos) l.country = t.substr(sep + 1);
    for (char c : l.language) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return std::nullopt;
    }
    if (l.language.empty() || l.language.size() > 8) return std::nullopt;
    return l;
}

static std::optional<std::string> EnvironmentLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        // A variable set to an empty string counts as unset, and the next is tried.
        if (v && *v) return std::string(v);
    }
    return std::nullopt;
}

void PlatformBridge::SetLocaleForTests(std::optional<std::string> text) {
    // The separate flag is needed because nullopt is itself a valid override.
    localeOverridden = true;
    localeOverride = std::move(text);
}

bool PlatformBridge::HasLocaleClass() const {
    // No locale variable at all is a desktop without the class; one set to "C" has the class but no
    // default locale.
    auto text = localeOverridden ? localeOverride : EnvironmentLocale();
    return text.has_value();
}

std::optional<DeviceLocale> PlatformBridge::DefaultLocale() const {
    auto text = localeOverridden ? localeOverride : EnvironmentLocale();
    if (!text) return std::nullopt;
    return ParseLocale(*text);
}

bool PlatformBridge::OpenUrl(const std::string& url) {
    if (urlOpener) return urlOpener(url);
    // SDL_OpenURL returns 0 on success.
    return SDL_OpenURL(url.c_str()) == 0;
}

const BuildSettings& PlatformBridge::Build() {
    if (!build) build = BuildSettings::Load();
    return *build;
}

bool PlatformBridge::OpenStorePage() { return OpenUrl(Build().storePageUrl); }

}  // namespace engine
