#pragma once
// SlowMotion: the slow motion of the turbo lesson. The engine's time scale and the pitch of the level's
// audio go together, on real time, from one value to another; the slowing down runs as the tween
// "TUTSLOW", which the speeding up kills first.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

class SlowMotion {
public:
    static constexpr const char* kTweenId = "TUTSLOW";
    // Time scale and pitch of the slow motion, reached in this many seconds.
    static constexpr float kScale = 0.15f;
    static constexpr float kSeconds = 0.4f;

    // Pitch 1 → kScale and the time scale from where it is → kScale.
    static void Start(const engine::Ref<engine::Object>& owner);
    // Ends a slowing down still running; pitch kScale → 1 and the time scale → 1.
    static void Stop(const engine::Ref<engine::Object>& owner);

private:
    static void Ease(float pitchFrom, float to, const engine::Ref<engine::Object>& owner, const char* id);
};

}  // namespace game
