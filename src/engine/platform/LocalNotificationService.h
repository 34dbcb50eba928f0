#pragma once
// LocalNotificationService: the platform's local-notification service as the game uses it — channels,
// notifications scheduled under an identifier of the game's choosing (a later one with the same
// identifier replaces the earlier), cancelling, removing a shown one, and the status by identifier.
// The desktop's is DesktopNotificationService; the platform bridge holds the one in use.
#include <stdexcept>
#include <string>

#include "engine/platform/LocalNotification.h"

namespace engine {

// Raised by a service that cannot do what it was asked (only CancelDisplayedNotification raises it).
class NotificationServiceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LocalNotificationService {
public:
    virtual ~LocalNotificationService() = default;

    virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
    // Schedules `notification` on the channel under `id`, replacing whatever `id` had scheduled.
    virtual void SendNotificationWithExplicitID(const LocalNotification& notification,
                                                const std::string& channelId, int id) = 0;
    // A notification not yet shown is dropped; one already shown stays where it is.
    virtual void CancelScheduledNotification(int id) = 0;
    // Takes a shown notification off the screen; throws NotificationServiceError when the service
    // cannot.
    virtual void CancelDisplayedNotification(int id) = 0;
    virtual NotificationStatus CheckScheduledNotificationStatus(int id) = 0;

    // Called by the platform bridge at the start of every frame while the game runs; a service that
    // shows notifications in the background takes its chance here.
    virtual void Poll() {}
};

}  // namespace engine
