// The reminders at start: the weekly one only when none is pending, the wake-up one pushed to 72 hours
// after the latest start, both kept out of the night, with texts in the player's language.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Preferences.h"
#include "localization/TextManager.h"
#include "services/MobileNotificationManager.h"
#include "services/NotificationTestSupport.h"
#include "services/Notifications.h"
#include "services/NotificationsConfig.h"

namespace {

using engine::NotificationStatus;
using game::MobileNotificationManager;
using game::Notifications;
using testing_support::NotificationTest;
using Calls = std::vector<std::string>;

// The letter tells which list a string came from and the digit its index, so "W3" has to appear
// with "w3" and can never be mistaken for a wake-up string.
const std::vector<std::string> kWeeklyTitles = {"W0", "W1", "W2", "W3", "W4"};
const std::vector<std::string> kWeeklyTexts = {"w0", "w1", "w2", "w3", "w4"};
const std::vector<std::string> kWakeUpTitles = {"U0", "U1", "U2", "U3", "U4"};
const std::vector<std::string> kWakeUpTexts = {"u0", "u1", "u2", "u3", "u4"};

class MobileNotificationManagerTest : public NotificationTest {
protected:
    void SetUp() override {
        NotificationTest::SetUp();
        // The Notifications component is in the scene before any manager, because a manager
        // schedules as soon as it starts.
        scene->CreateObject("Notifications").AddComponent<Notifications>();
    }

    // One start of the game at `now`: a manager with the test lists starts on the next frame.
    MobileNotificationManager& StartAt(const char* now, unsigned seed = 1) {
        // The clock, the lists and the seed must all be in place before Frames(1), which runs the
        // manager's start and with it the scheduling. Each call adds another manager to the same
        // scene while the service keeps its notifications, so a second call acts as a later start
        // of the game.
        engine::LocalClock::Fix(At(now));
        MobileNotificationManager& m =
            scene->CreateObject("Manager").AddComponent<MobileNotificationManager>();
        m.weeklyTitle = kWeeklyTitles;
        m.weeklyContent = kWeeklyTexts;
        m.wakeUpTitle = kWakeUpTitles;
        m.wakeUpContent = kWakeUpTexts;
        m.random.seed(seed);
        Frames(1);
        return m;
    }

    // Id 1 is the weekly reminder and id 2 the wake-up one. at() throws when nothing is held under
    // the id, so use Pending where absence is a valid outcome.
    std::string FireTime(int id) const { return Text(service->notifications.at(id).notification.fireTime); }
    bool Pending(int id) const { return service->notifications.count(id) > 0; }
};

// Expects the shift out of the night to keep the minutes: 23:30 moves on by ten hours to 09:30.
// Each reminder leaves three calls in the service's record, namely cancel its id, register the
// channel, send.
TEST_F(MobileNotificationManagerTest, AFirstStartAt2330SchedulesTheWeeklyOneAndTheWakeUpOneOutOfTheNight) {
    engine::LogCapture log;
    StartAt("2024-05-01T23:30");

    EXPECT_TRUE(log.Contains("Creating the notif"));
    EXPECT_FALSE(log.Contains("waiting for notif"));
    // 24 hours later is 23:30 the next day: moved to 09:30 the day after.
    EXPECT_EQ(FireTime(1), "2024-05-03T09:30:00");
    // 23:30 three days later, moved to 09:30 of the following day.
    EXPECT_EQ(FireTime(2), "2024-05-05T09:30:00");
    // The wake-up one is asked for twice, 24 then 72 hours ahead; the second replaces the first.
    EXPECT_EQ(service->calls,
              (Calls{"cancel 1", "register dustfang_rally", "send 1", "cancel 2", "register dustfang_rally",
                     "send 2", "cancel 2", "register dustfang_rally", "send 2"}));
}

// The weekly reminder was due on 29 April and the second start is on 1 May, yet it still counts as
// pending: what the service holds decides, not the clock. The early hour is moved by two hours,
// from 06:15 to 08:15.
TEST_F(MobileNotificationManagerTest, AStartAt0615WithAWeeklyOnePendingSchedulesOnlyTheWakeUpOne) {
    StartAt("2024-04-28T12:00");
    ASSERT_EQ(FireTime(1), "2024-04-29T12:00:00");
    // Forgets the first start's calls, so that the count of "send 1" at the end covers the second
    // start alone.
    service->calls.clear();

    // Created after the first start for the same reason: that start logged "Creating the notif",
    // which must not be seen here.
    engine::LogCapture log;
    StartAt("2024-05-01T06:15");
    EXPECT_TRUE(log.Contains("waiting for notif"));
    EXPECT_FALSE(log.Contains("Creating the notif"));
    EXPECT_EQ(FireTime(1), "2024-04-29T12:00:00") << "the pending weekly one is left alone";
    // 06:15 three days later, moved to 08:15.
    EXPECT_EQ(FireTime(2), "2024-05-04T08:15:00");
    EXPECT_EQ(std::count(service->calls.begin(), service->calls.end(), "send 1"), 0);
}

TEST_F(MobileNotificationManagerTest,
       TwoStartsWithinAnHourKeepTheFirstWeeklyOneAndOneWakeUpOneAfterTheSecond) {
    StartAt("2024-05-01T14:10", 1);
    // A copy, since the second start may replace what the service holds under this id.
    const engine::LocalNotification firstWeekly = service->notifications.at(1).notification;
    // A different seed, so that a weekly reminder drawn afresh could show itself by another title
    // as well as by its time. The wake-up one does move, to 72 hours after 14:55.
    StartAt("2024-05-01T14:55", 2);

    ASSERT_EQ(service->notifications.size(), 2u) << "one weekly and one wake-up notification";
    EXPECT_EQ(service->notifications.at(1).notification.title, firstWeekly.title);
    EXPECT_EQ(FireTime(1), "2024-05-02T14:10:00");
    EXPECT_EQ(FireTime(2), "2024-05-04T14:55:00");
}

TEST_F(MobileNotificationManagerTest, ADeliveredWeeklyOneIsScheduledAgain) {
    StartAt("2024-05-01T10:00");
    // Once delivered, the reminder is no longer pending, and the next start schedules a new one 24
    // hours ahead: 19:20 on 3 May gives 19:20 on 4 May.
    service->Deliver(1);
    engine::LogCapture log;
    StartAt("2024-05-03T19:20");
    EXPECT_TRUE(log.Contains("Creating the notif"));
    EXPECT_EQ(FireTime(1), "2024-05-04T19:20:00");
}

// Neither log line may appear, so the weekly step has to stop before it chooses between creating
// and waiting. The wake-up reminder does not depend on that check and is still set 72 hours ahead.
TEST_F(MobileNotificationManagerTest, UnavailableSchedulesNoWeeklyOneButStillTheWakeUpOne) {
    service->available = false;
    engine::LogCapture log;
    StartAt("2024-05-01T12:00");
    EXPECT_FALSE(log.Contains("Creating the notif"));
    EXPECT_FALSE(log.Contains("waiting for notif"));
    EXPECT_FALSE(Pending(1));
    ASSERT_TRUE(Pending(2));
    EXPECT_EQ(FireTime(2), "2024-05-04T12:00:00");
}

// Forty seeds give every one of the five pairs a chance to be drawn. A draw that left out the
// first or the last index would never show "W0" or "W4", and the sets at the end would hold four
// titles instead of five.
TEST_F(MobileNotificationManagerTest, EachReminderShowsATitleWithItsOwnTextFromItsOwnLists) {
    std::set<std::string> weeklySeen, wakeUpSeen;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // With a weekly reminder still pending, the next start would leave it alone and the same
        // title would be read again for every seed.
        service->notifications.clear();
        StartAt("2024-05-01T12:00", seed);
        const auto& weekly = service->notifications.at(1).notification;
        const auto& wakeUp = service->notifications.at(2).notification;
        // Guards the reads of title[0] and substr(1) below.
        ASSERT_EQ(weekly.title.size(), 2u);
        EXPECT_EQ(weekly.title[0], 'W');
        EXPECT_EQ(weekly.text, "w" + weekly.title.substr(1)) << "paired by index";
        EXPECT_EQ(wakeUp.title[0], 'U') << "the wake-up one reads the wake-up lists";
        EXPECT_EQ(wakeUp.text, "u" + wakeUp.title.substr(1));
        weeklySeen.insert(weekly.title);
        wakeUpSeen.insert(wakeUp.title);
    }
    EXPECT_EQ(weeklySeen.size(), 5u) << "every entry can be drawn";
    EXPECT_EQ(wakeUpSeen.size(), 5u);
}

// One weekly text against five titles stops everything, the wake-up reminder included, although
// its own lists do pair up; a single warning covers it. The manager is set up by hand because
// StartAt would fill in matching lists.
TEST_F(MobileNotificationManagerTest, ListsThatDoNotPairUpScheduleNothing) {
    engine::LocalClock::Fix(At("2024-05-01T12:00"));
    MobileNotificationManager& m = scene->CreateObject("Manager").AddComponent<MobileNotificationManager>();
    m.weeklyTitle = kWeeklyTitles;
    m.weeklyContent = {"only one"};
    m.wakeUpTitle = kWakeUpTitles;
    m.wakeUpContent = kWakeUpTexts;
    engine::LogCapture log(engine::LogLevel::Warning);
    Frames(1);
    EXPECT_TRUE(service->notifications.empty());
    EXPECT_EQ(log.Lines().size(), 1u);
}

// The shipped lists and texts, in the language the player reads.
class ReminderLanguageTest : public NotificationTest {
protected:
    // An empty in-memory store becomes the current one, so a language saved on the machine running
    // the tests cannot decide the result.
    void SetUp() override {
        NotificationTest::SetUp();
        engine::Preferences::SetCurrent(store.get());
        scene->CreateObject("Notifications").AddComponent<Notifications>();
    }
    void TearDown() override {
        // The fixture owns the store and is destroyed after TearDown, so the global pointer must
        // be cleared first or it would be left dangling.
        engine::Preferences::SetCurrent(nullptr);
        NotificationTest::TearDown();
    }

    // A start with the shipped settings: what the wake-up reminder says.
    std::pair<std::string, std::string> WakeUpAfterStart() {
        // Tests set the locale or the stored language before calling this, because InitLanguage
        // picks the language and the reminder's text is fixed when the manager starts on the next
        // frame.
        engine::LocalClock::Fix(At("2024-05-01T12:00"));
        game::TextManager::InitLanguage();
        auto config = game::NotificationsConfig::LoadShipped();
        EXPECT_TRUE(config.has_value());
        // The same seed in every test draws the same pair, so results differ only by language.
        MobileNotificationManager::AddTo(scene->CreateObject("Manager"), config).random.seed(3);
        Frames(1);
        const auto& n = service->notifications.at(2).notification;
        return {n.title, n.text};
    }

    std::unique_ptr<engine::Preferences> store = engine::Preferences::InMemory();
};

TEST_F(ReminderLanguageTest, AFirstStartInAGermanDesktopReadsGerman) {
    engine::PlatformBridge::Get().SetLocaleForTests("de_DE.UTF-8");
    // Seed 3 draws the fourth wake-up pair.
    EXPECT_EQ(WakeUpAfterStart(),
              (std::pair<std::string, std::string>{"Nur noch ein kleines Stück!",
                                                   "Noch etwas mehr Turbo, dann schaffst du es!"}));
}

// Index 8 in the store has to win over the German locale, which by itself gives German in the test
// above.
TEST_F(ReminderLanguageTest, TheStoredLanguageGovernsWhateverTheDesktopSays) {
    engine::PlatformBridge::Get().SetLocaleForTests("de_DE.UTF-8");
    store->SetInt("languageIdx", 8);  // Russian
    EXPECT_EQ(WakeUpAfterStart().second, "Ещё немного турбо — и ты пройдёшь!");
}

// Japanese is not among the game's languages, and the expected text is the same fourth pair in
// Simplified Chinese.
TEST_F(ReminderLanguageTest, ADesktopLanguageTheGameDoesNotHaveReadsTheStartUpLanguage) {
    engine::PlatformBridge::Get().SetLocaleForTests("ja_JP.UTF-8");
    EXPECT_EQ(WakeUpAfterStart(),
              (std::pair<std::string, std::string>{"就差一点儿了", "再多充一点儿氮气，就能通关！"}));
}

// The character 點 is the traditional form; the simplified title in the test above has 点 in its
// place, so falling back to the start-up language would fail here.
TEST_F(ReminderLanguageTest, TraditionalChineseForTaiwanAndHongKong) {
    engine::PlatformBridge::Get().SetLocaleForTests("zh_TW.UTF-8");
    EXPECT_EQ(WakeUpAfterStart().first, "就差一點兒了");
}

}  // namespace
