#pragma once
// PopSound: the pop of a balloon (a flying zombie's or a barrel's). The clip is drawn from all but the
// last of the balloon's list, the way the balloons were tuned: the list's last clip is never heard.
#include <string>
#include <vector>

namespace engine {
class AudioSource;
}

namespace game {

// PopSound: plays one drawn pop on a balloon's source when sound is on.
class PopSound {
public:
    // Volume scale of a pop (the source plays anything above 1 at full volume).
    static constexpr float kMinVolume = 0.9f;
    static constexpr float kMaxVolume = 1.2f;

    // Nothing when sound is off, without a source or without clips; a single clip is the one drawn.
    static void Play(engine::AudioSource* source, const std::vector<std::string>& clips);
};

}  // namespace game
