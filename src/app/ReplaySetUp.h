#pragma once
// ReplaySetUp: what the recorded runs add to a program run. Playing, every level run is recorded (the
// ReplayRecorder) and a section's best run comes along as its ghost (GhostBuild). With --replay, the
// program instead plays the recording: against a copy of the store as the run found it, at the run's
// frame rate and physics step, with its advertising mode; the ReplayPlayer hands on its inputs, and in a
// window the ReplayViewer takes the keys. A headless replay goes to the run's end and stops.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "state/Replay.h"

namespace engine {
class Engine;
class Preferences;
}  // namespace engine

namespace game {

class FrameLoop;
class ReplayPlayer;
class ReplayViewer;

// ReplaySetUp: recording and replaying, set up for the program.
class ReplaySetUp {
public:
    // The replay --replay names: a file, or failing that one the store keeps under that name; nullopt
    // with `error` ("FILE: what is wrong") when it is missing, damaged, or of another game or content.
    static std::optional<Replay> Load(const std::string& given, const std::string& dataDir,
                                      std::string& error);
    // The store a replay plays against: the values its run found, in memory only.
    static std::unique_ptr<engine::Preferences> StoreAsFound(const Replay& replay);
    // The window a replay opens: the size its run was recorded on, unless --window says otherwise.
    static AppOptions WindowFor(const AppOptions& options, const std::optional<Replay>& replay);

    // The replay's parts once installed (null while recording).
    struct Parts {
        ReplayPlayer* player = nullptr;  // not owning
        ReplayViewer* viewer = nullptr;  // not owning; a window's only
    };
    // Records every run (and brings the ghosts) or, given a replay, plays it; before the first scene.
    static Parts Install(engine::Engine& engine, const AppOptions& options, bool headless,
                         const std::string& dataDir, const std::string& adsMode,
                         std::optional<Replay> replay);
    // The game clock of the replay's run, after the device's own (the window keeps the device's rate).
    static void UseRecordedClock(const Parts& parts);
    // The loop's hooks: a headless replay stops at its run's end (as `runEnded` sees it, or with its frames
    // for a run left unfinished), a watched one hands the viewer its events and clock.
    static void Hook(FrameLoop& loop, const Parts& parts, std::function<bool()> runEnded);
};

}  // namespace game
