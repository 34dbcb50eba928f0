#pragma once
// NotificationsSubcommand: `notifications list` prints every pending reminder as one JSON object a line;
// `notifications deliver` shows the reminders whose time has come through the desktop's notification
// server and marks them delivered (the systemd user timer in dist/systemd/ runs it). `--now` fixes the
// clock both read, as a testing aid.
#include <iosfwd>
#include <string>

#include "app/AppOptions.h"
#include "engine/platform/DesktopNotificationService.h"

namespace engine {
class NotificationStore;
}

namespace game {

class NotificationsSubcommand {
public:
    // How the desktop names the game and which icon it shows beside its reminders.
    static engine::DesktopNotificationService::Settings DesktopSettings();

    static int Run(const AppOptions& options, const std::string& dataDir, std::ostream& out,
                   std::ostream& err);
    static int List(const engine::NotificationStore& store, std::ostream& out);
    static int Deliver(engine::DesktopNotificationService& service, std::ostream& out, std::ostream& err);
};

}  // namespace game
