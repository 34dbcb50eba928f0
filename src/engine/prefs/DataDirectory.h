#pragma once
// DataDirectory: where the game keeps its saves and its log file.
// The --data-dir value when given, else $XDG_DATA_HOME/dustfang-rally, else
// $HOME/.local/share/dustfang-rally (what SDL_GetPrefPath("", "dustfang-rally") answers on Linux,
// except that an empty or relative $XDG_DATA_HOME is ignored, as the XDG base-directory rules ask).
#include <string>

namespace engine {

inline constexpr const char* kDataDirectoryAppName = "dustfang-rally";

// Returns the data directory as an absolute path, creating it (and its parents) when missing.
// Never fails: when the folder cannot be created the path is still returned (logged), and the
// preference store then falls back to memory.
std::string ResolveDataDirectory(const std::string& fromCommandLine);

}  // namespace engine
