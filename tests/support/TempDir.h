#pragma once
// TempDir: a fresh folder under the system's temporary folder for the length of a test (or fixture),
// removed with everything in it afterwards, even where a test took its write permission away.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace testing_support {

class TempDir {
public:
    // `prefix` names the folder ("dfr-prefs" gives dfr-prefs-XXXXXX), so a leftover says whose it is.
    explicit TempDir(const std::string& prefix = "dfr-test") : path(Make(prefix)) {}
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string Str() const { return path.string(); }
    // A path inside the folder.
    std::string File(const std::string& name) const { return (path / name).string(); }

    const std::filesystem::path path;

private:
    static std::filesystem::path Make(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
        return pattern;
    }
};

}  // namespace testing_support
