#pragma once
// ControllerMappings: teaches SDL the button layouts of game controllers beyond its built-in list.
// Debian ships no shared SDL mapping database today, so the game looks where one would be put: a
// database file in the XDG data folders (`sdl2/gamecontrollerdb.txt`), then one in the player's own
// data folder (the community database, dropped there by hand); then the lines of
// SDL_GAMECONTROLLERCONFIG, re-applied last so that what the player sets in the environment wins over
// every file.
#include <string>
#include <vector>

namespace engine {

class ControllerMappings {
public:
    static constexpr const char* kFileName = "gamecontrollerdb.txt";
    static constexpr const char* kEnvironment = "SDL_GAMECONTROLLERCONFIG";

    // The database files to try, system ones first: <dir>/sdl2/gamecontrollerdb.txt for each XDG data
    // folder (default /usr/local/share, /usr/share), then <dataDir>/gamecontrollerdb.txt.
    static std::vector<std::string> Candidates(const std::string& dataDir);
    // Adds the mappings of every candidate that exists, then the environment's, each replacing what an
    // earlier one said of the same pad; the number of pads SDL did not know before. Call after the game
    // controller subsystem is up (SDL reads its own defaults then).
    static int Load(const std::vector<std::string>& files);
};

}  // namespace engine
