#pragma once
// NotificationsConfig: the reminders' settings as content/config/notifications.json gives them — the
// channel they are sent on, the two icons, and the four five-entry lists of the weekly and wake-up
// notifications. The lists hold text keys of the text resource (localized_texts/text), so each
// reminder reads in the player's language; titles and texts are paired by index.
//
// Shape of the file (every field required but "comment"; unknown fields are errors):
//   "channel": {"id": text, "name": text, "importance": "low" | "default" | "high", "description": text}
//   "smallIcon", "largeIcon": icon resource names
//   "weeklyTitle", "weeklyContent", "wakeUpTitle", "wakeUpContent": lists of text keys; each title list
//       as long as its content list, at least one entry
//   "comment": a string or a list of strings, not read
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/LocalNotification.h"

namespace game {

// NotificationsConfig: the reminders' channel, icons and text-key lists, and their reader.
class NotificationsConfig {
public:
    // Under the content folder.
    static constexpr const char* kFile = "config/notifications.json";

    engine::NotificationChannel channel;
    std::string smallIcon;
    std::string largeIcon;
    std::vector<std::string> weeklyTitle;
    std::vector<std::string> weeklyContent;
    std::vector<std::string> wakeUpTitle;
    std::vector<std::string> wakeUpContent;

    // The record, or nullopt with `error` as "SOURCE: FIELD: problem".
    static std::optional<NotificationsConfig> Parse(std::string_view json, std::string_view source,
                                                    std::string& error);
    // The shipped file; nullopt (logged) when it is missing or bad, and the game sends no reminders.
    static std::optional<NotificationsConfig> LoadShipped();
    // Every text key the lists name, each once, in the order of the file.
    std::vector<std::string> TextKeys() const;
};

}  // namespace game
