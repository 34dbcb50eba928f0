#pragma once
// ReplayRecorder: records every run of a level scene and keeps it in the replay store when it ends. A run
// starts with the first step of its scene's build, where the recorder seeds the random generator afresh
// and takes the save store as the run finds it; from the scene's first frame it keeps, frame by frame,
// every input the input stage hands a button, the run paused by the window losing its focus, and the
// screen's size changing; each physics step counts, and every few of them the car body's pose is kept for
// the ghost. The run ends when its outcome is decided (or its scene goes unfinished): the figures and the
// car's exact pose are kept as its result, and the replay is written as the last run and, when it is the
// fastest won run of its section, as the section's best. Lives in the persistent scene; a replay being
// watched is not recorded.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "level/RunWatch.h"
#include "state/Replay.h"

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace game {

class LevelController;

class ReplayRecorder : public engine::Behaviour {
public:
    // Poses for the ghost: this many a second of game time.
    static constexpr int kPosesPerSecond = 10;
    // Poses and inputs kept without growing: ten minutes, and a few thousand presses.
    static constexpr int kReservedSeconds = 600;
    static constexpr size_t kReservedEvents = 4096;

    // Where the replays go (<dataDir>/replays) and the advertising mode the program plays with.
    std::string dataDir;
    std::string adsMode;

    bool Recording() const { return run.has_value(); }
    // The run's frame count so far (its first frame is 1); 0 outside a run.
    int64_t Frame() const;

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    void BeginRun(engine::Scene& scene);
    void SceneStarted(engine::Scene& scene);
    void Note(Replay::Event event);
    void NoteButton(engine::Button& button, const engine::Input::ButtonInput& input);
    void NoteScreen();
    void Watch();
    void EndRun();
    void Uninstall();

    std::optional<Replay> run;
    bool started = false;                  // the scene's first frame has come
    int64_t baseFrame = 0;                 // the engine's frame count before the scene's first frame
    const engine::Scene* scene = nullptr;  // not owning; compared only, never used
    int screenWidth = 0, screenHeight = 0;
    std::unordered_map<std::string, int> buttonIndex;
    RunWatch watch;
    // The figures as they stood at the end of a frame (the run's result is the last of them), and that
    // frame: a run whose scene goes before its end ends with what was seen last.
    Replay::Result lastSeen;
    int64_t lastSeenFrame = 0;
    int64_t lastSeenSteps = 0;

    // The run's level controller: gone, the scene has gone.
    engine::Ref<LevelController> anchor;

    int stageHooks[2] = {0, 0};
    int listeners[2] = {0, 0};  // scene loaded, focus lost
    int awayListener = 0;       // pad lost
    bool installed = false;
};

}  // namespace game
