#include "app/NotificationsSubcommand.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/platform/NotificationStore.h"

namespace game {

engine::DesktopNotificationService::Settings NotificationsSubcommand::DesktopSettings() {
    // The installed icon and desktop entry are both named by the game's id.
    return {"Dustfang Rally", DFR_APP_ID, DFR_APP_ID, std::nullopt};
}

int NotificationsSubcommand::Run(const AppOptions& options, const std::string& dataDir, std::ostream& out,
                                 std::ostream& err) {
    std::unique_ptr<engine::NotificationStore> store = engine::NotificationStore::Open(dataDir);
    if (!store) {
        err << "notifications: no notification store in " << dataDir << "\n";
        return 1;
    }
    if (options.command == AppOptions::Command::NotificationsList) return List(*store, out);
    engine::DesktopNotificationService service(std::move(store), DesktopSettings(),
                                               engine::DesktopNotificationService::Mode::Inline);
    return Deliver(service, out, err);
}

int NotificationsSubcommand::List(const engine::NotificationStore& store, std::ostream& out) {
    for (const engine::NotificationStore::Row& row : store.Pending()) {
        const engine::LocalNotification& n = row.notification;
        nlohmann::ordered_json line = {
            {"id", row.id},
            {"fireTime", engine::LocalClock::Format(n.fireTime)},
            {"title", n.title},
            {"text", n.text},
            {"channel", row.channelId},
            {"repeatSeconds", n.repeatInterval ? n.repeatInterval->count() : 0},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
        };
        out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    }
    return 0;
}

int NotificationsSubcommand::Deliver(engine::DesktopNotificationService& service, std::ostream& out,
                                     std::ostream& err) {
    std::optional<int> shown = service.DeliverDueNow();
    if (!shown) {
        // Not a failure of the timer's run: the reminders wait for the next one.
        err << "notifications deliver: no notification server answers on the session bus; what is due stays "
               "pending\n";
        return 0;
    }
    if (*shown > 0)
        out << "notifications deliver: showed " << *shown << (*shown == 1 ? " reminder\n" : " reminders\n");
    return 0;
}

}  // namespace game
