#pragma once
// AudioFade: a volume fade of an audio source under an id, on real time (a fade started at time scale 0,
// from a pause, still runs). A new fade under the same id first ends the running one where it stands, so
// at most one fade per id runs and the next starts from the volume reached.
#include <functional>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"

namespace engine {

class AudioSource;

class AudioFade {
public:
    // Fades the source's volume to `volume` over `seconds`; onComplete runs when it gets there (not when
    // a later fade under the id takes over first).
    static Tween To(AudioSource& source, float volume, float seconds, const TweenId& id,
                    std::function<void()> onComplete = {});
};

}  // namespace engine
