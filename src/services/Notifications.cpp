/*
 * Passes the game's reminders on to the platform's notification service, which is looked up
 * through Service on each call instead of being kept. Callers reach the wrapper through i, which
 * Awake sets and OnDestroy clears. Scheduling builds one notification from the caller's texts and
 * the wrapper's own channel, icons and colour, so those fields must be set before the first call.
 */
#include "services/Notifications.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/LocalNotificationService.h"
#include "engine/platform/PlatformBridge.h"
#include "services/NotificationsConfig.h"

namespace game {

engine::Ref<Notifications> Notifications::i;

// A null `config` leaves the channel and icons at the defaults of the class.
Notifications& Notifications::AddTo(engine::SceneObject& object, const NotificationsConfig* config) {
    Notifications& n = object.AddComponent<Notifications>();
    if (config) {
        n.channel = config->channel;
        n.smallIcon = config->smallIcon;
        n.largeIcon = config->largeIcon;
    }
    return n;
}

void Notifications::Awake() {
    if (i) {
        // The whole object goes, along with whatever other components sit on it, not just this
        // one.
        engine::Destroy(gameObject());
        return;
    }
    i = this;
    if (!transform().Parent()) engine::DontDestroyOnLoad(gameObject());
}

void Notifications::OnDestroy() {
    if (i.Get() == this) i.Reset();
}

engine::LocalNotificationService* Notifications::Service() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return engine::PlatformBridge::Get().Notifications();
}

// Whole hours are added, so the minutes stay as they were: 03:20 gains 5 hours and becomes 08:20,
// while 22:45 gains 10 and becomes 08:45 the next day. The hour is read again for the second test,
// and a time already moved to 8 does not meet it.
engine::LocalTime Notifications::KeepOutOfTheNight(engine::LocalTime date) {
    const int hour = engine::LocalClock::Hour(date);
    if (hour < kMorningHour) date += std::chrono::hours(kMorningHour - hour);
    // From the start of the night to the next morning: 10 hours.
    if (engine::LocalClock::Hour(date) >= kNightStartHour)
        date += std::chrono::hours(24 - kNightStartHour + kMorningHour);
    return date;
}

void Notifications::ScheduleNotification(int _id, engine::LocalTime _date, const std::string& _title,
                                         const std::string& _text, const std::string& /*_callback*/,
                                         int repeatCount) {
    engine::LocalNotificationService* service = Service();
    if (!service) return;
    service->CancelScheduledNotification(_id);
    // Has to come before sending, because the notification refers to the channel by its id, and
    // Android 8 and later show nothing for a channel that does not exist.
    service->RegisterNotificationChannel(channel);
    engine::LocalNotification notification;
    notification.title = _title;
    notification.text = _text;
    notification.smallIcon = smallIcon;
    notification.largeIcon = largeIcon;
    // With a count of 0 the interval is left untouched and the notification fires once; the size
    // of any other count makes no difference.
    if (repeatCount != 0) notification.repeatInterval = kRepeatInterval;
    notification.fireTime = KeepOutOfTheNight(_date);
    notification.color = accentColor;
    service->SendNotificationWithExplicitID(notification, channel.id, _id);
}

void Notifications::CancelNotification(int id) {
    if (engine::LocalNotificationService* service = Service()) service->CancelScheduledNotification(id);
}

void Notifications::CancelDisplayedNotification(int id) {
    engine::LocalNotificationService* service = Service();
    if (!service) return;
    // Two handlers are needed: the first can log a reason, the second catches what does not derive
    // from std::exception.
    try {
        service->CancelDisplayedNotification(id);
    } catch (const std::exception& e) {
        // The phone's service raises when the notification is gone already or the service is not there;
        // neither is the game's concern.
        engine::Log::Info("Notifications: notification {} could not be taken away: {}", id, e.what());
    } catch (...) {
        engine::Log::Info("Notifications: notification {} could not be taken away", id);
    }
}

engine::NotificationStatus Notifications::CheckStatus(int id) {
    engine::LocalNotificationService* service = Service();
    return service ? service->CheckScheduledNotificationStatus(id) : engine::NotificationStatus::Unavailable;
}

}  // namespace game
