#pragma once
// AudioSource: a behaviour that plays clips through one mixer voice: a main clip with volume, pitch
// and loop, plus one-shots that follow its volume and pitch. Stops when its object is deactivated.
// A main clip that takes long to build (music) can be asked for in the background: the source counts
// as playing from Play on and sounds once the clip is there.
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
    // The clip by name, built on the library's worker when it is not there yet; it is checked for every
    // frame and put in when ready, and a Play asked for before then starts it from its beginning.
    void SetClipInBackground(const std::string& name);
    // True while a clip asked for in the background is still being built.
    bool isWaitingForClip() const { return !pendingClip.empty(); }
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
    // Also true from Play on while the main clip is still being built.
    bool isPlaying() const;
    // volumeScale above 1 plays at full volume.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    void PlayOneShot(const std::string& name, float volumeScale = 1.0f);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    VoiceHandle Voice();
    void ApplyVolume();

    VoiceHandle voice;
    std::shared_ptr<const AudioClip> mainClip;
    std::string pendingClip;     // asked for in the background, not built yet
    bool playWhenReady = false;  // Play came while the clip was pending
    float vol = 1.0f;
    float pit = 1.0f;
    bool looping = false;
    bool muted = false;
};

}  // namespace engine
