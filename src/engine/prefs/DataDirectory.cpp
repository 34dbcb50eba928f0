#include "engine/prefs/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An environment variable that names an absolute folder, or empty.
fs::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return {};
    return fs::path(value);
}

fs::path HomeDirectory() {
    fs::path home = AbsoluteFromEnvironment("HOME");
    if (!home.empty()) return home;
    // No usable $HOME (a service account, a stripped environment): the password database knows.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') {
        return fs::path(pw->pw_dir);
    }
    return {};
}

}  // namespace

std::string ResolveDataDirectory(const std::string& fromCommandLine) {
    std::error_code ec;
    fs::path dir;
    if (!fromCommandLine.empty()) {
        dir = fromCommandLine;
    } else if (fs::path xdg = AbsoluteFromEnvironment("XDG_DATA_HOME"); !xdg.empty()) {
        dir = xdg / kDataDirectoryAppName;
    } else if (fs::path home = HomeDirectory(); !home.empty()) {
        dir = home / ".local" / "share" / kDataDirectoryAppName;
    } else {
        dir = fs::path(kDataDirectoryAppName);
        Log::Warning("Data directory: neither $XDG_DATA_HOME nor $HOME is set; using ./{}",
                     kDataDirectoryAppName);
    }
    fs::path absolute = fs::absolute(dir, ec);
    if (!ec) dir = absolute.lexically_normal();
    // lexically_normal keeps a trailing separator as an empty last element; drop it.
    std::string result = dir.string();
    while (result.size() > 1 && result.back() == '/') result.pop_back();

    fs::create_directories(result, ec);
    if (ec) {
        Log::Warning("Data directory: could not create {}: {}", result, ec.message());
    } else if (!fs::is_directory(result, ec)) {
        Log::Warning("Data directory: {} exists but is not a folder", result);
    }
    return result;
}

}  // namespace engine
