/*
 * Renames a store's main file to a free timestamped name first and its side files after it, so a
 * failed first rename leaves the whole set untouched.
 */
#include "engine/prefs/StoreFile.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Renames `from` to `to`, or removes `from` when it cannot be renamed; true when `from` is gone.
bool MoveOrRemove(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link still counts as present.
    if (!fs::exists(fs::symlink_status(from, ec))) return true;
    fs::rename(from, to, ec);
    if (!ec) return true;
    fs::remove_all(from, ec);
    return !ec;
}

}  // namespace

std::string MoveStoreAside(const std::string& path) {
    const std::string stamp = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = stamp;
    std::error_code ec;
    // When the stamp is taken, ".1", ".2" and so on are tried, up to ".999".
    for (int n = 1; fs::exists(fs::symlink_status(target, ec)) && n < 1000; ++n) {
        target = stamp + "." + std::to_string(n);
    }
    fs::rename(path, target, ec);
    if (ec) {
        Log::Warning("Store: could not move {} aside: {}", path, ec.message());
        return {};
    }
    bool sidecarsGone = true;
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        // The call stands left of && so that a failure with one suffix does not skip the others.
        sidecarsGone = MoveOrRemove(path + suffix, target + suffix) && sidecarsGone;
    }
    if (!sidecarsGone) {
        Log::Warning("Store: could not move the -wal/-shm/-journal files of {} aside", path);
        return {};
    }
    return target;
}

}  // namespace engine
