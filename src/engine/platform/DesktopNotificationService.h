#pragma once
// DesktopNotificationService: the desktop's local-notification service. Channels and scheduled
// notifications are kept in the data directory (NotificationStore), so they outlive the program; a
// notification whose time has come is shown through the desktop's notification server on the session
// bus (FreedesktopNotifications) with the game's name and icon, and then reads as delivered. The status
// is "unavailable" while no notification server answers on the bus.
//
// Two ways to deliver:
//   Background  the running game: Poll() is called once a frame and hands the due notifications to a
//               worker thread every kCheckSeconds of real time, so a slow or missing bus never holds up
//               a frame. The worker's answers are taken in a later Poll.
//   Inline      `notifications deliver` (run by the systemd user timer): DeliverDueNow() does it all on
//               the calling thread.
// Both claim what they show in the store, so the game and the timer never show one notification twice.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/LocalNotificationService.h"
#include "engine/platform/NotificationStore.h"

namespace engine {

class DesktopNotificationService : public LocalNotificationService {
public:
    enum class Mode { Background, Inline };

    struct Settings {
        std::string appName;       // what the desktop names as the sender
        std::string iconName;      // the game's icon in the icon theme
        std::string desktopEntry;  // the game's desktop file, without ".desktop"
        // The session bus to use; empty: the one the environment names.
        std::optional<std::string> busAddress;
    };

    // Real seconds between two looks for due notifications while the game runs.
    static constexpr double kCheckSeconds = 5.0;
    // Milliseconds a status question waits, once, for the first answer of the bus: a local bus answers
    // in a few, a missing one at once.
    static constexpr int kFirstAnswerWaitMs = 500;
    // How long a deliverer holds the notifications it is showing.
    static constexpr std::chrono::seconds kClaimDuration{60};

    DesktopNotificationService(std::unique_ptr<NotificationStore> store, Settings settings, Mode mode);
    ~DesktopNotificationService() override;
    DesktopNotificationService(const DesktopNotificationService&) = delete;
    DesktopNotificationService& operator=(const DesktopNotificationService&) = delete;

    void RegisterNotificationChannel(const NotificationChannel& channel) override;
    void SendNotificationWithExplicitID(const LocalNotification& notification, const std::string& channelId,
                                        int id) override;
    void CancelScheduledNotification(int id) override;
    // Throws when no notification server answers, or (inline) when the server refuses.
    void CancelDisplayedNotification(int id) override;
    NotificationStatus CheckScheduledNotificationStatus(int id) override;

    // Background mode: takes the worker's answers and, every kCheckSeconds, hands it the due ones.
    void Poll() override;
    // Inline mode: shows every due notification now. The number shown, or nullopt when no notification
    // server answers (the due ones then stay pending).
    std::optional<int> DeliverDueNow();

    // Null when the data directory holds no usable store (then nothing is kept and the status is
    // unavailable).
    NotificationStore* Store() const { return store.get(); }

private:
    struct Courier;
    struct Job;
    struct Answer;

    // Whether a server answers, from the last look; nullopt before the first.
    std::optional<bool> Available();
    void Apply(const Answer& answer);
    void Post(Job job);
    // A job that shows these claimed notifications.
    Job Deliver(std::vector<NotificationStore::Row> rows) const;

    std::unique_ptr<NotificationStore> store;
    Settings settings;
    Mode mode;
    // Shared with the worker thread, which may outlive this object if the bus hangs at exit.
    std::shared_ptr<Courier> courier;
    std::thread worker;
    bool waitedForFirstAnswer = false;
    std::chrono::steady_clock::time_point nextCheck{};
    std::optional<bool> lastAvailable;
    // Server ids of shown notifications to take away with the next job.
    std::vector<uint32_t> pendingCloses;
};

// Puts a desktop notification service for `dataDir` on the current engine's platform bridge, delivering
// in the background.
void InstallDesktopNotifications(const std::string& dataDir, DesktopNotificationService::Settings settings);

}  // namespace engine
