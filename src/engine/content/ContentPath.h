#pragma once
// ContentPath: where the game's content folder is. `--content DIR` if given; else the installed one
// beside the program (`<bin>/../share/dustfang-rally`, wherever the package put the prefix); else the
// content/ folder of the source tree the binary was built from, so a build runs where it was built.
#include <optional>
#include <string>

namespace engine {

class ContentPath {
public:
    // The installed content folder relative to the program's folder.
    static constexpr const char* kInstalledRelative = "../share/dustfang-rally";

    // Chooses the folder; returns false (and logs) when none exists. `executableDir` is the program's
    // folder (default: the running program's own).
    static bool Init(const std::string& fromCommandLine = {}, const std::string& executableDir = {});
    static const std::string& Root();
    // Root() + "/" + relative.
    static std::string Resolve(const std::string& relative);
    // Reads a whole file under the root; nullopt (and a log line naming the path) when it cannot.
    static std::optional<std::string> ReadText(const std::string& relative);
    static void SetRoot(const std::string& dir);  // tests
};

}  // namespace engine
