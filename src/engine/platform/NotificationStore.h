#pragma once
// NotificationStore: the desktop notification service's memory, kept in the data directory beside the
// save store (notifications.sqlite3) so that scheduled notifications outlive the program: the channels,
// and per identifier the notification last scheduled, whether it has been shown, and the id the
// desktop's notification server gave the shown one.
//
// Several processes may share it (the running game and `notifications deliver` from the systemd timer):
// every operation reads the file, never a copy, and a deliverer claims the due notifications it is
// about to show, so two deliverers never show the same one twice. A claim lapses after a while, so a
// deliverer that died mid-way only delays a notification.
//
// Durable like the save store: WAL journal, synchronous=FULL, every change one committed transaction.
// A file that is not a usable store is moved aside and a fresh one started.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/LocalNotification.h"

namespace engine {

class NotificationStore {
public:
    static constexpr const char* kFileName = "notifications.sqlite3";

    struct Row {
        int id = 0;
        std::string channelId;
        LocalNotification notification;
        bool delivered = false;
        // Grows with every scheduling under this id: a deliverer marks only what it claimed.
        int64_t generation = 0;
        // The notification server's id of what was last shown under this id.
        std::optional<uint32_t> shownId;
    };

    // Opens (creating) <dataDir>/notifications.sqlite3; null (logged) when no store can be had.
    static std::unique_ptr<NotificationStore> Open(const std::string& dataDir);
    ~NotificationStore();
    NotificationStore(const NotificationStore&) = delete;
    NotificationStore& operator=(const NotificationStore&) = delete;

    // Every change returns false (logged) when the store refused it.
    bool PutChannel(const NotificationChannel& channel);
    std::optional<NotificationChannel> Channel(const std::string& id) const;
    // Replaces whatever `id` had scheduled; the id of a notification shown earlier is kept, so the
    // next showing replaces it on the screen.
    bool Schedule(int id, const std::string& channelId, const LocalNotification& notification);
    // Drops a notification not shown yet; a delivered one is left as it is.
    bool Cancel(int id);
    // Unknown, Scheduled or Delivered.
    NotificationStatus Status(int id) const;
    // Not shown yet, earliest first.
    std::vector<Row> Pending() const;

    // The due notifications (fire time at or before `now`) that no other deliverer holds, now held by
    // this one until `claimUntil`.
    std::vector<Row> ClaimDue(LocalTime now, LocalTime claimUntil);
    // Marks a claimed one as shown; a repeating one is scheduled again at its next fire time after
    // `now`. False when it was scheduled anew meanwhile (the new one stays pending).
    bool MarkShown(const Row& claimed, uint32_t shownId, LocalTime now);
    // Gives a claimed one back for a later try.
    void ReleaseClaim(const Row& claimed);
    // The server's id of the notification shown under `id`, forgotten from now on.
    std::optional<uint32_t> TakeShownId(int id);

    const std::string& Path() const { return path; }

private:
    struct Db;
    explicit NotificationStore(std::unique_ptr<Db> db, std::string path);
    std::vector<Row> Select(const char* where, std::optional<std::string> bound) const;

    std::unique_ptr<Db> db;
    std::string path;
};

}  // namespace engine
