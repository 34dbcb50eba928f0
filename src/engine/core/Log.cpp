/*
 * Sends each log line to stderr, an open log file and the registered sinks. Stderr and each sink
 * have their own minimum level, while the file takes every line. All entry points share one state
 * object and lock its mutex; Write prints under that lock, then calls the sinks after releasing
 * it. LogCapture is itself a sink, registered for its own lifetime, that stores lines for
 * searching.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    LogLevel minimum;
    Log::Sink sink;
};

struct LogState {
    std::mutex mutex;
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    LogLevel stderrLevel = LogLevel::Warning;
    std::FILE* file = nullptr;  // not owning the path, owns the handle
};

// Built on the first call, so logging from another file's static initialiser finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    std::vector<SinkEntry> sinks;
    {
        std::lock_guard lock(s.mutex);
        // Levels compare by enum value: the default Warning (1) passes Error (2) and drops Info
        // (0).
        if (level >= s.stderrLevel) {
            // The explicit length is needed because a string_view need not end in a null.
            std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
        }
        if (s.file) {
            std::fprintf(s.file, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
            // Flushing per line keeps earlier lines on record if the process crashes.
            std::fflush(s.file);
        }
        // A sink added during delivery first sees the next line.
        sinks = s.sinks;
    }
    // Sinks run outside the lock so that a sink may log or remove itself.
    for (const SinkEntry& e : sinks) {
        if (level >= e.minimum) e.sink(level, line);
    }
}

int Log::AddSink(LogLevel minimum, Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up and are not reused, so a stale id cannot remove a later sink.
    int id = s.nextId++;
    s.sinks.push_back({id, minimum, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::SetStderrLevel(LogLevel minimum) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrLevel = minimum;
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Closes the previous handle before it is overwritten. If the open then fails, file is null
    // and Write skips it.
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

LogCapture::LogCapture(LogLevel minimum) {
    sinkId = Log::AddSink(minimum, [this](LogLevel, std::string_view line) { lines.emplace_back(line); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId); }

bool LogCapture::Contains(std::string_view line) const { return Count(line) > 0; }

bool LogCapture::ContainsSubstring(std::string_view part) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

int LogCapture::Count(std::string_view line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace engine
