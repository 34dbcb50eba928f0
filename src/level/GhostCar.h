#pragma once
// GhostCar: the ghost of a section's best run: a translucent copy of the run's car that drives the best
// run's course beside the player's car. It is drawn from the poses the best run recorded, never
// simulated, so it touches nothing and changes nothing of the run. The two clocks start together, at
// each run's first gas press; before it the ghost waits at the start, after its finish it stands past the
// line. It also works out how far behind (or ahead of) the ghost the player is: the seconds between the
// player reaching a place and the ghost having reached it.
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "level/RunWatch.h"
#include "state/Replay.h"

namespace engine {
class SceneObject;
}

namespace game {

class GhostCar : public engine::Behaviour {
public:
    // Pale and see-through: a copy, not a second car.
    static constexpr engine::Color kTint{0.80f, 0.93f, 1.0f, 0.42f};
    // Drawn this far below the car's own pictures in their sorting order, so the car stays in front.
    static constexpr int kOrderBelowCar = 60;

    // The best run's course (Replay::poses), and its timing in seconds of game time.
    std::vector<Replay::Pose> poses;
    double poseSeconds = 0.1;    // between two poses
    double startSeconds = 0.0;   // from its first pose to its first gas press
    double finishSeconds = 0.0;  // from its first gas press to the finish line

    // Fills the course and timing from a won replay.
    void Follow(const Replay& best);

    // Seconds since the player's first gas press; 0 before it.
    double PlayerSeconds() const;
    // The ghost's pose `seconds` after its first gas press (between two poses, in between them).
    Replay::Pose PoseAt(double seconds) const;
    // Seconds after its first gas press at which the ghost first reached `x`; its finish time for a place
    // it never reached.
    double GhostSecondsAt(float x) const;
    // The player's seconds behind (positive) or ahead of (negative) the ghost at the player's place; none
    // before the first gas press and once the run is over.
    std::optional<double> Gap() const;

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void CopyLook(const engine::SceneObject& car);

    RunWatch watch;
    std::vector<float> reach;  // the furthest x the ghost had come by each pose
    bool looking = false;      // the car's pictures are copied
};

}  // namespace game
