/*
 * Holds one root folder string for the whole process and builds file paths by putting it in front
 * of relative names. Init chooses the root once at start; Resolve and ReadText then use whatever
 * root is current. Until Init or SetRoot changes it, the root is the source tree's content folder,
 * and an Init that fails leaves the earlier value in place.
 */
#include "engine/content/ContentPath.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::string& RootStorage() {
    static std::string root = DFR_SOURCE_CONTENT_DIR;
    return root;
}

// A folder is the game's content when it holds the build settings every start reads.
bool IsContent(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "config" / "build.json", ec);
}

std::string RunningProgramDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // An empty result makes Init skip the installed folder and go on to the source tree.
    return ec ? std::string() : exe.parent_path().string();
}
}  // namespace

bool ContentPath::Init(const std::string& fromCommandLine, const std::string& executableDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fromCommandLine.empty()) {
        // A folder given by hand only has to exist: config/build.json is not looked for, and a bad
        // one fails at once instead of falling back to the candidates.
        if (!fs::is_directory(fromCommandLine, ec)) {
            Log::Error("Content folder \"{}\" does not exist", fromCommandLine);
            return false;
        }
        RootStorage() = fromCommandLine;
        return true;
    }
    std::vector<fs::path> candidates;
    const std::string programDir = executableDir.empty() ? RunningProgramDir() : executableDir;
    if (!programDir.empty()) candidates.push_back(fs::path(programDir) / kInstalledRelative);
    candidates.emplace_back(DFR_SOURCE_CONTENT_DIR);
    for (const fs::path& candidate : candidates) {
        if (IsContent(candidate)) {
            // Removes the ".." of kInstalledRelative: /usr/bin/../share/dustfang-rally becomes
            // /usr/share/dustfang-rally.
            RootStorage() = fs::weakly_canonical(candidate, ec).string();
            if (ec) RootStorage() = candidate.lexically_normal().string();
            Log::Info("Content folder: {}", RootStorage());
            return true;
        }
    }
    Log::Error("No content folder found (give one with --content DIR)");
    return false;
}

const std::string& ContentPath::Root() { return RootStorage(); }

std::string ContentPath::Resolve(const std::string& relative) { return RootStorage() + "/" + relative; }

std::optional<std::string> ContentPath::ReadText(const std::string& relative) {
    std::string path = Resolve(relative);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Cannot read content file \"{}\"", relative);
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void ContentPath::SetRoot(const std::string& dir) { RootStorage() = dir; }

}  // namespace engine
