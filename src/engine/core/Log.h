#pragma once
// Log: the game's debug log. Lines go to every sink at or above its level; tests capture them.
#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    static void Write(LogLevel level, std::string_view line);

    // Sinks are identified by the id returned on adding; stderr at warning level is there by default.
    static int AddSink(LogLevel minimum, Sink sink);
    static void RemoveSink(int id);
    static void SetStderrLevel(LogLevel minimum);
    // Opens (appends to) a log file that receives info lines and above.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
};

// Collects log lines while alive; tests assert on them.
class LogCapture {
public:
    explicit LogCapture(LogLevel minimum = LogLevel::Info);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines; }
    bool Contains(std::string_view line) const;            // exact line
    bool ContainsSubstring(std::string_view part) const;   // any line containing it
    int Count(std::string_view line) const;                // exact lines
    void Clear() { lines.clear(); }

private:
    int sinkId;
    std::vector<std::string> lines;
};

}  // namespace engine
