#pragma once
// LevelMusicController: the level's background music and its short interface and zombie sounds, through
// two audio sources (music, effects). It obeys the music and sound settings, fades the music in and out
// (tween id "BGM"), follows the slow motion with both sources' pitch and tells the level objects that
// play their own sounds when the sound setting changes.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "run/RunLink.h"

namespace engine {
class SceneObject;
}

namespace game {

// LevelMusicController: single live level audio player of a level scene.
class LevelMusicController : public engine::Behaviour {
public:
    static constexpr const char* kMusicTweenId = "BGM";
    // Music volume after the fade-in, and the fade's length in seconds (real time, so a fade started
    // from the pause menu at time scale 0 still runs).
    static constexpr float kMusicVolume = 0.7f;
    static constexpr float kMusicFadeSeconds = 0.6f;
    // Random effect volumes are drawn from this range (PlayOneShot plays anything above 1 at full volume).
    static constexpr float kMinSoundVolume = 0.8f;
    static constexpr float kMaxSoundVolume = 1.3f;
    static constexpr float kRoarVolume = 0.25f;

    // The live instance; the first controller created registers itself while none is alive.
    static engine::Ref<LevelMusicController> I;
    // Raised when the sound setting changes; the geysers start or stop their own sounds on it. It is the
    // run's event (RunLink::soundChanged), which the hazards below the level can listen to.
    static inline engine::UiEvent& OnSoundChanged = RunLink::soundChanged;

    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> soundSource;
    std::shared_ptr<const engine::AudioClip> buttonClick;
    std::shared_ptr<const engine::AudioClip> zombieRoar1, zombieRoar2;
    std::shared_ptr<const engine::AudioClip> zombieDeath1, zombieDeath2;
    std::shared_ptr<const engine::AudioClip> zombieSplat;
    std::shared_ptr<const engine::AudioClip> shot1, shot2;
    // coin2 is kept for the content but never played.
    std::shared_ptr<const engine::AudioClip> coin1, coin2;

    // Adds the music loop and the effects source to `object` and the controller with the shipped clips
    // (the piece of the level's look, "click", "zombie_roar1/2", "zombie_death1/2", "splat", "shot1/2",
    // "coin"). The piece is built on the audio worker, so the level need not wait for it; it starts
    // where the fade-in asked for it as soon as it is there.
    static LevelMusicController& AddTo(engine::SceneObject& object, const std::string& lookName);
    // The music piece of a level look; looks share three pieces. An unknown look gets the first one.
    static const char* MusicFor(const std::string& lookName);

    void Awake() override;
    void OnDestroy() override;

    // Music volume 0, then the fade-in when music is enabled. Called by the level set-up.
    void Init();
    void PlayBackgroundMusic();
    void StopBackgroundMusic();

    void PlayClickSound();
    void PlayShotSound();
    void PlayZombieDeathSound();
    void PlayZombieRoarSound();
    void PlayZombieSplatSound();
    // Dropped while the effects source plays anything, so a fast count ticks one coin at a time.
    void PlayCoinSound();

    // A random volume in 0.8–1.3.
    static float SoundVolume();
    void SetPitch(float pitch);
    void OnSoundChange();

private:
    // Picks b when a whole number drawn from 0–98 is 50 or more, else a.
    static const std::shared_ptr<const engine::AudioClip>& Pick(
        const std::shared_ptr<const engine::AudioClip>& a, const std::shared_ptr<const engine::AudioClip>& b);
    void PlayEffect(const std::shared_ptr<const engine::AudioClip>& clip, float volume);
};

}  // namespace game
