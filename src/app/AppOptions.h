#pragma once
// AppOptions: what the command line asked for.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/LocalClock.h"

namespace game {

// What `simulate` was asked for: the shopper, the videos, the seeds and how far to play.
struct SimulateOptions {
    std::string policy = "balanced";  // cheapest, balanced or none
    std::string videos = "decline";   // accept or decline
    int seeds = 8;
    std::uint32_t firstSeed = 1;
    int jobs = 8;                             // seeds played at once, each in a process of its own
    int sections = 24;                        // play up to this many sections of the 24
    int maxRunsPerSection = 40;               // a seed that needs more for one section is stuck there
    double runSeconds = 900.0;                // game seconds one run may take before it is stopped ("quit")
    std::string json;                         // file for the table as JSON
    bool keepData = false;                    // keep each seed's data folder and name it in the JSON
    std::optional<std::uint32_t> workerSeed;  // set in the worker that plays one seed
};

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
        ReplaysList,
        Simulate
    };
    Command command = Command::Play;
    std::string prefsKey;
    std::string audioClip;
    std::string audioOut;
    std::string contentDir;
    SimulateOptions simulate;
};

}  // namespace game
