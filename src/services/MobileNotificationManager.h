#pragma once
// MobileNotificationManager: decides, when it starts, which reminders to schedule through the published
// Notifications — a weekly one only when none is pending (its status is unknown or delivered), and a
// wake-up one at every start, pushed back to 72 hours after the latest start. It sits on the persistent
// root beside the wrapper, so it starts once per launch.
//
// The wake-up reminder shows the wake-up lists (wakeUpTitle[j], wakeUpContent[j]): they were written
// to call a player back ("a free upgrade is waiting", "today's challenge"), and with the weekly lists
// both reminders could show the same words. The texts are read from the text resource, in the reminder
// language (ReminderLanguage), when the reminders are scheduled.
//
// The indices are drawn from a generator of the manager's own, so that whether a reminder was pending
// does not shift the game's random numbers, and a seeded run plays the same either way.
#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "services/NotificationsConfig.h"

namespace engine {
class SceneObject;
}

namespace game {

// MobileNotificationManager: schedules the weekly and wake-up reminders at start.
class MobileNotificationManager : public engine::Behaviour {
public:
    static constexpr const char* kCreatingLine = "Creating the notif";
    static constexpr const char* kWaitingLine = "waiting for notif";
    static constexpr std::chrono::hours kWeeklyDelay{24};
    // The wake-up reminder is asked for 24 hours ahead, then replaced by one 72 hours ahead.
    static constexpr std::chrono::hours kFirstWakeUpDelay{24};
    static constexpr std::chrono::hours kWakeUpDelay{72};

    // Adds a manager whose lists come from `config`'s text keys (none: the lists stay as set).
    static MobileNotificationManager& AddTo(engine::SceneObject& object,
                                            std::optional<NotificationsConfig> config);

    // Titles and texts, paired by index; filled from textKeys at Start when there are keys.
    std::vector<std::string> weeklyTitle;
    std::vector<std::string> weeklyContent;
    std::vector<std::string> wakeUpTitle;
    std::vector<std::string> wakeUpContent;
    std::optional<NotificationsConfig> textKeys;
    std::mt19937 random{std::random_device{}()};

    void Start() override;

    // The language code the reminders are written in: the stored language choice; without one, the
    // desktop's language when the game has it (a first start in a German desktop reads German);
    // otherwise the start-up language.
    static std::string ReminderLanguage();
    // The four lists with the texts of `keys` in the language of `languageCode`; a key without a text
    // there takes its Simplified Chinese one (the game's default language).
    void ReadTexts(const NotificationsConfig& keys, std::string_view languageCode);

private:
    // Uniform in [0, count).
    size_t Draw(size_t count);
};

}  // namespace game
