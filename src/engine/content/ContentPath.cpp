/*
 * Keeps one root folder for the whole process and builds content paths from it. Init picks the
 * root, and Resolve and ReadText read it on each call, so a later SetRoot affects the next lookup.
 */
#include "engine/content/ContentPath.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {
// A function-local static is built on first use, so the root is ready even for calls made during
// static initialization.
std::string& RootStorage() {
    static std::string root = DFR_SOURCE_CONTENT_DIR;
    return root;
}
}  // namespace

bool ContentPath::Init(const std::string& fromCommandLine) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A folder given explicitly is final: if it is missing, Init fails instead of falling back to
    // the candidates below, and the root stays unchanged.
    if (!fromCommandLine.empty()) {
        if (!fs::is_directory(fromCommandLine, ec)) {
            Log::Error("Content folder \"{}\" does not exist", fromCommandLine);
            return false;
        }
        RootStorage() = fromCommandLine;
        return true;
    }
    for (const std::string& candidate : {std::string("/usr/share/dustfang-rally/content"),
                                         std::string(DFR_SOURCE_CONTENT_DIR)}) {
        if (fs::is_directory(candidate, ec)) {
            RootStorage() = candidate;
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
