// The notification wrapper: one published instance, the night rule, what a scheduling registers and
// sends, and the errors of removing a shown notification swallowed.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "services/NotificationTestSupport.h"
#include "services/Notifications.h"

namespace {

using engine::NotificationStatus;
using game::Notifications;
using testing_support::NotificationTest;

// The rule has two halves. Hours 0 to 7 become 8 on the same day, and hours 22 and 23 move ten
// hours on, into the next day. Minutes and seconds are kept in both, so reminders do not all pile
// up on 08:00.
TEST(NotificationsNightRule, MovesEveryNightHourToTheMorningAndLeavesTheDayAlone) {
    struct Case {
        const char* date;
        const char* fires;
    };
    // The edges matter most: 07:59 becomes 08:59 while 08:00 stays, and 21:59 stays while 22:00
    // becomes 08:00 the next day. 23:30 plus ten hours is 09:30, not 08:30.
    const Case cases[] = {
        {"2024-05-01T00:00", "2024-05-01T08:00:00"},
        {"2024-05-01T01:45", "2024-05-01T08:45:00"},
        {"2024-05-01T02:00", "2024-05-01T08:00:00"},
        {"2024-05-01T03:10", "2024-05-01T08:10:00"},
        {"2024-05-01T04:00", "2024-05-01T08:00:00"},
        {"2024-05-01T05:30", "2024-05-01T08:30:00"},
        {"2024-05-01T06:15", "2024-05-01T08:15:00"},
        {"2024-05-01T07:00", "2024-05-01T08:00:00"},
        {"2024-05-01T07:59", "2024-05-01T08:59:00"},
        {"2024-05-01T08:00", "2024-05-01T08:00:00"},
        {"2024-05-01T12:34", "2024-05-01T12:34:00"},
        {"2024-05-01T21:59", "2024-05-01T21:59:00"},
        {"2024-05-01T22:00", "2024-05-02T08:00:00"},
        {"2024-05-01T23:30", "2024-05-02T09:30:00"},
        {"2024-05-01T23:59:59", "2024-05-02T09:59:59"},
        // Over the end of a month and of a year.
        {"2024-02-29T22:30", "2024-03-01T08:30:00"},
        {"2024-12-31T23:00", "2025-01-01T09:00:00"},
    };
    for (const Case& c : cases) {
        auto date = engine::LocalClock::Parse(c.date);
        ASSERT_TRUE(date) << c.date;
        // Format writes the seconds even where the input leaves them out, so the expected texts
        // carry them.
        EXPECT_EQ(engine::LocalClock::Format(Notifications::KeepOutOfTheNight(*date)), c.fires) << c.date;
    }
}

class NotificationsTest : public NotificationTest {
protected:
    // The component wakes inside AddComponent, so the wrapper is already published, or already on
    // its way out, when this returns.
    Notifications& AddWrapper(const char* name = "Notifications") {
        return scene->CreateObject(name).AddComponent<Notifications>();
    }
};

TEST_F(NotificationsTest, TheFirstWrapperIsPublishedAndOutlivesScenesALaterOneDestroysItself) {
    Notifications& first = AddWrapper();
    EXPECT_EQ(Notifications::i.Get(), &first);
    EXPECT_EQ(first.NOTIF_WEEKLY, 1);
    EXPECT_EQ(first.NOTIF_WAKEUP, 2);
    // A Ref turns false once its object is destroyed, so it can be tested after the frame in which
    // the copy goes; a plain reference would dangle.
    engine::Ref<engine::SceneObject> copy(AddWrapper("Copy").gameObject());
    Frames(1);
    EXPECT_FALSE(copy) << "the copy is gone at the end of the frame";

    // The scene change needs a target in the build list with a builder; an empty one will do,
    // since only the wrapper's survival matters.
    engine::SceneManager::SetBuildList({"test", "menu"});
    engine::SceneManager::RegisterBuilder("menu", [](engine::SceneBuild&) {});
    ASSERT_TRUE(engine::SceneManager::LoadScene("menu"));
    Frames(2);
    EXPECT_EQ(Notifications::i.Get(), &first);
    EXPECT_EQ(&first.gameObject().scene(), &engine::SceneManager::persistentScene());
}

TEST_F(NotificationsTest, SchedulingCancelsTheIdRegistersTheChannelAndSendsTheWholeNotification) {
    Notifications& n = AddWrapper();
    n.ScheduleNotification(2, At("2024-05-04T23:30"), "Title", "Text", "unused", 0);

    // Comparing the whole list fixes the order and also rules out extra calls. The channel has to
    // be registered before the send that names it.
    EXPECT_EQ(service->calls, (std::vector<std::string>{"cancel 2", "register dustfang_rally", "send 2"}));
    ASSERT_EQ(service->channels.size(), 1u);
    const engine::NotificationChannel& channel = service->channels[0];
    EXPECT_EQ(channel.id, "dustfang_rally");
    EXPECT_EQ(channel.name, "Default Channel");
    EXPECT_EQ(channel.importance, engine::NotificationImportance::High);
    EXPECT_EQ(channel.description, "DFR notifications");

    const auto& sent = service->notifications.at(2);
    EXPECT_EQ(sent.channelId, "dustfang_rally");
    EXPECT_EQ(sent.notification.title, "Title");
    EXPECT_EQ(sent.notification.text, "Text");
    EXPECT_EQ(sent.notification.smallIcon, "icon_small");
    EXPECT_EQ(sent.notification.largeIcon, "icon_large");
    EXPECT_EQ(sent.notification.color, (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    // 23:30 on the 4th plus ten hours is 09:30 on the 5th.
    EXPECT_EQ(Text(sent.notification.fireTime), "2024-05-05T09:30:00") << "kept out of the night";
    EXPECT_FALSE(sent.notification.repeatInterval);
}

TEST_F(NotificationsTest, ANonZeroRepeatCountRepeatsEverySevenDays) {
    Notifications& n = AddWrapper();
    // Neither sign nor size counts: 1, -1 and 3 all give the same interval of 7 × 24 = 168 hours.
    for (int repeatCount : {1, -1, 3}) {
        n.ScheduleNotification(1, At("2024-05-01T12:00"), "T", "X", "", repeatCount);
        ASSERT_TRUE(service->notifications.at(1).notification.repeatInterval) << repeatCount;
        EXPECT_EQ(*service->notifications.at(1).notification.repeatInterval, std::chrono::hours(168));
    }
    // The same id is used again, so this entry replaces the repeating one and must come without an
    // interval of its own.
    n.ScheduleNotification(1, At("2024-05-01T12:00"), "T", "X", "", 0);
    EXPECT_FALSE(service->notifications.at(1).notification.repeatInterval);
}

TEST_F(NotificationsTest, CancellingDropsOnlyThatId) {
    Notifications& n = AddWrapper();
    n.ScheduleNotification(1, At("2024-05-01T12:00"), "Weekly", "W", "", 0);
    n.ScheduleNotification(2, At("2024-05-01T12:00"), "Wake up", "U", "", 0);
    n.CancelNotification(2);
    // The recording service erases a cancelled notification that was not yet delivered, which is
    // why its status reads Unknown.
    EXPECT_EQ(n.CheckStatus(2), NotificationStatus::Unknown);
    EXPECT_EQ(n.CheckStatus(1), NotificationStatus::Scheduled);
}

TEST_F(NotificationsTest, AnErrorWhileRemovingAShownNotificationIsSwallowed) {
    Notifications& n = AddWrapper();
    service->removalFails = true;
    EXPECT_NO_THROW(n.CancelDisplayedNotification(1));
    // The service writes the call down before it throws, so this shows that the removal was really
    // tried and not skipped.
    EXPECT_EQ(service->calls, (std::vector<std::string>{"remove 1"}));
}

TEST_F(NotificationsTest, WithoutAServiceNothingIsScheduledAndTheStatusIsUnavailable) {
    // The bridge owned the recording service, so the fixture's `service` pointer must not be used
    // from here on.
    engine::PlatformBridge::Get().SetNotifications(nullptr);
    Notifications& n = AddWrapper();
    engine::LogCapture log(engine::LogLevel::Warning);
    n.ScheduleNotification(1, At("2024-05-01T12:00"), "T", "X", "", 0);
    n.CancelNotification(1);
    n.CancelDisplayedNotification(1);
    EXPECT_EQ(n.CheckStatus(1), NotificationStatus::Unavailable);
    // A missing service is an expected state, so none of the four calls may log a warning or
    // worse.
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
