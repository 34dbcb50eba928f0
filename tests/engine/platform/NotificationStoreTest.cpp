// The desktop notification store: what is scheduled outlives the program, a later scheduling replaces an
// earlier one, two deliverers never show the same notification, repeats come back, a damaged file is
// moved aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/NotificationStore.h"
#include "support/TempDir.h"

namespace {

using engine::LocalClock;
using engine::LocalTime;
using engine::NotificationStatus;
using engine::NotificationStore;

// Takes a notification through its life in the store: Schedule makes it pending, ClaimDue hands it
// to one deliverer until a given time, and MarkShown records the server's id or ReleaseClaim gives
// it back. TakeShownId finally yields that id and forgets it. The tests pass the current time in
// as an argument, so the clock needs no fixing. Two stores opened on the same folder stand for two
// processes and meet only in the file.
LocalTime At(const char* text) { return *LocalClock::Parse(text); }

// The text is derived from the title, so a test can tell that a replacement changed the whole
// notification and not just its title. No repeat is set; the repeating test adds its own.
engine::LocalNotification Reminder(const char* title, const char* fires) {
    engine::LocalNotification n;
    n.title = title;
    n.text = std::string(title) + " text";
    n.smallIcon = "icon_small";
    n.largeIcon = "icon_large";
    n.fireTime = At(fires);
    return n;
}

class NotificationStoreTest : public ::testing::Test {
protected:
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed opening is
    // recorded here and the null pointer still goes to the caller.
    std::unique_ptr<NotificationStore> Open() {
        auto store = NotificationStore::Open(dir.Str());
        EXPECT_TRUE(store != nullptr);
        return store;
    }
    testing_support::TempDir dir{"dfr-notif"};
};

TEST_F(NotificationStoreTest, WhatIsScheduledOutlivesTheProgramAndALaterOneReplacesTheEarlier) {
    {
        // The inner scope closes this store before the next one opens, so what is read below must
        // come from the file.
        auto store = Open();
        ASSERT_TRUE(store->PutChannel({"dustfang_rally", "Default Channel",
                                       engine::NotificationImportance::High, "DFR notifications"}));
        ASSERT_TRUE(store->Schedule(1, "dustfang_rally", Reminder("Weekly", "2024-05-03T09:30")));
        ASSERT_TRUE(store->Schedule(2, "dustfang_rally", Reminder("Early", "2024-05-02T12:00")));
        // Moves id 2 from 2 May to 5 May. Had the earlier time stayed, id 2 would come before id 1
        // in the pending list.
        ASSERT_TRUE(store->Schedule(2, "dustfang_rally", Reminder("Wake up", "2024-05-05T09:30")));
    }
    auto store = Open();
    const auto pending = store->Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].id, 1) << "earliest first";
    EXPECT_EQ(pending[1].id, 2);
    EXPECT_EQ(pending[1].notification.title, "Wake up");
    EXPECT_EQ(pending[1].notification.text, "Wake up text");
    EXPECT_EQ(pending[1].notification.smallIcon, "icon_small");
    EXPECT_EQ(pending[1].notification.largeIcon, "icon_large");
    EXPECT_EQ(LocalClock::Format(pending[1].notification.fireTime), "2024-05-05T09:30:00");
    EXPECT_EQ(store->Status(2), NotificationStatus::Scheduled);
    EXPECT_EQ(store->Status(3), NotificationStatus::Unknown);
    auto channel = store->Channel("dustfang_rally");
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->importance, engine::NotificationImportance::High);
    EXPECT_EQ(channel->description, "DFR notifications");
}

TEST_F(NotificationStoreTest, ADueOneIsShownOnceEvenWithTwoDeliverersAndThenReadsAsDelivered) {
    auto game = Open();
    auto timer = Open();  // the systemd timer's process, on its own connection
    game->Schedule(1, "c", Reminder("Weekly", "2024-05-03T09:30"));
    game->Schedule(2, "c", Reminder("Wake up", "2024-05-05T09:30"));

    const LocalTime now = At("2024-05-03T09:31");
    EXPECT_TRUE(game->ClaimDue(At("2024-05-03T09:29"), At("2024-05-03T09:30")).empty()) << "not due yet";
    // The second argument is when the claim ends, here 09:32; the timer asks at 09:31 and so gets
    // nothing.
    auto claimed = game->ClaimDue(now, now + std::chrono::minutes(1));
    ASSERT_EQ(claimed.size(), 1u);
    EXPECT_EQ(claimed[0].id, 1);
    EXPECT_TRUE(timer->ClaimDue(now, now + std::chrono::minutes(1)).empty()) << "held by the game";

    EXPECT_TRUE(game->MarkShown(claimed[0], 77, now));
    EXPECT_EQ(timer->Status(1), NotificationStatus::Delivered);
    // By 10 May both fire times have passed and the claim on id 1 has long ended, so only its
    // delivered state keeps it out.
    EXPECT_TRUE(timer->ClaimDue(At("2024-05-10T00:00"), At("2024-05-10T00:01")).size() == 1u)
        << "only the wake-up one is left to show";
    EXPECT_EQ(game->TakeShownId(1), 77u);
    EXPECT_EQ(game->TakeShownId(1), std::nullopt) << "forgotten once taken";
}

TEST_F(NotificationStoreTest, AClaimLapsesAndAClaimGivenBackIsShownLater) {
    auto store = Open();
    store->Schedule(1, "c", Reminder("Weekly", "2024-05-03T09:30"));
    const LocalTime now = At("2024-05-03T10:00");
    auto first = store->ClaimDue(now, now + std::chrono::minutes(1));
    ASSERT_EQ(first.size(), 1u);
    // The first claim ran until 10:01 and this one asks at 10:02, so it succeeds and holds until
    // 10:03.
    EXPECT_EQ(store->ClaimDue(now + std::chrono::minutes(2), now + std::chrono::minutes(3)).size(), 1u)
        << "a deliverer that died lets go after its claim";
    store->ReleaseClaim(first[0]);
    // At 10:00 the second claim would still have three minutes to run, so the notification is free
    // only because it was released.
    EXPECT_EQ(store->ClaimDue(now, now).size(), 1u);
}

TEST_F(NotificationStoreTest, ANotificationScheduledAnewWhileShownStaysPendingAndReplacesTheShownOne) {
    auto store = Open();
    store->Schedule(2, "c", Reminder("Old", "2024-05-03T09:30"));
    const LocalTime now = At("2024-05-03T10:00");
    auto claimed = store->ClaimDue(now, now + std::chrono::minutes(1));
    ASSERT_EQ(claimed.size(), 1u);
    // Same id as the claimed one, so the copy in claimed no longer matches what the store holds.
    store->Schedule(2, "c", Reminder("New", "2024-05-06T09:30"));  // the game started meanwhile

    // False tells the deliverer that what it showed has been superseded. Marking id 2 delivered
    // here would lose the new reminder of 6 May.
    EXPECT_FALSE(store->MarkShown(claimed[0], 5, now));
    EXPECT_EQ(store->Status(2), NotificationStatus::Scheduled);
    auto pending = store->Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].notification.title, "New");
    EXPECT_EQ(pending[0].shownId, 5u) << "so that showing it replaces the old one on the screen";
}

TEST_F(NotificationStoreTest, ARepeatingOneComesBackOnItsOwnRhythm) {
    auto store = Open();
    auto weekly = Reminder("Weekly", "2024-05-01T09:00");
    weekly.repeatInterval = std::chrono::hours(24 * 7);
    store->Schedule(1, "c", weekly);
    const LocalTime now = At("2024-05-16T12:00");  // two showings missed while the computer was off
    auto claimed = store->ClaimDue(now, now + std::chrono::minutes(1));
    ASSERT_EQ(claimed.size(), 1u);
    EXPECT_TRUE(store->MarkShown(claimed[0], 9, now));
    EXPECT_EQ(store->Status(1), NotificationStatus::Scheduled);
    // Counted in weeks from 1 May 09:00: 8 and 15 May are past on the 16th, so the next is 22 May
    // at 09:00. Counting from the late showing would give 23 May at 12:00 instead.
    EXPECT_EQ(LocalClock::Format(store->Pending().at(0).notification.fireTime), "2024-05-22T09:00:00");
}

TEST_F(NotificationStoreTest, CancellingDropsAPendingOneAndLeavesADeliveredOne) {
    auto store = Open();
    store->Schedule(1, "c", Reminder("Weekly", "2024-05-03T09:30"));
    store->Schedule(2, "c", Reminder("Wake up", "2024-05-05T09:30"));
    // Lies between the two fire times, so only id 1 is claimed and id 2 stays pending.
    const LocalTime now = At("2024-05-04T00:00");
    auto claimed = store->ClaimDue(now, now);
    ASSERT_EQ(claimed.size(), 1u);
    store->MarkShown(claimed[0], 3, now);

    // The same call on both ids: the outcome depends on whether the notification was already
    // shown.
    store->Cancel(1);
    store->Cancel(2);
    EXPECT_EQ(store->Status(1), NotificationStatus::Delivered);
    EXPECT_EQ(store->Status(2), NotificationStatus::Unknown);
    EXPECT_TRUE(store->Pending().empty());
    // The server's id has to survive Cancel, since it is needed to close the notification on the
    // screen.
    EXPECT_EQ(store->TakeShownId(1), 3u);
    EXPECT_EQ(store->Status(1), NotificationStatus::Unknown) << "taken off the screen";
}

TEST_F(NotificationStoreTest, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the store opens it. It does not begin with the header SQLite looks for.
    std::ofstream(dir.File(NotificationStore::kFileName))
        << "not a database, only some text that is long enough";
    // Set up before opening, because the warning is logged while the store opens.
    engine::LogCapture log(engine::LogLevel::Warning);
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->Pending().empty());
    EXPECT_TRUE(store->Schedule(1, "c", Reminder("Weekly", "2024-05-03T09:30")));
    EXPECT_TRUE(log.ContainsSubstring("moved aside"));
    // Only the start of the new name is known, so the folder is searched for it.
    bool aside = false;
    for (const auto& e : std::filesystem::directory_iterator(dir.path))
        aside = aside || e.path().filename().string().starts_with("notifications.sqlite3.corrupt-");
    EXPECT_TRUE(aside);
}

TEST_F(NotificationStoreTest, AFolderThatCannotHoldAStoreGivesNone) {
    std::ofstream(dir.File("file")) << "x";
    engine::LogCapture log(engine::LogLevel::Warning);
    // A regular file stands where the folder should be. The fixture's Open is bypassed because it
    // expects a store.
    EXPECT_EQ(NotificationStore::Open(dir.File("file")), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("no notifications this run"));
}

}  // namespace
