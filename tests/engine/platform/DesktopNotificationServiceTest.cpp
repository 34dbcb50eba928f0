// The desktop notification service against a real session bus started by the test, with a notification
// server of the test's own on it (and without one): a due notification reaches the server with its title,
// text and the game's name and then reads as delivered, once; with no server the status is unavailable
// and nothing fails.
#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/DesktopNotificationService.h"
#include "engine/platform/LocalClock.h"
#include "support/NotificationBus.h"
#include "support/TempDir.h"

namespace {

using engine::DesktopNotificationService;
using engine::LocalClock;
using engine::NotificationStatus;
using Mode = DesktopNotificationService::Mode;
using testing_support::TestNotificationServer;
using testing_support::TestSessionBus;

// Runs the service against a bus and a server owned by the test, with time pinned through
// LocalClock::Fix so that a reminder is due or not by choice, without waiting. ScheduleWeekly
// stores notification 1; an Inline service then delivers when DeliverDueNow is called, while a
// Background one works as Poll is called. Outcomes are checked from both ends: the status the
// service reports and what the server received. Services made in one test share the store folder,
// so a second one sees what the first left. At dereferences the parsed result directly, so its
// text must be a valid time.
engine::LocalTime At(const char* text) { return *LocalClock::Parse(text); }

class DesktopNotificationServiceTest : public ::testing::Test {
protected:
    // The fixed time is static state that outlives the fixture; left in place, it would carry over
    // into the next test of the process.
    void TearDown() override { LocalClock::Fix(std::nullopt); }

    // Each call opens the store again in the same folder, which lets a test put a second service
    // beside the game, as the timer would be.
    std::unique_ptr<DesktopNotificationService> Service(Mode mode, const std::string& address) {
        DesktopNotificationService::Settings settings{"Dustfang Rally", "dustfang-rally", "dustfang-rally",
                                                      address};
        return std::make_unique<DesktopNotificationService>(engine::NotificationStore::Open(data.Str()),
                                                            settings, mode);
    }

    // The weekly reminder, due at 09:30 on 3 May.
    static void ScheduleWeekly(DesktopNotificationService& service,
                               const char* title = "The zombies are closing in!") {
        // The High importance set here is what the first test expects to arrive as urgency 1.
        service.RegisterNotificationChannel(
            {"dustfang_rally", "Default Channel", engine::NotificationImportance::High, "DFR notifications"});
        engine::LocalNotification n;
        n.title = title;
        n.text = "Hit the gas and race for the next camp.";
        n.smallIcon = "icon_small";
        n.largeIcon = "icon_large";
        // A constant, so the clock decides: at 2 May 12:00 it is still to come, at 3 May 10:00 it
        // is half an hour overdue.
        n.fireTime = At("2024-05-03T09:30");
        // The id is 1 on every call, so scheduling twice exercises replacement.
        service.SendNotificationWithExplicitID(n, "dustfang_rally", 1);
    }

    // A fixture member, so the folder outlives the services, which are locals of the test bodies.
    testing_support::TempDir data{"dfr-notif-data"};
};

TEST_F(DesktopNotificationServiceTest, ADueNotificationReachesTheServerThenReadsAsDeliveredOnce) {
    TestSessionBus bus;
    TestNotificationServer server(bus.Address());
    auto service = Service(Mode::Inline, bus.Address());
    LocalClock::Fix(At("2024-05-02T12:00"));
    ScheduleWeekly(*service);
    EXPECT_EQ(service->CheckScheduledNotificationStatus(1), NotificationStatus::Scheduled);
    // Zero means that a server was there and nothing was due; with no server the result is
    // nullopt, as a later test checks.
    EXPECT_EQ(service->DeliverDueNow(), 0) << "not due yet";

    LocalClock::Fix(At("2024-05-03T09:31"));
    EXPECT_EQ(service->DeliverDueNow(), 1);
    const auto received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].appName, "Dustfang Rally");
    EXPECT_EQ(received[0].appIcon, "dustfang-rally");
    EXPECT_EQ(received[0].desktopEntry, "dustfang-rally");
    EXPECT_EQ(received[0].summary, "The zombies are closing in!");
    EXPECT_EQ(received[0].body, "Hit the gas and race for the next camp.");
    EXPECT_EQ(received[0].urgency, 1) << "a high channel is an ordinary reminder on the desktop";
    // In the desktop notification protocol 0 asks for a new notification, not for the replacement
    // of one on screen.
    EXPECT_EQ(received[0].replacesId, 0u);
    EXPECT_EQ(service->CheckScheduledNotificationStatus(1), NotificationStatus::Delivered);

    // The clock still reads 09:31, so only the recorded delivery keeps the reminder from being
    // found due again.
    EXPECT_EQ(service->DeliverDueNow(), 0);
    EXPECT_EQ(server.Received().size(), 1u) << "shown once";
}

TEST_F(DesktopNotificationServiceTest, TheRunningGameDeliversInTheBackgroundAndTheTimerFindsNothingLeft) {
    TestSessionBus bus;
    TestNotificationServer server(bus.Address());
    LocalClock::Fix(At("2024-05-03T10:00"));
    auto game = Service(Mode::Background, bus.Address());
    ScheduleWeekly(*game);
    // Measured on the steady clock because LocalClock stands still here; without the limit a lost
    // delivery would hang the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (game->CheckScheduledNotificationStatus(1) != NotificationStatus::Delivered &&
           std::chrono::steady_clock::now() < deadline) {
        game->Poll();  // what every frame does
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(game->CheckScheduledNotificationStatus(1), NotificationStatus::Delivered);
    ASSERT_EQ(server.Received().size(), 1u);
    EXPECT_EQ(server.Received()[0].summary, "The zombies are closing in!");

    // Opened while the game still runs: finding nothing shows that the delivery was recorded in
    // the store, not just in the game's memory.
    auto timer = Service(Mode::Inline, bus.Address());
    EXPECT_EQ(timer->DeliverDueNow(), 0);
    EXPECT_EQ(server.Received().size(), 1u);
}

TEST_F(DesktopNotificationServiceTest, AShownNotificationIsTakenAwayAndALaterOneWithItsIdReplacesIt) {
    TestSessionBus bus;
    TestNotificationServer server(bus.Address());
    auto service = Service(Mode::Inline, bus.Address());
    LocalClock::Fix(At("2024-05-03T10:00"));
    ScheduleWeekly(*service, "First");
    ASSERT_EQ(service->DeliverDueNow(), 1);
    const uint32_t shown = server.Received().at(0).id;

    ScheduleWeekly(*service, "Second");
    ASSERT_EQ(service->DeliverDueNow(), 1);
    EXPECT_EQ(server.Received().at(1).replacesId, shown) << "the same id replaces what is on the screen";

    service->CancelDisplayedNotification(1);
    // One close is enough for two showings, because the replacement kept the id of the first.
    EXPECT_EQ(server.Closed(), (std::vector<uint32_t>{shown}));
    EXPECT_EQ(service->CheckScheduledNotificationStatus(1), NotificationStatus::Unknown);
}

TEST_F(DesktopNotificationServiceTest, WithNoServerOnTheBusTheStatusIsUnavailableAndNothingFails) {
    TestSessionBus bus;
    LocalClock::Fix(At("2024-05-03T10:00"));
    auto game = Service(Mode::Background, bus.Address());
    EXPECT_EQ(game->CheckScheduledNotificationStatus(1), NotificationStatus::Unavailable);
    ScheduleWeekly(*game);
    for (int i = 0; i < 20; ++i) game->Poll();
    // Cancelling reports the absent server by throwing, whereas the polls above pass quietly.
    EXPECT_THROW(game->CancelDisplayedNotification(1), engine::NotificationServiceError);

    auto timer = Service(Mode::Inline, bus.Address());
    EXPECT_EQ(timer->DeliverDueNow(), std::nullopt);
    // Kept for when a server answers.
    ASSERT_EQ(timer->Store()->Pending().size(), 1u);
    TestNotificationServer late(bus.Address());
    auto again = Service(Mode::Inline, bus.Address());
    EXPECT_EQ(again->DeliverDueNow(), 1);
}

TEST_F(DesktopNotificationServiceTest, WithoutABusTheStatusIsUnavailableAtOnce) {
    const auto started = std::chrono::steady_clock::now();
    // Names a socket path in the temporary folder where nothing listens, so connecting has to
    // fail.
    auto game = Service(Mode::Background, "unix:path=" + data.File("no-bus-here"));
    EXPECT_EQ(game->CheckScheduledNotificationStatus(1), NotificationStatus::Unavailable);
    ScheduleWeekly(*game);
    game->Poll();
    // Destroyed before the time is taken, so that shutting down a background service counts
    // towards the 500 ms too.
    game.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
}

}  // namespace
