#pragma once
// PlatformBridge: everything the phone's platform would answer — the current activity (called by
// method name), messages back to named scene objects between frames, the device locale, the store
// page and the local-notification service. The desktop answers from the environment.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/LocalNotificationService.h"
#include "engine/platform/PlatformActivity.h"

namespace engine {

struct DeviceLocale {
    std::string language;  // "de"
    std::string country;   // "AT", may be empty
};

class PlatformBridge : public EngineModule {
public:
    explicit PlatformBridge(Engine& engine);
    ~PlatformBridge() override;
    PlatformBridge(const PlatformBridge&) = delete;
    PlatformBridge& operator=(const PlatformBridge&) = delete;
    static PlatformBridge& Get();

    // The platform side's activity; null when there is none (the game then takes its off-platform
    // paths, as it does in the editor).
    PlatformActivity* Activity() const { return activity.get(); }
    void SetActivity(std::unique_ptr<PlatformActivity> a) { activity = std::move(a); }
    // Calls a method of the activity by name; false when there is no activity.
    bool CallActivity(const std::string& method, const std::vector<BridgeValue>& args = {});
    // A message to every scene object with this name, delivered at the start of the next frame.
    void SendMessage(const std::string& objectName, const std::string& method, const std::string& body);

    // The locale class: absent when the environment sets no locale variable (the desktop's "no class");
    // DefaultLocale is empty when the variable names no usable locale ("C", "POSIX").
    bool HasLocaleClass() const;
    std::optional<DeviceLocale> DefaultLocale() const;
    // Reads LC_ALL, LC_MESSAGES, LANG in that order ("de_AT.UTF-8" → de, AT); "C"/"POSIX" is none.
    static std::optional<DeviceLocale> ParseLocale(const std::string& text);
    // Tests set what the environment would say; nullopt means no locale at all.
    void SetLocaleForTests(std::optional<std::string> text);

    // Opens a fixed address with the desktop's URL handler (never through a shell).
    bool OpenUrl(const std::string& url);
    // Tests put a recorder in place of the desktop's URL handler; an empty one restores it.
    void SetUrlOpener(std::function<bool(const std::string&)> opener) { urlOpener = std::move(opener); }

    // The build's settings (product name, version, store page), read on first use.
    const BuildSettings& Build();
    void SetBuildForTests(BuildSettings settings) { build = std::move(settings); }
    // The game's store page (the phone's "market://details?id=" link for the build's store application
    // identifier; on the desktop the build's fixed store page address).
    bool OpenStorePage();

    // The local-notification service; null when there is none (tests, tools): the game then treats
    // notifications as unavailable. Polled at the start of every frame.
    LocalNotificationService* Notifications() const { return notifications.get(); }
    void SetNotifications(std::unique_ptr<LocalNotificationService> service) {
        notifications = std::move(service);
    }

private:
    Engine& engine;
    std::unique_ptr<PlatformActivity> activity;
    std::unique_ptr<LocalNotificationService> notifications;
    int pollHook = 0;
    std::function<bool(const std::string&)> urlOpener;
    std::optional<BuildSettings> build;
    bool localeOverridden = false;
    std::optional<std::string> localeOverride;
};

}  // namespace engine
