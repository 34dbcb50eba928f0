#include "engine/prefs/Preferences.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/StoreFile.h"

// How the store keeps its promises:
// - Durability: WAL journal with synchronous=FULL, so the WAL is fsynced before a commit returns. Every
//   Set/Delete is one statement in autocommit mode, that is its own committed transaction.
// - Types: the "type" column names the kind; an int is an INTEGER, a string TEXT, a float a REAL. A
//   float widened to double converts back exactly, so every float except NaN reads back bit for bit.
//   SQLite stores a NaN REAL as NULL, so NaN is refused (SetFloat returns false).
// - Safety: keys and values only ever reach SQLite as bound parameters of prepared statements.
// - Damage: a file that cannot be opened, is not a database, fails quick_check or holds a table of
//   another shape is renamed to "prefs.sqlite3.corrupt-<unix time>" (with its -wal, -shm, -journal) and a
//   fresh store is created; failing that, the store lives in memory. The game always starts. Rows that
//   break the table's CHECK (written by a tool that switched the check off) are not damage to the file:
//   quick_check names them, and the load skips them like any other bad row.
// - A folder the player cannot write: SQLite cannot open a WAL store read-only where it may not make
//   the -shm file, so the store is read from a private copy of the file and its -wal (whose completed
//   writes SQLite replays into the copy). The store then refuses every write, as for a read-only file.

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.sqlite3";
// The exact table of design 4.6.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
    "CHECK(type IN ('int','float','string')), value NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
// Milliseconds a write waits for another connection (another game process, `prefs list`) to let go of
// the lock before the write is refused. Long enough for a checkpoint, short enough for one frame hitch.
constexpr int kBusyTimeoutMs = 1000;

Preferences* gCurrent = nullptr;  // not owning

// SQLite binds a null pointer as SQL NULL, and an empty string_view may have one.
const char* TextPointer(std::string_view s) { return s.data() ? s.data() : ""; }

const char* TypeName(Preferences::Type type) {
    switch (type) {
        case Preferences::Type::Int:
            return "int";
        case Preferences::Type::Float:
            return "float";
        case Preferences::Type::String:
            return "string";
    }
    return "?";
}

// Why an open attempt gave up, which decides what Open does next.
enum class OpenFailure {
    None,
    Damaged,      // the file exists but is not a usable store: move it aside and start afresh
    Unavailable,  // nothing to move aside, or a lock held by someone else: fall back to memory
};

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

bool IsDamageCode(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // e.g. a schema SQLite cannot parse
            return true;
        default:
            return false;
    }
}

// One SQLite connection with its prepared writes; closes on destruction.
struct Connection {
    sqlite3* handle = nullptr;
    Statement upsert;
    Statement remove;
    Statement removeAll;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        upsert.reset();
        remove.reset();
        removeAll.reset();
        if (handle) sqlite3_close(handle);
    }

    std::string Error() const { return handle ? sqlite3_errmsg(handle) : "out of memory"; }

    // Runs a statement without results; false (with the error in `error`) on failure.
    bool Exec(const char* sql, std::string& error) const {
        char* message = nullptr;
        int rc = sqlite3_exec(handle, sql, nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            error = message ? message : sqlite3_errstr(rc);
        }
        sqlite3_free(message);
        return rc == SQLITE_OK;
    }

    Statement Prepare(const char* sql, int& rc) const {
        sqlite3_stmt* s = nullptr;
        rc = sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        return Statement(s);
    }
};

// The outcome of one attempt at opening a store file (or ":memory:").
struct Attempt {
    std::unique_ptr<Connection> db;
    std::map<std::string, Preferences::Value, std::less<>> rows;
    OpenFailure failure = OpenFailure::None;
    std::string reason;
    bool readOnly = false;
};

OpenFailure Classify(int rc) { return IsDamageCode(rc) ? OpenFailure::Damaged : OpenFailure::Unavailable; }

// Records why SQLite said no; returns false for the caller to pass on.
bool Fail(Attempt& a, int rc) {
    a.failure = Classify(rc);
    a.reason = a.db->Error();
    return false;
}

// Reads one row into a value; a row that does not hold what its type says is skipped (reason set).
std::optional<Preferences::Value> DecodeRow(sqlite3_stmt* s, std::string& reason) {
    const int valueType = sqlite3_column_type(s, 2);
    if (sqlite3_column_type(s, 1) != SQLITE_TEXT) {
        reason = "type is not text";
        return std::nullopt;
    }
    const char* typeText = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    const std::string type(typeText ? typeText : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
    if (type == "int") {
        if (valueType != SQLITE_INTEGER) {
            reason = "int value is not an integer";
            return std::nullopt;
        }
        const sqlite3_int64 v = sqlite3_column_int64(s, 2);
        if (v < INT_MIN || v > INT_MAX) {
            reason = "int value out of 32-bit range";
            return std::nullopt;
        }
        return Preferences::Value(static_cast<int>(v));
    }
    if (type == "float") {
        if (valueType != SQLITE_FLOAT && valueType != SQLITE_INTEGER) {
            reason = "float value is not a number";
            return std::nullopt;
        }
        const double d = sqlite3_column_double(s, 2);
        const float f = static_cast<float>(d);
        if (std::isfinite(d) && !std::isfinite(f)) {
            reason = "float value out of 32-bit range";
            return std::nullopt;
        }
        return Preferences::Value(f);
    }
    if (type == "string") {
        if (valueType != SQLITE_TEXT) {
            reason = "string value is not text";
            return std::nullopt;
        }
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
        const size_t size = static_cast<size_t>(sqlite3_column_bytes(s, 2));
        return Preferences::Value(std::string(text ? text : "", size));
    }
    reason = "unknown type '" + type + "'";
    return std::nullopt;
}

// quick_check also reports rows that break a constraint of their table: those rows are skipped by the
// load (DecodeRow), the file itself is sound.
bool IsRowReport(std::string_view line) {
    return line == "CHECK constraint failed in prefs" || line.starts_with("NULL value in prefs.");
}

// Checks that the file is a sound database holding our table (or nothing yet).
// Sets `hasTable`; on failure fills the attempt's failure and reason.
bool Validate(Attempt& a, bool& hasTable) {
    int rc = SQLITE_OK;
    {
        Statement check = a.db->Prepare("PRAGMA quick_check", rc);
        if (rc != SQLITE_OK) return Fail(a, rc);
        // The first report that is about the file rather than about one row.
        std::string damage;
        int rows = 0;
        while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(check.get(), 0);
            const std::string line = t ? reinterpret_cast<const char*>(t) : "";
            ++rows;
            if (damage.empty() && line != "ok" && !IsRowReport(line)) damage = line;
        }
        if (rc != SQLITE_DONE) return Fail(a, rc);
        if (rows == 0 || !damage.empty()) {
            a.failure = OpenFailure::Damaged;
            a.reason = "quick_check: " + damage;
            return false;
        }
    }

    // What the schema holds: our table (with its primary-key index) and nothing is fine; a database
    // without our table but with other objects is someone else's file.
    int objects = 0;
    bool prefsIsTable = false;
    bool prefsExists = false;
    {
        Statement schema = a.db->Prepare("SELECT type, name FROM sqlite_schema", rc);
        if (rc != SQLITE_OK) return Fail(a, rc);
        while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
            ++objects;
            const unsigned char* type = sqlite3_column_text(schema.get(), 0);
            const unsigned char* name = sqlite3_column_text(schema.get(), 1);
            if (name && sqlite3_stricmp(reinterpret_cast<const char*>(name), "prefs") == 0) {
                prefsExists = true;
                prefsIsTable = type && std::string_view(reinterpret_cast<const char*>(type)) == "table";
            }
        }
        if (rc != SQLITE_DONE) return Fail(a, rc);
    }
    if (!prefsExists) {
        if (objects > 0) {
            a.failure = OpenFailure::Damaged;
            a.reason = "database holds no prefs table but other objects";
            return false;
        }
        hasTable = false;
        return true;
    }
    if (!prefsIsTable) {
        a.failure = OpenFailure::Damaged;
        a.reason = "prefs is not a table";
        return false;
    }

    // The columns, in order: name, declared type, NOT NULL, primary-key position.
    struct Column {
        const char* name;
        const char* type;
        int notNull;
        int pk;
    };
    static constexpr Column kColumns[] = {{"key", "TEXT", 0, 1}, {"type", "TEXT", 1, 0}, {"value", "", 1, 0}};
    Statement info = a.db->Prepare("PRAGMA table_info(prefs)", rc);
    if (rc != SQLITE_OK) return Fail(a, rc);
    size_t index = 0;
    bool shapeOk = true;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        if (index >= std::size(kColumns)) {
            shapeOk = false;
            break;
        }
        const Column& want = kColumns[index++];
        const char* name = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
        const char* type = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 2));
        if (!name || sqlite3_stricmp(name, want.name) != 0 ||
            sqlite3_stricmp(type ? type : "", want.type) != 0 ||
            sqlite3_column_int(info.get(), 3) != want.notNull ||
            sqlite3_column_int(info.get(), 5) != want.pk) {
            shapeOk = false;
        }
    }
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) return Fail(a, rc);
    if (!shapeOk || index != std::size(kColumns)) {
        a.failure = OpenFailure::Damaged;
        a.reason = "prefs table has another shape";
        return false;
    }
    hasTable = true;
    return true;
}

bool LoadRows(Attempt& a, const std::string& where) {
    int rc = SQLITE_OK;
    Statement select = a.db->Prepare(kSelectAll, rc);
    if (rc != SQLITE_OK) return Fail(a, rc);
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = select.get();
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
            Log::Warning("Preferences: skipped a row without a text key in {}", where);
            continue;
        }
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        std::string reason;
        std::optional<Preferences::Value> value = DecodeRow(s, reason);
        if (!value) {
            Log::Warning("Preferences: skipped \"{}\" in {}: {}", key, where, reason);
            continue;
        }
        a.rows.insert_or_assign(std::move(key), std::move(*value));
    }
    if (rc != SQLITE_DONE) {
        a.failure = Classify(rc);
        a.reason = a.db->Error();
        a.rows.clear();
        return false;
    }
    return true;
}

// One attempt at opening `file` (a path, or ":memory:"); `where` names it in log lines. A read-only
// attempt opens an existing file for reading only, so SQLite itself refuses every write.
Attempt TryOpen(const std::string& file, const std::string& where, bool readOnlyAttempt = false) {
    Attempt a;
    a.db = std::make_unique<Connection>();
    const bool inMemory = file == ":memory:";
    const int flags = (readOnlyAttempt ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                      SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(file.c_str(), &a.db->handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        a.reason = a.db->Error();
        std::error_code ec;
        a.failure = !inMemory && fs::exists(file, ec) ? OpenFailure::Damaged : OpenFailure::Unavailable;
        a.db.reset();
        return a;
    }
    sqlite3_extended_result_codes(a.db->handle, 1);
    sqlite3_busy_timeout(a.db->handle, kBusyTimeoutMs);
    // Until the whole open has succeeded, closing must not checkpoint the WAL into the file (and then
    // delete the WAL): a damaged store is moved aside exactly as it was found.
    sqlite3_db_config(a.db->handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    bool hasTable = false;
    if (!Validate(a, hasTable)) {
        a.db.reset();
        return a;
    }
    const bool readOnly = sqlite3_db_readonly(a.db->handle, "main") == 1;
    if (readOnly) Log::Warning("Preferences: {} is read-only; every write will be refused", where);
    a.readOnly = readOnly;

    std::string error;
    if (!inMemory && !readOnly) {
        // journal_mode answers with the mode in force; anything but "wal" is worth a line in the log.
        int prc = SQLITE_OK;
        Statement mode = a.db->Prepare("PRAGMA journal_mode=WAL", prc);
        if (prc == SQLITE_OK && sqlite3_step(mode.get()) == SQLITE_ROW) {
            const unsigned char* m = sqlite3_column_text(mode.get(), 0);
            if (!m || sqlite3_stricmp(reinterpret_cast<const char*>(m), "wal") != 0) {
                Log::Warning("Preferences: {} stays in journal mode {}", where,
                             m ? reinterpret_cast<const char*>(m) : "?");
            }
        } else {
            Log::Warning("Preferences: could not switch {} to WAL: {}", where, a.db->Error());
        }
    }
    if (!a.db->Exec("PRAGMA synchronous=FULL", error)) {
        Log::Warning("Preferences: could not set synchronous=FULL on {}: {}", where, error);
    }
    if (!hasTable) {
        if (a.db->Exec(kCreateTable, error)) {
            hasTable = true;
        } else {
            Log::Warning("Preferences: could not create the table in {}: {}", where, error);
        }
    }
    if (hasTable) {
        if (!LoadRows(a, where)) {
            a.db.reset();
            return a;
        }
        int prc = SQLITE_OK;
        a.db->upsert = a.db->Prepare(kUpsert, prc);
        if (prc == SQLITE_OK) a.db->remove = a.db->Prepare(kDelete, prc);
        if (prc == SQLITE_OK) a.db->removeAll = a.db->Prepare(kDeleteAll, prc);
        if (prc != SQLITE_OK) {
            Log::Warning("Preferences: could not prepare writes on {}: {}", where, a.db->Error());
            a.db->upsert.reset();
            a.db->remove.reset();
            a.db->removeAll.reset();
        }
    }
    sqlite3_db_config(a.db->handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return a;
}

// False when this process may not make or rename files in `dir` (by its effective ids, which are what
// the file system checks).
bool FolderWritable(const std::string& dir) {
    return faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// Copies a store with its -wal and -journal into a fresh folder under the system's temporary folder.
// Returns the folder, or empty when the copy could not be made (logged).
std::string CopyToScratch(const std::string& file) {
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    if (ec) {
        Log::Warning("Preferences: no temporary folder for a copy of {}: {}", file, ec.message());
        return {};
    }
    std::string folder = (temp / "dustfang-rally-prefs-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        Log::Warning("Preferences: no folder for a copy of {}: {}", file, std::strerror(errno));
        return {};
    }
    const std::string copy = (fs::path(folder) / kFileName).string();
    for (const char* suffix : {"", "-wal", "-journal"}) {
        const std::string from = file + suffix;
        if (*suffix && !fs::exists(from, ec)) continue;
        if (!fs::copy_file(from, copy + suffix, ec)) {
            Log::Warning("Preferences: could not copy {}: {}", from, ec.message());
            fs::remove_all(folder, ec);
            return {};
        }
    }
    return folder;
}

}  // namespace

struct Preferences::Db {
    std::unique_ptr<Connection> connection;
    // The private copy a store in a folder the player cannot write is read from; removed after the
    // connection has closed.
    std::string scratch;

    explicit Db(std::unique_ptr<Connection> c, std::string scratchFolder = {})
        : connection(std::move(c)), scratch(std::move(scratchFolder)) {}
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    ~Db() {
        connection.reset();
        std::error_code ec;
        if (!scratch.empty()) fs::remove_all(scratch, ec);
    }
};

Preferences::Preferences() = default;

Preferences::~Preferences() {
    if (gCurrent == this) gCurrent = nullptr;
}

std::unique_ptr<Preferences> Preferences::InMemory() {
    std::unique_ptr<Preferences> store(new Preferences());
    Attempt a = TryOpen(":memory:", "the in-memory store");
    if (a.db) {
        store->db = std::make_unique<Db>(std::move(a.db));
    } else {
        // Not even SQLite's memory store: the cache alone holds the values (Write handles db == null).
        Log::Error("Preferences: no in-memory database ({}); values live in the cache only", a.reason);
    }
    return store;
}

std::unique_ptr<Preferences> Preferences::Open(const std::string& dataDir) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        Log::Warning("Preferences: could not create {}: {}; the store lives in memory this run", dataDir,
                     ec.message());
        return InMemory();
    }
    const std::string file = (fs::path(dataDir) / kFileName).string();

    Attempt a = TryOpen(file, file);
    std::string scratch;
    if (!a.db && !FolderWritable(dataDir) && fs::exists(file, ec)) {
        // Nothing here can be moved aside or made afresh: read what there is and save nothing.
        Log::Warning("Preferences: {} cannot be written ({}); reading {} from a copy", dataDir, a.reason,
                     file);
        scratch = CopyToScratch(file);
        if (scratch.empty()) return InMemory();
        a = TryOpen((fs::path(scratch) / kFileName).string(), file, true);
        if (!a.db) {
            fs::remove_all(scratch, ec);
            Log::Warning(
                "Preferences: {} cannot be read ({}) and stays in place; the store lives in memory "
                "this run",
                file, a.reason);
            return InMemory();
        }
    }
    if (!a.db && a.failure == OpenFailure::Damaged) {
        const std::string movedTo = MoveStoreAside(file);
        if (movedTo.empty()) {
            Log::Warning(
                "Preferences: {} is damaged ({}) and stays in place; the store lives in memory "
                "this run",
                file, a.reason);
            return InMemory();
        }
        Log::Warning("Preferences: {} is damaged ({}); moved aside to {} and starting a fresh store", file,
                     a.reason, movedTo);
        a = TryOpen(file, file);
    }
    if (!a.db) {
        Log::Warning("Preferences: could not open {} ({}); the store lives in memory this run", file,
                     a.reason);
        return InMemory();
    }
    std::unique_ptr<Preferences> store(new Preferences());
    store->db = std::make_unique<Db>(std::move(a.db), std::move(scratch));
    store->cache = std::move(a.rows);
    store->path = file;
    store->readOnly = a.readOnly;
    Log::Info("Preferences: opened {} with {} keys", file, store->cache.size());
    return store;
}

Preferences& Preferences::Current() {
    assert(gCurrent && "Preferences::Current() before SetCurrent()");
    if (!gCurrent) {
        // Release builds fail soft: a run without a store keeps its values in memory.
        static std::unique_ptr<Preferences> fallback = [] {
            Log::Error("Preferences: Current() used before SetCurrent(); using an in-memory store");
            return InMemory();
        }();
        return *fallback;
    }
    return *gCurrent;
}

bool Preferences::HasCurrent() { return gCurrent != nullptr; }

void Preferences::SetCurrent(Preferences* store) { gCurrent = store; }

bool Preferences::HasKey(std::string_view key) const { return cache.find(key) != cache.end(); }

std::optional<Preferences::Type> Preferences::TypeOf(std::string_view key) const {
    auto it = cache.find(key);
    if (it == cache.end()) return std::nullopt;
    return static_cast<Type>(it->second.index());
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    auto it = cache.find(key);
    if (it == cache.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    auto it = cache.find(key);
    if (it == cache.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = cache.find(key);
    if (it == cache.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

LogLevel Preferences::RefusalLevel() const {
    // A read-only store was announced once when it opened; each refused write is then no news.
    return readOnly ? LogLevel::Info : LogLevel::Warning;
}

bool Preferences::SetInt(std::string_view key, int value) { return Write(key, Value(value)); }

bool Preferences::SetFloat(std::string_view key, float value) { return Write(key, Value(value)); }

bool Preferences::SetString(std::string_view key, std::string_view value) {
    return Write(key, Value(std::string(value)));
}

bool Preferences::Write(std::string_view key, const Value& value) {
    const std::string_view where = path.empty() ? std::string_view("the in-memory store") : path;
    if (const float* f = std::get_if<float>(&value); f && std::isnan(*f)) {
        Log::Warning("Preferences: refused to write NaN to \"{}\" in {}", key, where);
        return false;
    }
    if (key.size() > INT_MAX ||
        (std::holds_alternative<std::string>(value) && std::get<std::string>(value).size() > INT_MAX)) {
        Log::Warning("Preferences: refused an oversized write to {}", where);
        return false;
    }
    if (!db) {
        cache.insert_or_assign(std::string(key), value);
        return true;
    }
    sqlite3_stmt* s = db->connection->upsert.get();
    if (!s) {
        Log::Warning("Preferences: refused to write \"{}\": {} cannot be written", key, where);
        return false;
    }
    const Type type = static_cast<Type>(value.index());
    sqlite3_bind_text(s, 1, TextPointer(key), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(s, 2, TypeName(type), -1, SQLITE_STATIC);
    switch (type) {
        case Type::Int:
            sqlite3_bind_int(s, 3, std::get<int>(value));
            break;
        case Type::Float:
            sqlite3_bind_double(s, 3, static_cast<double>(std::get<float>(value)));
            break;
        case Type::String: {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(s, 3, text.c_str(), static_cast<int>(text.size()), SQLITE_STATIC);
            break;
        }
    }
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc != SQLITE_DONE) {
        Log::Write(RefusalLevel(), fmt::format("Preferences: could not write \"{}\" to {}: {}", key, where,
                                               sqlite3_errstr(rc)));
        return false;
    }
    cache.insert_or_assign(std::string(key), value);
    return true;
}

bool Preferences::DeleteKey(std::string_view key) {
    if (db) {
        sqlite3_stmt* s = db->connection->remove.get();
        const std::string_view where = path.empty() ? std::string_view("the in-memory store") : path;
        if (!s) {
            Log::Warning("Preferences: refused to delete \"{}\": {} cannot be written", key, where);
            return false;
        }
        sqlite3_bind_text(s, 1, TextPointer(key), static_cast<int>(key.size()), SQLITE_STATIC);
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        if (rc != SQLITE_DONE) {
            Log::Write(RefusalLevel(), fmt::format("Preferences: could not delete \"{}\" from {}: {}", key,
                                                   where, sqlite3_errstr(rc)));
            return false;
        }
    }
    auto it = cache.find(key);
    if (it != cache.end()) cache.erase(it);
    return true;
}

bool Preferences::DeleteAll() {
    if (db) {
        sqlite3_stmt* s = db->connection->removeAll.get();
        const std::string_view where = path.empty() ? std::string_view("the in-memory store") : path;
        if (!s) {
            Log::Warning("Preferences: refused to delete all keys: {} cannot be written", where);
            return false;
        }
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc != SQLITE_DONE) {
            Log::Write(RefusalLevel(), fmt::format("Preferences: could not delete all keys from {}: {}",
                                                   where, sqlite3_errstr(rc)));
            return false;
        }
    }
    cache.clear();
    return true;
}

std::vector<Preferences::Entry> Preferences::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(cache.size());
    for (const auto& [key, value] : cache) entries.push_back({key, value});
    return entries;
}

}  // namespace engine
