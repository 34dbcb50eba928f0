#pragma once
// TweenNode: one tween or sequence as the manager keeps it in its pool: settings, clock, value, steps and
// callbacks. Nodes are recycled; the generation tells a handle whether its node is still the same one.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class Curve;

struct TweenNode {
    static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
    // Position of a node that has not been reached yet (finite, so that differences stay finite).
    static constexpr double kBefore = -1e18;
    static constexpr double kForever = std::numeric_limits<double>::infinity();

    enum class Kind : uint8_t { Value, Sequence };
    enum class State : uint8_t { Free, Alive, Dead };

    // One entry of a sequence: a nested node, or a callback at a point in time.
    struct Step {
        uint32_t node = kNone;
        uint32_t generation = 0;
        double at = 0.0;       // seconds from the sequence's start (after its delay)
        double pos = kBefore;  // callbacks: last local time seen, to notice crossing 0
        std::function<void()> callback;
    };

    // The fields every update reads come first, so that they share cache lines.
    uint32_t generation = 1;
    State state = State::Free;
    Kind kind = Kind::Value;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool paused = false;
    bool unscaled = false;
    bool relative = false;
    bool hasTarget = false;
    bool started = false;   // OnStart has fired
    bool begun = false;     // the start value was read (sequences: the steps were laid out)
    bool advanced = false;  // the clock has moved at least once
    bool skipIfBornThisFrame = false;
    bool killPending = false;  // ended, OnKill not fired yet
    int loops = 1;             // -1: forever (only for a node that is not nested)
    float delay = 0.0f;
    float duration = 0.0f;  // value tweens: seconds of one pass
    float overshoot = kDefaultOvershoot;
    float lastEased = 0.0f;   // relative value tweens: eased progress already added
    uint32_t parent = kNone;  // the sequence holding this node
    double elapsed = 0.0;     // top-level nodes: own clock, delay included
    double pos = kBefore;     // last local time drawn, delay included
    int64_t pass = 0;         // sequences: the loop pass its steps currently show
    int64_t bornFrame = 0;
    double bornClock = 0.0;
    Ref<Object> target;
    std::shared_ptr<const Curve> curve;
    TweenValue value;
    std::function<void()> onUpdate;
    std::vector<Step> steps;
    double sequenceDuration = 0.0;  // end of the last step
    double lastStepAt = 0.0;        // where Join puts the next step
    TweenId id;
    std::function<void()> onStart, onComplete, onKill;

    // Loops as they count here: a nested node plays forever-loops once.
    int EffectiveLoops() const { return loops < 0 && parent != kNone ? 1 : loops; }
    // Seconds of one pass.
    double PassLength() const { return kind == Kind::Value ? duration : sequenceDuration; }
    // Seconds from the end of the delay to the end (kForever for endless loops, 0 for an empty pass).
    double Total() const {
        double pass = PassLength();
        if (pass <= 0.0) return 0.0;
        int n = EffectiveLoops();
        return n < 0 ? kForever : pass * n;
    }
    double End() const { return delay + Total(); }
};

}  // namespace engine
