/*
 * Starts a fountain once, fades its hiss in, and later fades it out before switching the whole
 * object off. The first sighting leads to the start, and a separate call ends it. Between enabling
 * and disabling, a listener also plays or stops the hiss as the sound setting changes.
 */
#include "hazards/Geyser.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenManager.h"
#include "hazards/ParticleGroup.h"
#include "run/RunLink.h"
#include "state/SoundManager.h"

namespace game {

void Geyser::OnEnable() {
    // The listener holds a Ref and tests it before use, in case the geyser is gone when the
    // setting changes.
    engine::Ref<Geyser> self(this);
    soundListener = RunLink::soundChanged.AddListener([self] {
        if (self) self->OnSoundChange();
    });
}

void Geyser::OnDisable() {
    RunLink::soundChanged.RemoveListener(soundListener);
    soundListener = 0;
}

void Geyser::OnSoundChange() {
    if (!audioSource) return;
    if (SoundManager::IsSoundEnabled()) {
        audioSource->Play();
    } else {
        audioSource->Stop();
    }
}

void Geyser::OnBecameVisible() {
    // Nothing here resets the flag, so coming back into view does not restart the fade.
    if (isPlaying) return;
    isPlaying = true;
    StartGeyser();
}

void Geyser::StartGeyser() {
    ParticleGroup::Play(particles.Get());
    // The particles are already running by now, so a muted geyser still sprays.
    if (!SoundManager::IsSoundEnabled() || !audioSource) return;
    engine::AudioSource* source = audioSource.Get();  // not owning; the tween ends with its target
    source->Play();
    engine::TweenManager::Get().To([source] { return source->volume(); },
                                   [source](float v) { source->SetVolume(v); }, kVolume, kFadeSeconds,
                                   engine::Ref<engine::Object>(source));
}

void Geyser::StopGeyserSound() {
    engine::AudioSource* source = audioSource.Get();  // not owning; the tween ends with its target
    engine::Ref<Geyser> self(this);
    // Runs when the fade ends, 0.3 seconds later, so it looks the geyser up again instead of
    // trusting `this`.
    auto off = [self] {
        Geyser* geyser = self.Get();
        if (!geyser) return;
        ParticleGroup::Stop(geyser->particles.Get());
        if (geyser->audioSource) geyser->audioSource->Stop();
        if (geyser->mainObject) geyser->mainObject->SetActive(false);
    };
    // With no audio source there is no fade to wait for, so the shutdown happens at once.
    if (!source) {
        off();
        return;
    }
    engine::TweenManager::Get()
        .To([source] { return source->volume(); }, [source](float v) { source->SetVolume(v); }, 0.0f,
            kFadeSeconds, engine::Ref<engine::Object>(source))
        .OnComplete(off);
}

}  // namespace game
