#pragma once
// ContentPath: where the game's content folder is. `--content DIR` if given, else the installed data
// folder, else the content/ folder of the source tree the binary was built from.
#include <optional>
#include <string>

namespace engine {

class ContentPath {
public:
    // Chooses the folder; returns false (and logs) when none exists.
    static bool Init(const std::string& fromCommandLine = {});
    static const std::string& Root();
    // Root() + "/" + relative.
    static std::string Resolve(const std::string& relative);
    // Reads a whole file under the root; nullopt (and a log line naming the path) when it cannot.
    static std::optional<std::string> ReadText(const std::string& relative);
    static void SetRoot(const std::string& dir);  // tests
};

}  // namespace engine
