/*
 * Reads and writes a source's volume through two lambdas handed to the tween manager, with the
 * source itself as the tween's target.
 */
#include "engine/audio/AudioFade.h"

#include "engine/audio/AudioSource.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Tween AudioFade::To(AudioSource& source, float volume, float seconds, const TweenId& id,
                    std::function<void()> onComplete) {
    TweenManager& tweens = TweenManager::Get();
    tweens.Kill(id);
    AudioSource* target = &source;  // not owning; the tween ends with its target
    Tween fade = tweens
                     .To([target] { return target->volume(); }, [target](float v) { target->SetVolume(v); },
                         volume, seconds, Ref<Object>(target))
                     .SetId(id)
                     .SetUpdate(true);
    // An empty std::function is left out, since calling one would throw bad_function_call.
    if (onComplete) fade.OnComplete(std::move(onComplete));
    return fade;
}

}  // namespace engine
