/*
 * Keeps the clip, volume, pitch and loop flag on the source itself and passes them on to a mixer
 * voice whenever one exists, so they can be set before the voice is made. Voice() makes it on
 * first need and copies the stored settings in. A clip requested in the background is only a name
 * in pendingClip until Update gets an answer from the library; Play and Stop meanwhile just set or
 * clear playWhenReady.
 */
#include "engine/audio/AudioSource.h"

#include <optional>

#include "engine/audio/AudioSystem.h"

namespace engine {

// Covers a source that goes without OnDestroy having emptied the handle. The engine or its audio
// module may already be gone by then, hence the two checks instead of AudioSystem::Get().
AudioSource::~AudioSource() {
    if (voice.IsValid() && Engine::HasCurrent()) {
        if (auto* system = Engine::Current().FindModule<AudioSystem>()) system->mixer().DestroyVoice(voice);
    }
}

VoiceHandle AudioSource::Voice() {
    if (!voice.IsValid()) {
        Mixer& m = AudioSystem::Get().mixer();
        voice = m.CreateVoice();
        m.SetClip(voice, mainClip);
        m.SetPitch(voice, pit);
        m.SetLoop(voice, looping);
        ApplyVolume();
    }
    return voice;
}

void AudioSource::ApplyVolume() {
    if (voice.IsValid()) AudioSystem::Get().mixer().SetVolume(voice, muted ? 0.0f : vol);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> c) {
    // Drops any background request still open; otherwise a later Update would replace this clip
    // with the older wish.
    pendingClip.clear();
    mainClip = std::move(c);
    if (voice.IsValid()) AudioSystem::Get().mixer().SetClip(voice, mainClip);
}

void AudioSource::SetClip(const std::string& name) { SetClip(AudioSystem::Get().Clip(name)); }

void AudioSource::SetClipInBackground(const std::string& name) {
    // An empty optional means the clip is still being built. A filled one is final, even if it
    // holds null.
    std::optional<std::shared_ptr<const AudioClip>> ready = AudioSystem::Get().library().Poll(name);
    if (ready) {
        SetClip(std::move(*ready));
        return;
    }
    // Read first, because SetClip and Stop both change the answer. The two fields at the end are
    // set last for the same reason: SetClip clears pendingClip and Stop clears playWhenReady.
    const bool wasPlaying = isPlaying();
    SetClip(std::shared_ptr<const AudioClip>());
    Stop();
    pendingClip = name;
    playWhenReady = wasPlaying;
}

void AudioSource::Update() {
    if (pendingClip.empty()) return;
    std::optional<std::shared_ptr<const AudioClip>> ready = AudioSystem::Get().library().Poll(pendingClip);
    if (!ready) return;
    const bool play = playWhenReady;
    playWhenReady = false;
    // This also empties pendingClip, so the Play below reaches the mixer instead of setting the
    // flag again.
    SetClip(std::move(*ready));  // null when the recipe is bad (logged by the library): stays silent
    if (play && mainClip) Play();
}

void AudioSource::SetVolume(float value) {
    vol = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    ApplyVolume();
}

void AudioSource::SetPitch(float value) {
    pit = value;
    if (voice.IsValid()) AudioSystem::Get().mixer().SetPitch(voice, pit);
}

void AudioSource::SetLoop(bool value) {
    looping = value;
    if (voice.IsValid()) AudioSystem::Get().mixer().SetLoop(voice, looping);
}

void AudioSource::SetMute(bool value) {
    muted = value;
    ApplyVolume();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    if (!pendingClip.empty()) {
        playWhenReady = true;
        return;
    }
    AudioSystem::Get().mixer().Play(Voice());
}

void AudioSource::Stop() {
    playWhenReady = false;
    if (voice.IsValid()) AudioSystem::Get().mixer().Stop(voice);
}

void AudioSource::Pause() {
    if (voice.IsValid()) AudioSystem::Get().mixer().Pause(voice);
}

void AudioSource::UnPause() {
    if (voice.IsValid()) AudioSystem::Get().mixer().Resume(voice);
}

bool AudioSource::isPlaying() const {
    if (!pendingClip.empty()) return playWhenReady;
    return voice.IsValid() && AudioSystem::Get().mixer().IsPlaying(voice);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> c, float volumeScale) {
    if (!c || !isActiveAndEnabled()) return;
    AudioSystem::Get().mixer().PlayOneShot(Voice(), std::move(c), volumeScale);
}

void AudioSource::PlayOneShot(const std::string& name, float volumeScale) {
    PlayOneShot(AudioSystem::Get().Clip(name), volumeScale);
}

void AudioSource::Awake() { Voice(); }

void AudioSource::OnEnable() {
    if (playOnAwake && mainClip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    if (voice.IsValid()) AudioSystem::Get().mixer().DestroyVoice(voice);
    // With the handle emptied, the destructor has nothing left to destroy.
    voice = {};
}

}  // namespace engine
