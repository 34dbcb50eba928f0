#pragma once
// ReplayPlayer: plays a recorded run again. The program sets the run up as it was recorded (a copy of the
// save store as the run found it, the frame rate and physics step, the advertising mode) and starts its
// scene; the player seeds the random generator where the recording did, lays the camera's view out for
// the recorded screen, and hands every recorded input to its button in the same frame's input stage
// (and pauses the run where the window lost its focus). Once the recorded frames are through, it
// compares the run's figures and the car's pose with the recorded ones: a replay that came out
// differently says so. Lives in the persistent scene; nothing else drives the run meanwhile.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "level/RunWatch.h"
#include "state/Replay.h"

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace game {

class ReplayPlayer : public engine::Behaviour {
public:
    // What the replay came to.
    enum class Verdict { Playing, Same, Different };

    // Set before the scene is loaded.
    Replay replay;
    std::string name;  // names the replay in messages

    // Frames of the run so far (its first frame is 1); 0 before the scene has started.
    int64_t Frame() const;
    // True once every recorded frame has been played.
    bool Finished() const { return verdict != Verdict::Playing; }
    Verdict Outcome() const { return verdict; }
    // What differs from the recording, one figure a line; empty while playing and when all is the same.
    const std::vector<std::string>& Differences() const { return differences; }

    // Takes over the next level scene's start; called once `replay` is set, before the scene loads.
    void Begin();

    void OnDestroy() override;
    void FixedUpdate() override;

private:
    void SceneStarted(engine::Scene& scene);
    void Deliver();
    void ApplyScreen();
    void Judge();

    bool started = false;
    int64_t baseFrame = 0;
    size_t next = 0;  // the next event to hand on
    RunWatch watch;
    Verdict verdict = Verdict::Playing;
    std::vector<std::string> differences;
    int stageHooks[3] = {0, 0, 0};
    int loadedListener = 0;
    bool installed = false;
};

}  // namespace game
