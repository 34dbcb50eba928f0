// A crash at any moment leaves a store that opens, passes SQLite's integrity check and holds every
// write that had returned true (design 9). The writer is tests/programs/prefs_crash_child, killed
// with SIGKILL at random moments; its acknowledged writes are read from its stdout.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Store = std::map<std::string, Preferences::Value>;

constexpr int kRuns = 220;
// How long after the child says "open" it is killed, at most (milliseconds). Long enough for a few
// dozen synchronous writes, short enough that 220 runs stay well under a minute under ASan.
constexpr int kMaxKillDelayMs = 60;
// Every kEarlyKillEvery-th run is killed at a random moment from its start instead, often before or
// while the store is being opened or created.
constexpr int kEarlyKillEvery = 8;
constexpr int kMaxEarlyKillDelayMs = 30;

using testing_support::TempDir;

std::string Unhex(const std::string& hex) {
    if (hex == "-") return {};
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

struct Op {
    enum Kind { SetInt, SetFloat, SetString, Delete, DeleteAll } kind;
    std::string key;
    Preferences::Value value;
};

Op ParseOp(std::istringstream& in) {
    std::string kind, key, value;
    in >> kind;
    if (kind == "delall") return {Op::DeleteAll, {}, 0};
    in >> key;
    key = Unhex(key);
    if (kind == "del") return {Op::Delete, key, 0};
    in >> value;
    if (kind == "seti") return {Op::SetInt, key, std::stoi(value)};
    if (kind == "setf") {
        const uint32_t bits = static_cast<uint32_t>(std::stoul(value, nullptr, 16));
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return {Op::SetFloat, key, f};
    }
    if (kind == "sets") return {Op::SetString, key, Unhex(value)};
    throw std::runtime_error("unknown op " + kind);
}

Store Applied(Store store, const Op& op) {
    switch (op.kind) {
        case Op::SetInt:
        case Op::SetFloat:
        case Op::SetString:
            store[op.key] = op.value;
            break;
        case Op::Delete:
            store.erase(op.key);
            break;
        case Op::DeleteAll:
            store.clear();
            break;
    }
    return store;
}

// Equality with floats compared by their bits (-0 is not 0 here).
bool Same(const Store& a, const Store& b) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        if (ia->first != ib->first || ia->second.index() != ib->second.index()) return false;
        if (const float* fa = std::get_if<float>(&ia->second)) {
            const float fb = std::get<float>(ib->second);
            if (std::memcmp(fa, &fb, sizeof fb) != 0) return false;
        } else if (ia->second != ib->second) {
            return false;
        }
    }
    return true;
}

std::string Describe(const Store& s) {
    std::ostringstream out;
    out << s.size() << " keys {";
    for (const auto& [k, v] : s) {
        out << " " << k << "=";
        std::visit([&](const auto& x) { out << x; }, v);
    }
    out << " }";
    return out.str();
}

// What one run of the child said before it died.
struct ChildRun {
    bool opened = false;
    int acknowledged = 0;
    std::optional<Op> inFlight;
    std::string protocolError;
    int status = 0;
};

class CrashChild {
public:
    CrashChild(const std::string& program, const std::string& dir, uint64_t seed) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
        const std::string seedText = std::to_string(seed);
        pid = fork();
        if (pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(dir.c_str()),
                            const_cast<char*>(seedText.c_str()), nullptr};
            execv(program.c_str(), argv);
            _exit(127);
        }
        close(fds[1]);
        fd = fds[0];
        if (pid < 0) throw std::runtime_error("fork failed");
    }
    ~CrashChild() {
        if (fd >= 0) close(fd);
        if (pid > 0 && !reaped) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    // Reads and interprets output until `deadline` (or end of output); returns false at end of output.
    bool ReadUntil(Clock::time_point deadline, ChildRun& run,
                   const std::function<bool(const ChildRun&)>& stop) {
        for (;;) {
            if (stop && stop(run)) return true;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return true;
            pollfd p{fd, POLLIN, 0};
            const int ready = poll(&p, 1, static_cast<int>(left));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) return true;
            char chunk[65536];
            const ssize_t n = read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            buffer.append(chunk, static_cast<size_t>(n));
            Interpret(run);
        }
    }

    void KillAndReap(ChildRun& run) {
        kill(pid, SIGKILL);
        // What the child wrote before it died is still in the pipe.
        while (ReadUntil(Clock::now() + std::chrono::seconds(10), run, nullptr)) {
        }
        waitpid(pid, &run.status, 0);
        reaped = true;
    }

private:
    void Interpret(ChildRun& run) {
        size_t end;
        while ((end = buffer.find('\n')) != std::string::npos) {
            std::istringstream line(buffer.substr(0, end));
            buffer.erase(0, end + 1);
            std::string word;
            line >> word;
            if (word == "open") {
                run.opened = true;
            } else if (word == "try") {
                if (run.inFlight) run.protocolError = "two operations in flight";
                line >> word;
                run.inFlight = ParseOp(line);
            } else if (word == "ok") {
                if (!run.inFlight) run.protocolError = "ok without an operation";
                run.acknowledged++;
                acknowledgedOps.push_back(*run.inFlight);
                run.inFlight.reset();
            } else {
                run.protocolError = "unexpected line: " + word;
            }
        }
    }

public:
    std::vector<Op> acknowledgedOps;

private:
    pid_t pid = -1;
    int fd = -1;
    bool reaped = false;
    std::string buffer;
};

// The store's rows read through a plain SQLite connection that leaves the WAL as it finds it, so
// that the next child opens a store with a hot WAL to recover.
Store ReadRaw(sqlite3* db) {
    Store store;
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &s, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    while (sqlite3_step(s) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        if (type == "int") store[key] = sqlite3_column_int(s, 2);
        if (type == "float") store[key] = static_cast<float>(sqlite3_column_double(s, 2));
        if (type == "string") {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            store[key] = std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 2)));
        }
    }
    sqlite3_finalize(s);
    return store;
}

std::string IntegrityCheck(sqlite3* db) {
    std::string result;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) != SQLITE_OK)
        return sqlite3_errmsg(db);
    while (sqlite3_step(s) == SQLITE_ROW) {
        if (!result.empty()) result += "; ";
        result += reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    }
    sqlite3_finalize(s);
    return result;
}

TEST(PreferencesCrashTest, EveryAcknowledgedWriteSurvivesSigkillAtRandomMoments) {
    const std::string program = DFR_TEST_PROGRAM_DIR "/prefs_crash_child";
    ASSERT_TRUE(fs::exists(program)) << program;
    TempDir dir;
    const std::string file = (dir.path / "prefs.sqlite3").string();
    std::mt19937 rng(20261222);
    Store model;  // what the store must hold: every acknowledged write applied in order

    int runsWithWrites = 0, inFlightKept = 0, inFlightLost = 0, totalAcknowledged = 0;
    const auto started = Clock::now();
    for (int runIndex = 0; runIndex < kRuns; ++runIndex) {
        SCOPED_TRACE(std::string("run ") + std::to_string(runIndex));
        ChildRun run;
        {
            CrashChild child(program, dir.path.string(), 7000 + static_cast<uint64_t>(runIndex));
            const auto spawned = Clock::now();
            if (runIndex % kEarlyKillEvery == 0) {
                const int delay = std::uniform_int_distribution<int>(0, kMaxEarlyKillDelayMs)(rng);
                child.ReadUntil(spawned + std::chrono::milliseconds(delay), run, nullptr);
            } else {
                child.ReadUntil(spawned + std::chrono::seconds(20), run,
                                [](const ChildRun& r) { return r.opened; });
                ASSERT_TRUE(run.opened) << "the child did not open the store within 20 s";
                const int delay = std::uniform_int_distribution<int>(0, kMaxKillDelayMs)(rng);
                child.ReadUntil(Clock::now() + std::chrono::milliseconds(delay), run, nullptr);
            }
            child.KillAndReap(run);
            ASSERT_TRUE(run.protocolError.empty()) << run.protocolError;
            ASSERT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL)
                << "the child ended on its own, status " << run.status;
            for (const Op& op : child.acknowledgedOps) model = Applied(model, op);
        }
        totalAcknowledged += run.acknowledged;
        if (run.acknowledged > 0) ++runsWithWrites;

        if (!fs::exists(file)) {
            // Killed before the store file was made: nothing can have been acknowledged.
            ASSERT_TRUE(model.empty());
            continue;
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        const std::string integrity = IntegrityCheck(db);
        Store actual;
        const bool throughRawConnection = runIndex % 3 == 2;
        if (throughRawConnection) actual = ReadRaw(db);
        sqlite3_close(db);
        ASSERT_EQ(integrity, "ok");
        if (!throughRawConnection) {
            LogCapture log(LogLevel::Warning);
            auto prefs = Preferences::Open(dir.path.string());
            ASSERT_EQ(prefs->Path(), file);
            ASSERT_TRUE(log.Lines().empty()) << log.Lines().front();
            for (const Preferences::Entry& e : prefs->Entries()) actual[e.key] = e.value;
        }
        for (const auto& e : fs::directory_iterator(dir.path)) {
            ASSERT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();
        }

        // The one write in flight at the kill may or may not have landed; everything before it has.
        if (Same(actual, model)) {
            if (run.inFlight) ++inFlightLost;
        } else {
            ASSERT_TRUE(run.inFlight && Same(actual, Applied(model, *run.inFlight)))
                << "store: " << Describe(actual) << "\nexpected: " << Describe(model);
            ++inFlightKept;
        }
        model = actual;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::printf(
        "[ crash    ] %d kills, %d acknowledged writes, %d runs with writes, in-flight write kept %d / "
        "lost %d, %.1f s\n",
        kRuns, totalAcknowledged, runsWithWrites, inFlightKept, inFlightLost, seconds);
    // The kills must land among the writes, not only before them.
    EXPECT_GE(runsWithWrites, kRuns / 2);
}

}  // namespace
}  // namespace engine
