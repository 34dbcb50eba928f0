/*
 * Replaces a file in strict order (write, fsync, close, rename); a failure once the temporary file
 * is open removes it and leaves the target untouched.
 */
#include "engine/prefs/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

std::string Problem(const std::string& what) { return what + ": " + std::strerror(errno); }

// A write may be partial: if 4 of 10 bytes go out, the next pass sends the other 6.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

bool AtomicFile::Write(const std::string& path, std::string_view bytes, std::string& error) {
    const std::string temp = path + std::string(kTempSuffix);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Problem(temp);
        return false;
    }
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Read errno now, before close or unlink can overwrite it.
    if (!written) error = Problem(temp);
    if (::close(fd) != 0 && written) {
        error = Problem(temp);
        ::unlink(temp.c_str());
        return false;
    }
    if (!written) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = Problem(path);
        ::unlink(temp.c_str());
        return false;
    }
    // The rename lives in the folder: synced, it survives a power cut too.
    std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has an empty parent path, meaning the working directory.
    if (folder.empty()) folder = ".";
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    // Still true if the folder sync failed, since the new file is already in place.
    return true;
}

}  // namespace engine
