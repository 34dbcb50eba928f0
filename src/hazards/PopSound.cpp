/*
 * Plays one randomly drawn clip once, at a random volume.
 */
#include "hazards/PopSound.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "state/SoundManager.h"

namespace game {

void PopSound::Play(engine::AudioSource* source, const std::vector<std::string>& clips) {
    if (!SoundManager::IsSoundEnabled() || !source || clips.empty()) return;
    // The draw leaves out its upper bound: four clips give 3, so places 0 to 2; a single clip
    // gives 1, so place 0.
    const int drawn = std::max(1, static_cast<int>(clips.size()) - 1);
    const std::string& clip = clips[static_cast<size_t>(engine::Random::Range(0, drawn))];
    source->PlayOneShot(clip, engine::Random::Range(kMinVolume, kMaxVolume));
}

}  // namespace game
