#pragma once
// Geyser: a fountain of hot water and steam with a looping hiss. It starts the first time it comes into
// view (the hiss fading in when sound is on) and is faded out and switched off once the level's collector
// passes it behind the car. While enabled it follows the sound setting: switched on, the hiss plays
// (even before the geyser has been seen; it is silent until then); switched off, it stops.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace game {

// Geyser: the fountain and its sound.
class Geyser : public engine::Behaviour {
public:
    static constexpr float kVolume = 0.7f;
    static constexpr float kFadeSeconds = 0.3f;

    engine::Ref<engine::ParticleSystem> particles;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::SceneObject> mainObject;  // the geyser's whole object
    bool isPlaying = false;

    void StartGeyser();
    // Fades the hiss out, then stops fountain and hiss and switches the geyser off.
    void StopGeyserSound();
    // The sound setting changed.
    void OnSoundChange();

    void OnEnable() override;
    void OnDisable() override;
    void OnBecameVisible() override;

private:
    int soundListener = 0;
};

}  // namespace game
