/*
 * Converts notification importance to and from its lower-case name; the two functions must list
 * the same pairs.
 */
#include "engine/platform/LocalNotification.h"

namespace engine {

// The match is exact, so "High" or an empty name gives nullopt and the caller picks the fallback.
std::optional<NotificationImportance> ParseNotificationImportance(std::string_view name) {
    if (name == "low") return NotificationImportance::Low;
    if (name == "default") return NotificationImportance::Default;
    if (name == "high") return NotificationImportance::High;
    return std::nullopt;
}

const char* NotificationImportanceName(NotificationImportance importance) {
    switch (importance) {
        case NotificationImportance::Low:
            return "low";
        case NotificationImportance::Default:
            return "default";
        case NotificationImportance::High:
            return "high";
    }
    // Reached only by a value outside the enumerators.
    return "default";
}

}  // namespace engine
