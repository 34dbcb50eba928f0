#pragma once
// AudioSource: a behaviour that plays clips through one mixer voice: a main clip with volume, pitch
// and loop, plus one-shots that follow its volume and pitch. Stops when its object is deactivated.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceHandle.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    ~AudioSource() override;

    void SetClip(std::shared_ptr<const AudioClip> clip);
    // The clip by name from the library.
    void SetClip(const std::string& name);
    const std::shared_ptr<const AudioClip>& clip() const { return mainClip; }

    float volume() const { return vol; }
    void SetVolume(float value);
    float pitch() const { return pit; }
    void SetPitch(float value);
    bool loop() const { return looping; }
    void SetLoop(bool value);
    bool mute() const { return muted; }
    void SetMute(bool value);
    bool playOnAwake = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    // volumeScale above 1 plays at full volume.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    void PlayOneShot(const std::string& name, float volumeScale = 1.0f);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    VoiceHandle Voice();
    void ApplyVolume();

    VoiceHandle voice;
    std::shared_ptr<const AudioClip> mainClip;
    float vol = 1.0f;
    float pit = 1.0f;
    bool looping = false;
    bool muted = false;
};

}  // namespace engine
