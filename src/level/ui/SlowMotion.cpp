/*
 * Start and Stop both go through Ease, which runs a pitch tween and a time scale tween side by
 * side in one sequence.
 */
#include "level/ui/SlowMotion.h"

#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "level/LevelMusicController.h"

namespace game {

void SlowMotion::Start(const engine::Ref<engine::Object>& owner) { Ease(1.0f, kScale, owner, kTweenId); }

void SlowMotion::Stop(const engine::Ref<engine::Object>& owner) {
    // Left running, the slowing down would keep writing the same pitch and time scale as the new
    // sequence.
    engine::TweenManager::Get().Kill(kTweenId);
    Ease(kScale, 1.0f, owner, nullptr);
}

void SlowMotion::Ease(float pitchFrom, float to, const engine::Ref<engine::Object>& owner, const char* id) {
    auto& tweens = engine::TweenManager::Get();
    auto sequence = tweens.NewSequence()
                        .Append(tweens
                                    .To([pitchFrom] { return pitchFrom; },
                                        [](float pitch) {
                                            // The music controller is looked up at each step, so
                                            // the tween tolerates a level without one.
                                            if (LevelMusicController::I)
                                                LevelMusicController::I->SetPitch(pitch);
                                        },
                                        to, kSeconds, owner)
                                    .From(pitchFrom))
                        .Join(tweens.To([] { return engine::Time::timeScale(); },
                                        [](float s) { engine::Time::SetTimeScale(s); }, to, kSeconds, owner));
    if (id) sequence.SetId(id);
    // On scaled time the sequence would slow itself down as it lowers the time scale.
    sequence.SetUpdate(true);
}

}  // namespace game
