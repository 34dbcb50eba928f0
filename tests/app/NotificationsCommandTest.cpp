// The desktop reminders from the outside, as a player's desktop sees them: the real program on a session
// bus of the test's own with the test's notification server. A first start (in a German desktop) leaves
// exactly one weekly and one wake-up reminder at the times the rules give, in German; `notifications
// deliver` with the clock moved past them shows both, once.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "localization/LocalizationManager.h"
#include "support/ChildProgram.h"
#include "support/NotificationBus.h"
#include "support/TempDir.h"

namespace {

using testing_support::TempDir;
using testing_support::TestNotificationServer;
using testing_support::TestSessionBus;

using ProgramRun = testing_support::ChildRun;

// The program with these arguments and the data folder, in a German desktop on `busAddress`.
ProgramRun Program(std::vector<std::string> args, const TempDir& data, const std::string& busAddress) {
    args.insert(args.begin(), DFR_GAME_BINARY);
    args.insert(args.end(), {"--data-dir", data.File("data")});
    std::vector<std::string> env = testing_support::EnvironmentWithout(
        {"LC_ALL=", "LC_MESSAGES=", "LANG=", "DBUS_SESSION_BUS_ADDRESS=", "XDG_RUNTIME_DIR="});
    env.insert(env.end(), {"LC_ALL=de_DE.UTF-8", "DBUS_SESSION_BUS_ADDRESS=" + busAddress,
                           "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    return testing_support::RunChild(std::move(args), std::move(env), data.Str());
}

std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The German texts of a reminder list: "NOTIF_WEEKLY_TITLE_" + 1…5.
std::vector<std::string> German(const std::string& prefix) {
    game::LocalizationManager& texts = game::LocalizationManager::i();
    if (texts.localizedContent.empty()) texts.init("German");
    std::vector<std::string> list;
    for (int i = 1; i <= 5; ++i) list.push_back(texts.GetText("de", prefix + std::to_string(i)));
    return list;
}

int IndexIn(const std::vector<std::string>& list, const std::string& text) {
    auto it = std::find(list.begin(), list.end(), text);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

TEST(NotificationsCommandTest, AFirstStartLeavesOneWeeklyAndOneWakeUpReminderAndDeliverShowsBothOnce) {
    TestSessionBus bus;
    TempDir data{"dfr-reminders"};
    // Before the desktop's notification server is up, the timer's run has nothing to show to.
    ProgramRun early = Program({"notifications", "deliver"}, data, bus.Address());
    EXPECT_EQ(early.exitCode, 0) << "not a failure of the timer's run";
    EXPECT_NE(early.err.find("no notification server answers"), std::string::npos) << early.err;

    TestNotificationServer server(bus.Address());

    // The splash takes five seconds of game time; the first real scene starts the reminders.
    ProgramRun start =
        Program({"--headless", "--mute", "--seconds", "6", "--now", "2024-05-01T23:30"}, data, bus.Address());
    ASSERT_EQ(start.exitCode, 0) << start.err;

    ProgramRun list = Program({"notifications", "list"}, data, bus.Address());
    ASSERT_EQ(list.exitCode, 0) << list.err;
    const auto pending = Lines(list.out);
    ASSERT_EQ(pending.size(), 2u) << list.out;
    const nlohmann::json& weekly = pending[0];
    const nlohmann::json& wakeUp = pending[1];
    EXPECT_EQ(weekly["id"], 1);
    // 24 hours after 23:30 is night: 09:30 the morning after.
    EXPECT_EQ(weekly["fireTime"], "2024-05-03T09:30:00");
    EXPECT_EQ(wakeUp["id"], 2);
    // 72 hours after the start, out of the night likewise.
    EXPECT_EQ(wakeUp["fireTime"], "2024-05-05T09:30:00");
    for (const nlohmann::json& n : pending) {
        EXPECT_EQ(n["channel"], "dustfang_rally");
        EXPECT_EQ(n["repeatSeconds"], 0);
    }
    // In the desktop's language, each title with its own text.
    const int k = IndexIn(German("NOTIF_WEEKLY_TITLE_"), weekly["title"]);
    ASSERT_GE(k, 0) << weekly.dump();
    EXPECT_EQ(weekly["text"], German("NOTIF_WEEKLY_TEXT_")[static_cast<size_t>(k)]);
    const int j = IndexIn(German("NOTIF_WAKEUP_TITLE_"), wakeUp["title"]);
    ASSERT_GE(j, 0) << wakeUp.dump();
    EXPECT_EQ(wakeUp["text"], German("NOTIF_WAKEUP_TEXT_")[static_cast<size_t>(j)]);
    EXPECT_TRUE(server.Received().empty()) << "nothing was due while the game ran";

    ProgramRun deliver =
        Program({"notifications", "deliver", "--now", "2024-05-05T10:00"}, data, bus.Address());
    ASSERT_EQ(deliver.exitCode, 0) << deliver.err;
    EXPECT_EQ(deliver.out, "notifications deliver: showed 2 reminders\n");
    const auto shown = server.Received();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].summary, weekly["title"]);
    EXPECT_EQ(shown[0].body, weekly["text"]);
    EXPECT_EQ(shown[1].summary, wakeUp["title"]);
    for (const auto& n : shown) {
        EXPECT_EQ(n.appName, "Dustfang Rally");
        // The installed desktop entry and icon.
        EXPECT_EQ(n.appIcon, "com.dustfang.rally");
        EXPECT_EQ(n.desktopEntry, "com.dustfang.rally");
    }

    EXPECT_TRUE(Program({"notifications", "list"}, data, bus.Address()).out.empty()) << "nothing is pending";
    ProgramRun again =
        Program({"notifications", "deliver", "--now", "2024-05-06T10:00"}, data, bus.Address());
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(server.Received().size(), 2u) << "each shown once";
}

TEST(NotificationsCommandTest, ANowThatIsNoTimeIsABadOption) {
    TempDir data{"dfr-reminders"};
    ProgramRun run =
        Program({"notifications", "list", "--now", "next tuesday"}, data, "unix:path=/nonexistent");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--now"), std::string::npos) << run.err;
}

}  // namespace
