/*
 * Lists the places a controller database may lie and feeds those that exist to SDL, then the
 * environment's lines. SDL lets a later mapping replace an earlier one for the same pad, so the
 * order of the list and of the two steps decides which wins.
 */
#include "engine/input/ControllerMappings.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

std::vector<std::string> ControllerMappings::Candidates(const std::string& dataDir) {
    std::vector<std::string> out;
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    // Unset and empty both mean the default folders.
    std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
    std::stringstream ss(list);
    for (std::string dir; std::getline(ss, dir, ':');) {
        // Relative entries are invalid in the XDG list and would depend on the working folder.
        if (!dir.empty() && dir[0] == '/') out.push_back(dir + "/sdl2/" + kFileName);
    }
    if (!dataDir.empty()) out.push_back(dataDir + "/" + kFileName);
    return out;
}

int ControllerMappings::Load(const std::vector<std::string>& files) {
    int added = 0;
    for (const std::string& file : files) {
        std::error_code ec;
        // With the error code a missing or unreachable path is skipped quietly instead of
        // throwing.
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        const int n = SDL_GameControllerAddMappingsFromFile(file.c_str());
        // One bad file costs a warning and the rest still load.
        if (n < 0) {
            Log::Warning("Controller mappings \"{}\": {}", file, SDL_GetError());
            continue;
        }
        Log::Info("Controller mappings: {} from \"{}\"", n, file);
        added += n;
    }
    if (const char* env = std::getenv(kEnvironment); env && *env) {
        std::stringstream lines(env);
        for (std::string line; std::getline(lines, line);) {
            if (line.empty() || line[0] == '#') continue;
            // 1 added, 0 updated, -1 not a mapping.
            const int result = SDL_GameControllerAddMapping(line.c_str());
            if (result < 0)
                Log::Warning("{}: a line is no controller mapping ({})", kEnvironment, SDL_GetError());
            // Updates of known pads give 0 and stay out of the count.
            if (result > 0) ++added;
        }
    }
    return added;
}

}  // namespace engine
