/*
 * Turns the configured text keys into reminder texts and hands them to Notifications with a fire
 * time. AddTo only stores the keys; Start does the rest in order: it finds the wrapper and its
 * service, picks a language, fills the four lists, checks that they pair up, and then schedules.
 * The lists are therefore final before an index is drawn, and one index serves both the title and
 * its content.
 */
#include "services/MobileNotificationManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/prefs/Preferences.h"
#include "localization/LocalizationManager.h"
#include "localization/TextManager.h"
#include "services/Notifications.h"

namespace game {
namespace {

constexpr const char* kDefaultLanguage = "chn";

}  // namespace

MobileNotificationManager& MobileNotificationManager::AddTo(engine::SceneObject& object,
                                                            std::optional<NotificationsConfig> config) {
    MobileNotificationManager& manager = object.AddComponent<MobileNotificationManager>();
    manager.textKeys = std::move(config);
    return manager;
}

// Each source that gives no usable code falls through to the next. A stored index outside the
// language table, or a language that displayLanguages does not hold, is passed over like a missing
// choice, and _currentLanguage is the answer that needs no lookup.
std::string MobileNotificationManager::ReminderLanguage() {
    const LocalizationManager& texts = LocalizationManager::i();
    if (engine::Preferences::HasCurrent() &&
        engine::Preferences::Current().HasKey(TextManager::kLanguageIdxKey)) {
        const int index = TextManager::languageIdx;
        if (index >= 0 && index < TextManager::kLanguageCount) {
            auto code = texts.displayLanguages.find(TextManager::languages[static_cast<size_t>(index)]);
            if (code != texts.displayLanguages.end()) return code->second;
        }
    }
    if (engine::Engine::HasCurrent()) {
        if (auto locale = engine::PlatformBridge::Get().DefaultLocale()) {
            if (auto code = LocalizationManager::LanguageOfLocale(locale->language, locale->country))
                return *code;
        }
    }
    return texts._currentLanguage;
}

void MobileNotificationManager::ReadTexts(const NotificationsConfig& keys, std::string_view languageCode) {
    const LocalizationManager& texts = LocalizationManager::i();
    std::vector<std::string> missing;
    // Each key adds exactly one entry, falling back from the requested language to
    // kDefaultLanguage and then to the key itself. Skipping a key without a text would shift the
    // later entries and pair titles with the wrong contents. A key that is missing in two places
    // counts twice in the warning.
    auto read = [&](const std::vector<std::string>& from, std::vector<std::string>& to) {
        to.clear();
        for (const std::string& key : from) {
            std::string text = texts.GetText(languageCode, key);
            if (text.empty()) text = texts.GetText(kDefaultLanguage, key);
            if (text.empty()) {
                missing.push_back(key);
                text = key;
            }
            to.push_back(std::move(text));
        }
    };
    read(keys.weeklyTitle, weeklyTitle);
    read(keys.weeklyContent, weeklyContent);
    read(keys.wakeUpTitle, wakeUpTitle);
    read(keys.wakeUpContent, wakeUpContent);
    if (!missing.empty()) {
        engine::Log::Warning(
            "Notifications: no text for {} of the reminders' keys (first \"{}\"); the keys are shown",
            missing.size(), missing.front());
    }
}

// `count` must not be zero, since the remainder would be undefined; Start turns empty lists away
// first. A drawn number of 13 with five entries gives index 3.
size_t MobileNotificationManager::Draw(size_t count) {
    // The generator's own numbers, which the standard fixes, rather than a library's distribution: a
    // seed draws the same reminder everywhere. The bias over five entries is below one in 800 million.
    return static_cast<size_t>(random() % count);
}

void MobileNotificationManager::Start() {
    Notifications* notifications = Notifications::i.Get();
    if (!notifications) {
        engine::Log::Warning(
            "MobileNotificationManager: no Notifications object; no reminders are scheduled");
        return;
    }
    // Without a service there is nothing to ask and nowhere to schedule.
    if (!Notifications::HasService()) return;
    if (textKeys) ReadTexts(*textKeys, ReminderLanguage());
    // Equal sizes let an index drawn from the title list address the content list too. This also
    // covers lists set directly, without textKeys.
    if (weeklyTitle.empty() || weeklyTitle.size() != weeklyContent.size() || wakeUpTitle.empty() ||
        wakeUpTitle.size() != wakeUpContent.size()) {
        engine::Log::Warning(
            "MobileNotificationManager: the title and text lists do not pair up; no reminders");
        return;
    }
    const engine::LocalTime now = engine::LocalClock::Now();

    switch (notifications->CheckStatus(notifications->NOTIF_WEEKLY)) {
        case engine::NotificationStatus::Unknown:
        case engine::NotificationStatus::Delivered: {
            engine::Log::Info("{}", kCreatingLine);
            const size_t k = Draw(weeklyTitle.size());
            notifications->ScheduleNotification(notifications->NOTIF_WEEKLY, now + kWeeklyDelay,
                                                weeklyTitle[k], weeklyContent[k], "", 0);
            break;
        }
        case engine::NotificationStatus::Scheduled:
            engine::Log::Info("{}", kWaitingLine);
            break;
        // Only the weekly reminder is passed over here; the wake-up calls below still run.
        case engine::NotificationStatus::Unavailable:
            break;
    }

    const size_t j = Draw(wakeUpTitle.size());
    // Both calls use the same identifier, and ScheduleNotification cancels what that identifier
    // had pending, so only the second one stays. Their order matters: swapped, the reminder would
    // come after 24 hours instead of 72. For a start on Monday at 23:15, the second call asks for
    // Thursday 23:15, which the night rule moves to Friday 09:15.
    notifications->ScheduleNotification(notifications->NOTIF_WAKEUP, now + kFirstWakeUpDelay, wakeUpTitle[j],
                                        wakeUpContent[j], "", 0);
    notifications->ScheduleNotification(notifications->NOTIF_WAKEUP, now + kWakeUpDelay, wakeUpTitle[j],
                                        wakeUpContent[j], "", 0);
}

}  // namespace game
