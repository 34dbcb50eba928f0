#pragma once
// AppOptions: what the command line asked for.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/LocalClock.h"

namespace game {

struct AppOptions {
    std::string scene;
    std::string dataDir;
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::optional<std::uint32_t> seed;
    std::optional<int> memoryMB;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool windowSizeGiven = false;  // --window WxH: wins over the size the window had last time
    bool fullscreen = false;       // --fullscreen: wins over a windowed last time
    bool verbose = false;
    bool stats = false;
    std::string screenshot;
    bool mute = false;
    bool physicsDebug = false;
    bool autopilot = false;
    std::string script;  // file of timed presses
    bool untilEnd = false;
    std::string report;   // "json" or empty
    std::string adsMode;  // simulated (default in a window), instant (default headless), fail, off
    std::string replay;       // file or stored name of a replay to play
    double replaySpeed = 1.0;  // how fast a window shows it
    bool fly = false;
    std::optional<float> flyX;
    // A testing aid: the local time the reminders' rules read, fixed for the run.
    std::optional<engine::LocalTime> now;

    // Subcommands.
    enum class Command {
        Play,
        PrefsList,
        PrefsGet,
        AudioRender,
        ContentCheck,
        NotificationsList,
        NotificationsDeliver,
        ReplaysList
    };
    Command command = Command::Play;
    std::string prefsKey;
    std::string audioClip;
    std::string audioOut;
    std::string contentDir;
};

}  // namespace game
