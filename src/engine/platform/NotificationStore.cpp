/*
 * Keeps notification channels and scheduled notifications in an SQLite file that several processes
 * can share. Opening checks the file, creates the tables and prepares the statements that later
 * calls reset, bind and run. A row starts as scheduled and ends as delivered or cancelled, while a
 * repeating one moves on to a later fire time. Showing takes three steps: ClaimDue reserves the
 * due rows, the caller shows them, and MarkShown or ReleaseClaim ends the claim. The generation
 * number ties a claim to one scheduling, so a notification replaced meanwhile is not marked as
 * delivered.
 */
#include "engine/platform/NotificationStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/StoreFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Milliseconds a change waits for another process (the game, or the timer's deliverer) to let go of the
// file. Both hold it only for one short transaction, never across a call to the notification server.
constexpr int kBusyTimeoutMs = 250;

// Fire times are local wall-clock times in LocalClock's fixed-width text, which sorts as time does, so
// the due ones are found by comparing text.
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS channels(id TEXT PRIMARY KEY, name TEXT NOT NULL, importance TEXT NOT NULL, "
    "description TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS notifications(id INTEGER PRIMARY KEY, channel TEXT NOT NULL, "
    "title TEXT NOT NULL, text TEXT NOT NULL, smallIcon TEXT NOT NULL, largeIcon TEXT NOT NULL, "
    "color TEXT NOT NULL, fireTime TEXT NOT NULL, repeatSeconds INTEGER NOT NULL, "
    "state TEXT NOT NULL CHECK(state IN ('scheduled','delivered','cancelled')), "
    "generation INTEGER NOT NULL, claimedUntil TEXT, shownId INTEGER, deliveredAt TEXT)";
// Select reads these columns by position, from 0 for id to 11 for shownId, so a change of order
// here must be made there too.
constexpr const char* kColumns =
    "SELECT id, channel, title, text, smallIcon, largeIcon, color, fireTime, repeatSeconds, state, "
    "generation, "
    "shownId FROM notifications ";

// Finalizes through SQLite, which owns the statement's memory; finalizing a null statement does
// nothing.
struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Clamps each channel to 0..1 and rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, written
// as 80. The buffer holds exactly '#', eight hex digits and the terminating zero.
std::string ColorText(Color c) {
    auto byte = [](float v) { return static_cast<unsigned>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    char text[10];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return text;
}

// The reverse of ColorText: "#ff800040" gives 255, 128, 0 and 64, each divided by 255. Text that
// does not yield four numbers gives a default Color.
Color ParseColor(const std::string& text) {
    unsigned r = 255, g = 255, b = 255, a = 255;
    if (std::sscanf(text.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) != 4) return {};
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// A NULL column reads as an empty string. The length is asked for after the text, so it counts the
// bytes of the UTF-8 form just fetched.
std::string ColumnText(sqlite3_stmt* s, int column) {
    const unsigned char* t = sqlite3_column_text(s, column);
    return t ? std::string(reinterpret_cast<const char*>(t),
                           static_cast<size_t>(sqlite3_column_bytes(s, column)))
             : std::string();
}

}  // namespace

// One connection and the statements prepared on it, which live as long as the store does.
struct NotificationStore::Db {
    sqlite3* handle = nullptr;
    Statement putChannel, channel, schedule, cancel, status, claim, markOnce, markRepeat, markShownOnly,
        release, shownId, forgetShown;

    ~Db() {
        // sqlite3_close refuses a connection that still has statements, and the members would be
        // destroyed only after this body, so they are finalized here first. A statement added to
        // the struct belongs in this list too.
        for (Statement* s : {&putChannel, &channel, &schedule, &cancel, &status, &claim, &markOnce,
                             &markRepeat, &markShownOnly, &release, &shownId, &forgetShown})
            s->reset();
        if (handle) sqlite3_close(handle);
    }

    // The handle stays null only when SQLite could not allocate the connection.
    std::string Error() const { return handle ? sqlite3_errmsg(handle) : "out of memory"; }

    // Logs nothing itself; the caller decides whether a failure matters.
    bool Exec(const char* sql) const {
        return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // On failure rc holds the code and the returned Statement is empty, so callers test rc before
    // using it. The persistent flag tells SQLite that the statement will be kept for a long time.
    Statement Prepare(const std::string& sql, int& rc) const {
        sqlite3_stmt* s = nullptr;
        rc = sqlite3_prepare_v3(handle, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        return Statement(s);
    }

    // A statement ready to run again: reset, its bindings cleared.
    static sqlite3_stmt* Fresh(const Statement& s) {
        // A reset alone keeps the old bindings; clearing them turns a parameter that is not bound
        // again into NULL instead of a value from the previous call.
        sqlite3_reset(s.get());
        sqlite3_clear_bindings(s.get());
        return s.get();
    }
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because callers pass
    // temporaries such as a freshly formatted time. Parameter indexes start at 1, column indexes
    // at 0.
    static void Text(sqlite3_stmt* s, int index, const std::string& value) {
        sqlite3_bind_text(s, index, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }

    // Runs a statement without results; false (logged with `what`) when SQLite refused it.
    bool Run(sqlite3_stmt* s, const char* what) const {
        // Resetting at once ends the statement's hold on the file. Success means that the
        // statement ran, not that a row changed: an UPDATE matching nothing also ends in
        // SQLITE_DONE.
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc != SQLITE_DONE) {
            Log::Warning("Notifications: could not {}: {}", what, Error());
            return false;
        }
        return true;
    }
};

NotificationStore::NotificationStore(std::unique_ptr<Db> d, std::string p)
    : db(std::move(d)), path(std::move(p)) {}

// Defined here because destroying the unique_ptr needs the complete Db, which the header only
// declares.
NotificationStore::~NotificationStore() = default;

namespace {

// Decides what Open does next: a Damaged file is moved aside and replaced, an Unavailable one is
// left where it is.
enum class OpenFailure { None, Damaged, Unavailable };

// The low byte is the primary code, so extended codes fall into the same cases: 779
// (SQLITE_CORRUPT_INDEX) & 0xff is 11, SQLITE_CORRUPT. A busy file lands in the default case and
// is therefore not moved while another process uses it.
OpenFailure Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // a table of another shape: the statements below do not prepare
            return OpenFailure::Damaged;
        default:
            return OpenFailure::Unavailable;
    }
}

}  // namespace

std::unique_ptr<NotificationStore> NotificationStore::Open(const std::string& dataDir) {
    std::error_code ec;
    // A failure here is not examined; opening the file below then fails and reports it.
    fs::create_directories(dataDir, ec);
    const std::string file = (fs::path(dataDir) / kFileName).string();

    // One full attempt at a usable connection. On failure it returns null with failure and reason
    // filled in, and its Db has been closed by then, so the file can be moved.
    auto tryOpen = [&file](OpenFailure& failure, std::string& reason) -> std::unique_ptr<Db> {
        auto db = std::make_unique<Db>();
        std::error_code existsError;
        // Asked before opening, because SQLITE_OPEN_CREATE may create the file and hide whether it
        // was there.
        const bool existed = fs::exists(file, existsError);
        // NOMUTEX leaves out SQLite's own locking of the connection, so two threads must not use
        // one store at the same time.
        int rc = sqlite3_open_v2(file.c_str(), &db->handle,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            reason = db->Error();
            failure = existed ? OpenFailure::Damaged : OpenFailure::Unavailable;
            return nullptr;
        }
        sqlite3_extended_result_codes(db->handle, 1);
        sqlite3_busy_timeout(db->handle, kBusyTimeoutMs);
        // A damaged file is moved aside exactly as it was found.
        sqlite3_db_config(db->handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // Copies the error text while the connection still exists; returning from tryOpen destroys
        // it.
        auto fail = [&](int code) -> std::unique_ptr<Db> {
            reason = db->Error();
            failure = Classify(code);
            return nullptr;
        };
        {
            // A sound file answers with the single row "ok"; otherwise the first row describes a
            // problem and becomes the reason. The enclosing block finalizes this statement before
            // the journal mode changes, which SQLite does not allow during an open read.
            Statement check = db->Prepare("PRAGMA quick_check", rc);
            if (rc != SQLITE_OK) return fail(rc);
            rc = sqlite3_step(check.get());
            if (rc != SQLITE_ROW) return fail(rc);
            if (ColumnText(check.get(), 0) != "ok") {
                reason = "quick_check: " + ColumnText(check.get(), 0);
                failure = OpenFailure::Damaged;
                return nullptr;
            }
        }
        db->Exec("PRAGMA journal_mode=WAL");
        // The WAL mode is recorded in the file, but synchronous belongs to the connection and has
        // to be set on each open.
        db->Exec("PRAGMA synchronous=FULL");
        // IF NOT EXISTS leaves a table of another shape untouched; preparing the statements below
        // is what detects it.
        rc = sqlite3_exec(db->handle, kCreate, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);

        const std::string columns = kColumns;
        // Scheduling again raises generation, say from 1 to 2, so marks and releases made for
        // claim 1 match no row. It leaves shownId alone for the next showing to use. Nothing here
        // deletes a row: a cancelled one stays, which keeps its generation growing. forgetShown
        // turns delivered into cancelled but leaves a repeating notification scheduled.
        const std::pair<Statement*, std::string> statements[] = {
            {&db->putChannel,
             "INSERT INTO channels(id, name, importance, description) VALUES(?1, ?2, ?3, ?4) "
             "ON CONFLICT(id) DO UPDATE SET name = excluded.name, importance = excluded.importance, "
             "description = excluded.description WHERE name IS NOT excluded.name OR importance IS NOT "
             "excluded.importance OR description IS NOT excluded.description"},
            {&db->channel, "SELECT name, importance, description FROM channels WHERE id = ?1"},
            {&db->schedule,
             "INSERT INTO notifications(id, channel, title, text, smallIcon, largeIcon, color, fireTime, "
             "repeatSeconds, state, generation) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, 'scheduled', 1) "
             "ON CONFLICT(id) DO UPDATE SET channel = excluded.channel, title = excluded.title, "
             "text = excluded.text, smallIcon = excluded.smallIcon, largeIcon = excluded.largeIcon, "
             "color = excluded.color, fireTime = excluded.fireTime, repeatSeconds = excluded.repeatSeconds, "
             "state = 'scheduled', generation = generation + 1, claimedUntil = NULL"},
            {&db->cancel,
             "UPDATE notifications SET state = 'cancelled', claimedUntil = NULL "
             "WHERE id = ?1 AND state = 'scheduled'"},
            {&db->status, "SELECT state FROM notifications WHERE id = ?1"},
            {&db->claim, "UPDATE notifications SET claimedUntil = ?3 WHERE id = ?1 AND generation = ?2"},
            {&db->markOnce,
             "UPDATE notifications SET state = 'delivered', claimedUntil = NULL, shownId = ?3, deliveredAt = "
             "?4 "
             "WHERE id = ?1 AND generation = ?2 AND state = 'scheduled'"},
            {&db->markRepeat,
             "UPDATE notifications SET fireTime = ?5, claimedUntil = NULL, shownId = ?3, deliveredAt = ?4 "
             "WHERE id = ?1 AND generation = ?2 AND state = 'scheduled'"},
            {&db->markShownOnly, "UPDATE notifications SET shownId = ?2 WHERE id = ?1"},
            {&db->release, "UPDATE notifications SET claimedUntil = NULL WHERE id = ?1 AND generation = ?2"},
            {&db->shownId, "SELECT shownId FROM notifications WHERE id = ?1 AND shownId IS NOT NULL"},
            {&db->forgetShown,
             "UPDATE notifications SET shownId = NULL, state = CASE state WHEN 'delivered' THEN 'cancelled' "
             "ELSE state END WHERE id = ?1"},
        };
        for (const auto& [target, sql] : statements) {
            *target = db->Prepare(sql, rc);
            if (rc != SQLITE_OK) return fail(rc);
        }
        // The columns every row read asks for.
        if (db->Prepare(columns, rc); rc != SQLITE_OK) return fail(rc);
        // The file has proved usable, so the last connection to close may again fold the WAL into
        // it.
        sqlite3_db_config(db->handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return db;
    };

    OpenFailure failure = OpenFailure::None;
    std::string reason;
    std::unique_ptr<Db> db = tryOpen(failure, reason);
    // Only a damaged file gets a second attempt, and only one. If it could not be moved, db stays
    // null and Open gives up below.
    if (!db && failure == OpenFailure::Damaged) {
        const std::string movedTo = MoveStoreAside(file);
        if (!movedTo.empty()) {
            Log::Warning("Notifications: {} is damaged ({}); moved aside to {} and starting afresh", file,
                         reason, movedTo);
            db = tryOpen(failure, reason);
        }
    }
    if (!db) {
        Log::Warning("Notifications: could not open {} ({}); no notifications this run", file, reason);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot be used.
    return std::unique_ptr<NotificationStore>(new NotificationStore(std::move(db), file));
}

// Importance is stored by name, which Channel parses back. Registering an unchanged channel again
// writes nothing, because the upsert's WHERE finds no difference.
bool NotificationStore::PutChannel(const NotificationChannel& channel) {
    sqlite3_stmt* s = Db::Fresh(db->putChannel);
    Db::Text(s, 1, channel.id);
    Db::Text(s, 2, channel.name);
    Db::Text(s, 3, NotificationImportanceName(channel.importance));
    Db::Text(s, 4, channel.description);
    return db->Run(s, "register a channel");
}

// An unknown id gives nullopt; an importance name that does not parse reads as Default.
std::optional<NotificationChannel> NotificationStore::Channel(const std::string& id) const {
    sqlite3_stmt* s = Db::Fresh(db->channel);
    Db::Text(s, 1, id);
    std::optional<NotificationChannel> channel;
    if (sqlite3_step(s) == SQLITE_ROW) {
        channel = NotificationChannel{
            id, ColumnText(s, 0),
            ParseNotificationImportance(ColumnText(s, 1)).value_or(NotificationImportance::Default),
            ColumnText(s, 2)};
    }
    sqlite3_reset(s);
    return channel;
}

// A missing repeat interval is stored as 0, which Select turns back into none.
bool NotificationStore::Schedule(int id, const std::string& channelId, const LocalNotification& n) {
    sqlite3_stmt* s = Db::Fresh(db->schedule);
    sqlite3_bind_int(s, 1, id);
    Db::Text(s, 2, channelId);
    Db::Text(s, 3, n.title);
    Db::Text(s, 4, n.text);
    Db::Text(s, 5, n.smallIcon);
    Db::Text(s, 6, n.largeIcon);
    Db::Text(s, 7, ColorText(n.color));
    Db::Text(s, 8, LocalClock::Format(n.fireTime));
    sqlite3_bind_int64(s, 9, n.repeatInterval ? n.repeatInterval->count() : 0);
    return db->Run(s, "schedule a notification");
}

// Also returns true when nothing was scheduled under the id. It also ends a claim in progress, and
// MarkShown then finds no scheduled row to mark.
bool NotificationStore::Cancel(int id) {
    sqlite3_stmt* s = Db::Fresh(db->cancel);
    sqlite3_bind_int(s, 1, id);
    return db->Run(s, "cancel a notification");
}

// A cancelled row and a missing one both give Unknown. A repeating notification stays Scheduled
// after each showing, since only its fire time moves.
NotificationStatus NotificationStore::Status(int id) const {
    sqlite3_stmt* s = Db::Fresh(db->status);
    sqlite3_bind_int(s, 1, id);
    NotificationStatus status = NotificationStatus::Unknown;
    if (sqlite3_step(s) == SQLITE_ROW) {
        const std::string state = ColumnText(s, 0);
        if (state == "scheduled") status = NotificationStatus::Scheduled;
        if (state == "delivered") status = NotificationStatus::Delivered;
    }
    sqlite3_reset(s);
    return status;
}

// The condition becomes part of the SQL, so it must be fixed text; a varying value goes through
// bound as ?1. If reading fails midway, the rows read so far are returned.
std::vector<NotificationStore::Row> NotificationStore::Select(const char* where,
                                                              std::optional<std::string> bound) const {
    std::vector<Row> rows;
    int rc = SQLITE_OK;
    Statement s = db->Prepare(std::string(kColumns) + where, rc);
    if (rc != SQLITE_OK) {
        Log::Warning("Notifications: could not read {}: {}", path, db->Error());
        return rows;
    }
    if (bound) Db::Text(s.get(), 1, *bound);
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        sqlite3_stmt* r = s.get();
        Row row;
        row.id = sqlite3_column_int(r, 0);
        row.channelId = ColumnText(r, 1);
        row.notification.title = ColumnText(r, 2);
        row.notification.text = ColumnText(r, 3);
        row.notification.smallIcon = ColumnText(r, 4);
        row.notification.largeIcon = ColumnText(r, 5);
        row.notification.color = ParseColor(ColumnText(r, 6));
        std::optional<LocalTime> fire = LocalClock::Parse(ColumnText(r, 7));
        if (!fire) {
            Log::Warning("Notifications: skipped notification {} in {}: fire time \"{}\" does not read",
                         row.id, path, ColumnText(r, 7));
            // One unreadable row does not hold up the others. ClaimDue does not claim it either,
            // as it claims only what is returned here.
            continue;
        }
        row.notification.fireTime = *fire;
        // Zero or less leaves the interval empty, which MarkShown relies on because it divides by
        // it.
        if (const sqlite3_int64 repeat = sqlite3_column_int64(r, 8); repeat > 0)
            row.notification.repeatInterval = std::chrono::seconds(repeat);
        row.delivered = ColumnText(r, 9) == "delivered";
        row.generation = sqlite3_column_int64(r, 10);
        // A NULL would read as 0, which could pass for a real id, so the type is checked first.
        if (sqlite3_column_type(r, 11) == SQLITE_INTEGER)
            row.shownId = static_cast<uint32_t>(sqlite3_column_int64(r, 11));
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) Log::Warning("Notifications: could not read {}: {}", path, db->Error());
    return rows;
}

// Includes rows a deliverer has claimed, as they stay scheduled until marked.
std::vector<NotificationStore::Row> NotificationStore::Pending() const {
    return Select("WHERE state = 'scheduled' ORDER BY fireTime, id", std::nullopt);
}

// With now 12:00 and claimUntil 12:05, a second deliverer at 12:01 skips these rows, but one at
// 12:05 may take them if they were neither marked nor released. An empty result can also mean that
// the file was busy; the rows then stay due for a later call.
std::vector<NotificationStore::Row> NotificationStore::ClaimDue(LocalTime now, LocalTime claimUntil) {
    // One write transaction: another deliverer between the read and the claim would show the same ones.
    if (!db->Exec("BEGIN IMMEDIATE")) return {};
    std::vector<Row> due = Select(
        "WHERE state = 'scheduled' AND fireTime <= ?1 AND (claimedUntil IS NULL OR claimedUntil <= ?1) "
        "ORDER BY fireTime, id",
        LocalClock::Format(now));
    const std::string until = LocalClock::Format(claimUntil);
    for (const Row& row : due) {
        sqlite3_stmt* s = Db::Fresh(db->claim);
        sqlite3_bind_int(s, 1, row.id);
        sqlite3_bind_int64(s, 2, row.generation);
        Db::Text(s, 3, until);
        // Claims succeed together or not at all: rolling back also undoes those already made, so
        // no row stays held without being handed out.
        if (!db->Run(s, "claim a due notification")) {
            db->Exec("ROLLBACK");
            return {};
        }
    }
    if (!db->Exec("COMMIT")) {
        Log::Warning("Notifications: could not claim the due notifications: {}", db->Error());
        db->Exec("ROLLBACK");
        return {};
    }
    return due;
}

// Parameters 1 to 4 mean the same in both statements; only markRepeat has a fifth, the next fire
// time.
bool NotificationStore::MarkShown(const Row& claimed, uint32_t shownId, LocalTime now) {
    const auto& repeat = claimed.notification.repeatInterval;
    sqlite3_stmt* s = Db::Fresh(repeat ? db->markRepeat : db->markOnce);
    sqlite3_bind_int(s, 1, claimed.id);
    sqlite3_bind_int64(s, 2, claimed.generation);
    sqlite3_bind_int64(s, 3, shownId);
    Db::Text(s, 4, LocalClock::Format(now));
    if (repeat) {
        // The next showing after now, on the notification's own rhythm.
        LocalTime next = claimed.notification.fireTime;
        // Due at 08:00, hourly, shown at 10:30: 2.5 hours hold 2 whole intervals, plus 1 makes 3,
        // so next is 11:00. Shown at exactly 10:00 it is 11:00 too. Missed showings are skipped,
        // not made up.
        const auto late = now - next;
        next += (late / *repeat + 1) * *repeat;
        Db::Text(s, 5, LocalClock::Format(next));
    }
    if (!db->Run(s, "mark a notification as shown")) return false;
    // Must be read before another statement changes rows. The id is the primary key, so the count
    // is 1 or 0; 0 means a new generation or a state no longer scheduled, such as after Cancel.
    if (sqlite3_changes(db->handle) == 1) return true;
    // Scheduled anew while it was being shown: the new one stays pending, and replaces this one on the
    // screen when its time comes.
    sqlite3_stmt* only = Db::Fresh(db->markShownOnly);
    sqlite3_bind_int(only, 1, claimed.id);
    sqlite3_bind_int64(only, 2, shownId);
    db->Run(only, "keep the id of a shown notification");
    return false;
}

// Makes the row due again at the next ClaimDue. The generation check keeps this from dropping a
// claim on a newer scheduling.
void NotificationStore::ReleaseClaim(const Row& claimed) {
    sqlite3_stmt* s = Db::Fresh(db->release);
    sqlite3_bind_int(s, 1, claimed.id);
    sqlite3_bind_int64(s, 2, claimed.generation);
    db->Run(s, "give a notification back");
}

// A second call gives nullopt, since the first clears the id. A delivered notification then has
// status Unknown. The id is returned even if clearing it failed, so the caller can still remove
// the notification.
std::optional<uint32_t> NotificationStore::TakeShownId(int id) {
    sqlite3_stmt* s = Db::Fresh(db->shownId);
    sqlite3_bind_int(s, 1, id);
    std::optional<uint32_t> shown;
    if (sqlite3_step(s) == SQLITE_ROW) shown = static_cast<uint32_t>(sqlite3_column_int64(s, 0));
    sqlite3_reset(s);
    if (!shown) return std::nullopt;
    sqlite3_stmt* forget = Db::Fresh(db->forgetShown);
    sqlite3_bind_int(forget, 1, id);
    db->Run(forget, "forget a shown notification");
    return shown;
}

}  // namespace engine
