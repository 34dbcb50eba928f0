#pragma once
// Notifications: the game's one wrapper of the platform's local-notification service, kept across
// scenes (the first one is published as i, later copies destroy themselves). It registers the game's
// channel before every scheduling, keeps fire times out of the night, and schedules, cancels and removes
// notifications by identifier. Without a service (tests, tools) nothing is scheduled and every status
// reads as unavailable.
#include <chrono>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/platform/LocalNotification.h"

namespace engine {
class LocalNotificationService;
}

namespace game {

class NotificationsConfig;

// Notifications: persistent wrapper of the local-notification service.
class Notifications : public engine::Behaviour {
public:
    // Repeating notifications come back after this long.
    static constexpr std::chrono::hours kRepeatInterval{7 * 24};
    // Hours of the night rule: a fire time from kNightStartHour:00 to kMorningHour:00 (exclusive) moves to
    // the morning.
    static constexpr int kMorningHour = 8;
    static constexpr int kNightStartHour = 22;

    static engine::Ref<Notifications> i;

    // Adds a wrapper to `object` with the shipped channel and icons (content/config/notifications.json).
    // The persistent root uses this.
    static Notifications& AddTo(engine::SceneObject& object, const NotificationsConfig* config);

    // The notification identifiers.
    int NOTIF_WEEKLY = 1;
    int NOTIF_WAKEUP = 2;

    // The channel registered before every scheduling, and every notification's icons and accent colour.
    engine::NotificationChannel channel{"dustfang_rally", "Default Channel",
                                        engine::NotificationImportance::High, "DFR notifications"};
    std::string smallIcon = "icon_small";
    std::string largeIcon = "icon_large";
    engine::Color accentColor{1.0f, 1.0f, 1.0f, 1.0f};

    void Awake() override;
    void OnDestroy() override;

    // Schedules `_id` for `_date` (moved out of the night), replacing whatever `_id` had scheduled; it
    // repeats every seven days when repeatCount is not 0. `_callback` is not used.
    void ScheduleNotification(int _id, engine::LocalTime _date, const std::string& _title,
                              const std::string& _text, const std::string& _callback, int repeatCount);
    void CancelNotification(int id);
    // Takes a shown notification off the screen; whatever the service raises is swallowed.
    void CancelDisplayedNotification(int id);
    engine::NotificationStatus CheckStatus(int id);
    // A local-notification service is there to ask (none in tests and tools).
    static bool HasService() { return Service() != nullptr; }

    // The night rule: an hour of 7 or less moves forward by (8 − hour) hours; then an hour of 22 or more
    // moves forward by 10, so 22:00–07:59 becomes a morning time of 08:00–09:59.
    static engine::LocalTime KeepOutOfTheNight(engine::LocalTime date);

private:
    static engine::LocalNotificationService* Service();
};

}  // namespace game
