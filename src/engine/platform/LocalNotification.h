#pragma once
// LocalNotification: what the local-notification service schedules and shows — a channel to send on,
// a notification with its texts, icons, accent colour, fire time and repeat, and the status the service
// reports for an identifier (numbered as the phone's service numbers them).
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/platform/LocalClock.h"

namespace engine {

enum class NotificationImportance { Low, Default, High };

// "low", "default", "high"; nullopt for other names.
std::optional<NotificationImportance> ParseNotificationImportance(std::string_view name);
const char* NotificationImportanceName(NotificationImportance importance);

struct NotificationChannel {
    std::string id;
    std::string name;
    NotificationImportance importance = NotificationImportance::Default;
    std::string description;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    LocalTime fireTime{};
    // Shown again every interval after the fire time; none: once.
    std::optional<std::chrono::seconds> repeatInterval;
};

enum class NotificationStatus { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };

}  // namespace engine
