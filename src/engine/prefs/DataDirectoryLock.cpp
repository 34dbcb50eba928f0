#include "engine/prefs/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The process id written in the lock file by its holder, if it reads as one.
std::optional<long> ReadHolder(int fd) {
    char text[32] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return std::nullopt;
    long pid = 0;
    const auto [end, ec] = std::from_chars(text, text + n, pid);
    if (ec != std::errc() || end == text || pid <= 0) return std::nullopt;
    return pid;
}

void WriteHolder(int fd) {
    const std::string text = std::to_string(static_cast<long>(getpid())) + "\n";
    // Only the message of a second copy reads it: a failed write changes nothing else.
    if (ftruncate(fd, 0) != 0 || pwrite(fd, text.data(), text.size(), 0) < 0) {
        Log::Info("Data directory lock: could not note the process id: {}", std::strerror(errno));
    }
}

}  // namespace

DataDirectoryLock::Result DataDirectoryLock::Acquire(const std::string& dataDir) {
    const std::string path = (std::filesystem::path(dataDir) / kFileName).string();
    // A folder that cannot be written may still hold the lock file of an earlier run: the lock works
    // on a file opened for reading too.
    bool writable = true;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        writable = false;
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    Result result;
    if (fd < 0) {
        Log::Warning("Data directory lock: cannot open {}: {}", path, std::strerror(errno));
        return result;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            result.outcome = Outcome::HeldElsewhere;
            result.holder = ReadHolder(fd);
        } else {
            Log::Warning("Data directory lock: cannot lock {}: {}", path, std::strerror(error));
        }
        close(fd);
        return result;
    }
    if (writable) WriteHolder(fd);
    result.outcome = Outcome::Locked;
    result.lock.reset(new DataDirectoryLock(fd));
    return result;
}

DataDirectoryLock::~DataDirectoryLock() { close(fd); }

}  // namespace engine
