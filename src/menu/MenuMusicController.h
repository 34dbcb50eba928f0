#pragma once
// MenuMusicController: the menu scene's looping music, faded in and out (volume tweens tagged "BGM", at
// most one at a time), and its short interface sounds: click, purchase, drill (a car being fitted) and
// coin. It obeys the player's music and sound switches. Published as I (the first one wins); while it
// lives, landing coins play its coin sound.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class SceneObject;
}  // namespace engine

namespace game {

// MenuMusicController: the menu's music and interface sounds.
class MenuMusicController : public engine::Behaviour {
public:
    static constexpr const char* kMusicTweenId = "BGM";
    // Music volume after the fade-in and the length of either fade in seconds (real time).
    static constexpr float kMusicVolume = 0.7f;
    static constexpr float kMusicFadeSeconds = 0.6f;

    static inline engine::Ref<MenuMusicController> I;

    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> soundSource;
    std::shared_ptr<const engine::AudioClip> buttonClick, katching, drill, coin1;
    // Kept for the content but never played.
    std::shared_ptr<const engine::AudioClip> coin2;

    // Adds the two sources and the controller to `object` with the shipped clips ("music_menu", "click",
    // "purchase", "drill", "coin").
    static MenuMusicController& AddTo(engine::SceneObject& object);

    void Awake() override;
    void OnDestroy() override;

    void InitMusic();
    void PlayBackgroundMusic();
    void StopBackgroundMusic();
    void KillAllAudioTween();
    void PlayClickSound();
    void PlayKatchingSound();
    void PlayDrillSound();
    // Not while the sound source plays: overlapping coins do not stack their sounds.
    void PlayCoinSound();
};

}  // namespace game
