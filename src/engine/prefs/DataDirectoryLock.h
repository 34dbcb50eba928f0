#pragma once
// DataDirectoryLock: one running game per save. The game holds an exclusive lock (flock) on
// "<data dir>/dustfang-rally.lock" for as long as it runs; the system lets go of it when the process
// ends, however it ends, so a crash leaves no stale lock behind. The file holds the holder's process id
// for the message a second copy prints. Readers of the store (prefs list, prefs get) take no lock: the
// store lets them read while the game writes.
#include <memory>
#include <optional>
#include <string>

namespace engine {

class DataDirectoryLock {
public:
    static constexpr const char* kFileName = "dustfang-rally.lock";

    enum class Outcome {
        Locked,         // this process holds the lock until the object goes
        HeldElsewhere,  // another running process holds it
        Unavailable,    // no lock file can be made or opened here (logged): a folder that cannot be
                        // written, where no write of the save can land, so there is nothing to guard
    };
    struct Result {
        Outcome outcome = Outcome::Unavailable;
        std::unique_ptr<DataDirectoryLock> lock;  // set when Locked
        std::optional<long> holder;               // the other process, when HeldElsewhere and known
    };

    // Tries once, without waiting.
    static Result Acquire(const std::string& dataDir);

    // Closing the file lets go of the lock.
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

private:
    explicit DataDirectoryLock(int fd) : fd(fd) {}
    int fd;
};

}  // namespace engine
