#include "engine/platform/DesktopNotificationService.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FreedesktopNotifications.h"
#include "engine/platform/PlatformBridge.h"

namespace engine {
namespace {

// How long the program waits at exit for a worker stuck on a bus that does not answer.
constexpr auto kWorkerExitWait = std::chrono::seconds(1);

}  // namespace

// What the worker is asked to do: look whether a server answers, then show and take away.
struct DesktopNotificationService::Job {
    struct Delivery {
        NotificationStore::Row row;
        FreedesktopNotifications::Message message;
    };
    std::vector<Delivery> deliveries;
    std::vector<uint32_t> closes;
};

struct DesktopNotificationService::Answer {
    bool available = false;
    std::string problem;  // why no server answered
    // Each delivery with the server's id of what it showed; none when it could not be shown.
    std::vector<std::pair<NotificationStore::Row, std::optional<uint32_t>>> shown;
    // Lines for the log, written by the game's thread (log sinks are not the worker's to call).
    std::vector<std::string> notes;
};

// The worker's side: the bus client and the hand-over of jobs and answers.
struct DesktopNotificationService::Courier {
    explicit Courier(std::string address) : bus(std::move(address)) {}

    // Used by the worker thread only (inline: by the caller's thread only).
    FreedesktopNotifications bus;

    std::mutex mutex;
    std::condition_variable changed;
    std::optional<Job> job;  // waiting for the worker
    bool busy = false;       // the worker is on a job
    std::vector<Answer> answers;
    std::optional<bool> available;
    bool stop = false;
    bool finished = false;

    Answer Run(const Job& work) {
        Answer answer;
        answer.available = bus.ServerAnswers();
        if (!answer.available) {
            answer.problem = bus.LastError();
            for (const Job::Delivery& d : work.deliveries) answer.shown.emplace_back(d.row, std::nullopt);
            return answer;
        }
        for (const Job::Delivery& d : work.deliveries) {
            std::optional<uint32_t> id = bus.Notify(d.message);
            if (!id) {
                answer.notes.push_back(
                    fmt::format("the server did not show notification {}: {}", d.row.id, bus.LastError()));
            }
            answer.shown.emplace_back(d.row, id);
        }
        for (uint32_t id : work.closes) {
            if (!bus.Close(id)) {
                answer.notes.push_back(
                    fmt::format("the server did not take notification {} away: {}", id, bus.LastError()));
            }
        }
        return answer;
    }

    static void Work(std::shared_ptr<Courier> self) {
        std::unique_lock lock(self->mutex);
        while (true) {
            self->changed.wait(lock, [&] { return self->stop || self->job.has_value(); });
            if (self->stop) break;
            Job work = std::move(*self->job);
            self->job.reset();
            self->busy = true;
            lock.unlock();
            Answer answer = self->Run(work);
            lock.lock();
            self->busy = false;
            self->available = answer.available;
            self->answers.push_back(std::move(answer));
            self->changed.notify_all();
        }
        self->finished = true;
        self->changed.notify_all();
    }
};

DesktopNotificationService::DesktopNotificationService(std::unique_ptr<NotificationStore> s, Settings set,
                                                       Mode m)
    : store(std::move(s)), settings(std::move(set)), mode(m) {
    courier = std::make_shared<Courier>(settings.busAddress ? *settings.busAddress
                                                            : FreedesktopNotifications::SessionBusAddress());
    if (mode == Mode::Background) {
        worker = std::thread(&Courier::Work, courier);
        // The first look at the bus goes out at once: the status questions of the first scene wait for it.
        Post(Job{});
    }
}

DesktopNotificationService::~DesktopNotificationService() {
    if (mode != Mode::Background) return;
    bool finished = false;
    {
        std::unique_lock lock(courier->mutex);
        courier->stop = true;
        courier->bus.Abort();
        courier->changed.notify_all();
        finished = courier->changed.wait_for(lock, kWorkerExitWait, [this] { return courier->finished; });
    }
    // A worker still stuck on a bus that ignores the abort is left to end with the process; it shares
    // nothing but the courier, which it owns too. Claims of an unanswered job lapse (kClaimDuration).
    if (finished) {
        worker.join();
    } else {
        worker.detach();
    }
}

void DesktopNotificationService::Post(Job job) {
    std::lock_guard lock(courier->mutex);
    courier->job = std::move(job);
    courier->changed.notify_all();
}

std::optional<bool> DesktopNotificationService::Available() {
    if (mode == Mode::Inline) {
        if (!lastAvailable) Apply(courier->Run(Job{}));
        return lastAvailable;
    }
    std::unique_lock lock(courier->mutex);
    // Once: a bus that does not answer in time is not waited for again.
    if (!courier->available && !waitedForFirstAnswer) {
        waitedForFirstAnswer = true;
        courier->changed.wait_for(lock, std::chrono::milliseconds(kFirstAnswerWaitMs),
                                  [this] { return courier->available.has_value(); });
    }
    return courier->available;
}

void DesktopNotificationService::Apply(const Answer& answer) {
    if (lastAvailable != answer.available) {
        if (answer.available) {
            Log::Info("Notifications: the desktop's notification server answers");
        } else {
            Log::Info("Notifications: no notification server answers on the session bus ({})",
                      answer.problem);
        }
        lastAvailable = answer.available;
    }
    for (const std::string& note : answer.notes) Log::Info("Notifications: {}", note);
    if (!store) return;
    const LocalTime now = LocalClock::Now();
    for (const auto& [row, shownId] : answer.shown) {
        if (shownId) {
            store->MarkShown(row, *shownId, now);
            Log::Info("Notifications: showed notification {} \"{}\"", row.id, row.notification.title);
        } else {
            store->ReleaseClaim(row);
        }
    }
}

void DesktopNotificationService::RegisterNotificationChannel(const NotificationChannel& channel) {
    if (store) store->PutChannel(channel);
}

void DesktopNotificationService::SendNotificationWithExplicitID(const LocalNotification& notification,
                                                                const std::string& channelId, int id) {
    if (!store) return;
    if (!store->Channel(channelId)) {
        Log::Warning("Notifications: notification {} is sent on channel \"{}\", which was never registered",
                     id, channelId);
    }
    store->Schedule(id, channelId, notification);
}

void DesktopNotificationService::CancelScheduledNotification(int id) {
    if (store) store->Cancel(id);
}

void DesktopNotificationService::CancelDisplayedNotification(int id) {
    if (Available() == false)
        throw NotificationServiceError("no notification server answers on the session bus");
    if (!store) return;
    std::optional<uint32_t> shown = store->TakeShownId(id);
    if (!shown) return;
    if (mode == Mode::Inline) {
        if (!courier->bus.Close(*shown)) throw NotificationServiceError(courier->bus.LastError());
        return;
    }
    // Rides along with the next job, which Poll sends without waiting for the next look.
    pendingCloses.push_back(*shown);
}

NotificationStatus DesktopNotificationService::CheckScheduledNotificationStatus(int id) {
    if (!store || Available() == false) return NotificationStatus::Unavailable;
    return store->Status(id);
}

void DesktopNotificationService::Poll() {
    if (mode != Mode::Background) return;
    std::vector<Answer> answers;
    {
        std::lock_guard lock(courier->mutex);
        answers.swap(courier->answers);
    }
    for (const Answer& a : answers) Apply(a);

    const auto now = std::chrono::steady_clock::now();
    if (pendingCloses.empty() && now < nextCheck) return;
    {
        std::lock_guard lock(courier->mutex);
        if (courier->busy || courier->job) return;
    }
    nextCheck = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                          std::chrono::duration<double>(kCheckSeconds));
    Job job;
    job.closes.swap(pendingCloses);
    // While no server answers, only the look goes out: what is due stays unclaimed for the timer.
    if (store && lastAvailable != false) {
        const LocalTime time = LocalClock::Now();
        job.deliveries = Deliver(store->ClaimDue(time, time + kClaimDuration)).deliveries;
    }
    Post(std::move(job));
}

std::optional<int> DesktopNotificationService::DeliverDueNow() {
    Apply(courier->Run(Job{}));
    if (!lastAvailable.value_or(false)) return std::nullopt;
    if (!store) return 0;
    const LocalTime now = LocalClock::Now();
    const Answer answer = courier->Run(Deliver(store->ClaimDue(now, now + kClaimDuration)));
    Apply(answer);
    int shown = 0;
    for (const auto& entry : answer.shown) shown += entry.second ? 1 : 0;
    return shown;
}

DesktopNotificationService::Job DesktopNotificationService::Deliver(
    std::vector<NotificationStore::Row> rows) const {
    Job job;
    for (NotificationStore::Row& row : rows) {
        std::optional<NotificationChannel> channel = store->Channel(row.channelId);
        FreedesktopNotifications::Message message;
        message.appName = settings.appName;
        message.appIcon = settings.iconName;
        message.desktopEntry = settings.desktopEntry;
        message.summary = row.notification.title;
        message.body = row.notification.text;
        // A high channel is an ordinary reminder on the desktop: critical stays on screen until dismissed.
        message.urgency = channel && channel->importance == NotificationImportance::Low ? 0 : 1;
        message.replaces = row.shownId;
        job.deliveries.push_back({std::move(row), std::move(message)});
    }
    return job;
}

void InstallDesktopNotifications(const std::string& dataDir, DesktopNotificationService::Settings settings) {
    PlatformBridge::Get().SetNotifications(std::make_unique<DesktopNotificationService>(
        NotificationStore::Open(dataDir), std::move(settings), DesktopNotificationService::Mode::Background));
}

}  // namespace engine
