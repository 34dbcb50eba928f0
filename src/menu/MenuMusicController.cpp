/*
 * Plays the menu's music and its short sounds through two separate audio sources. AddTo builds
 * both and the controller, Awake publishes it and hooks it up to the coin animation, and InitMusic
 * starts the music if the setting allows. Fades in and out run under one tween id, so a new start
 * can call off a stop that is still under way. The effects share one source and ask the sound
 * setting at each call.
 */
#include "menu/MenuMusicController.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFade.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "menu/CoinAnimator.h"
#include "state/SoundManager.h"

namespace game {
namespace {

constexpr const char* kMusicClip = "music_menu";

}  // namespace

MenuMusicController& MenuMusicController::AddTo(engine::SceneObject& object) {
    auto& music =
        object.scene().CreateObject("MenuMusic", &object.transform()).AddComponent<engine::AudioSource>();
    // The piece is rendered on the audio worker; it starts where the fade-in asked for it once it is there.
    music.SetClipInBackground(kMusicClip);
    music.SetLoop(true);
    // Silent from the start, so the first fade-in rises from zero.
    music.SetVolume(0.0f);
    auto& sounds =
        object.scene().CreateObject("MenuSounds", &object.transform()).AddComponent<engine::AudioSource>();
    auto& controller = object.AddComponent<MenuMusicController>();
    // Awake uses neither source, so it does not matter whether it ran before these are assigned.
    controller.musicSource = music;
    controller.soundSource = sounds;
    auto& clips = engine::AudioSystem::Get();
    controller.buttonClick = clips.Clip("click");
    controller.katching = clips.Clip("purchase");
    controller.drill = clips.Clip("drill");
    controller.coin1 = clips.Clip("coin");
    controller.coin2 = controller.coin1;
    return controller;
}

void MenuMusicController::Awake() {
    if (I) return;
    I = this;
    CoinAnimator::menuCoinSound = [] {
        if (I) I->PlayCoinSound();
    };
}

void MenuMusicController::OnDestroy() {
    if (I.Get() != this) return;
    I.Reset();
    CoinAnimator::menuCoinSound = nullptr;
}

void MenuMusicController::InitMusic() {
    if (musicSource) musicSource->SetVolume(0.0f);
    if (SoundManager::IsMusicEnabled()) PlayBackgroundMusic();
}

void MenuMusicController::PlayBackgroundMusic() {
    if (!musicSource) return;
    // A fade-out still running would stop the source at its end and silence the music just
    // switched on again.
    engine::TweenManager::Get().Kill(kMusicTweenId);
    musicSource->Play();
    engine::AudioFade::To(*musicSource, kMusicVolume, kMusicFadeSeconds, kMusicTweenId);
}

void MenuMusicController::StopBackgroundMusic() {
    if (!musicSource) return;
    engine::AudioSource* source = musicSource.Get();  // not owning; the fade ends with its target
    // The source is stopped only when the fade has reached zero, so the music does not break off.
    engine::AudioFade::To(*source, 0.0f, kMusicFadeSeconds, kMusicTweenId, [source] { source->Stop(); });
}

// The hard stop for leaving the menu: the fade is killed first, so that it no longer changes a
// stopped source.
void MenuMusicController::KillAllAudioTween() {
    engine::TweenManager::Get().Kill(kMusicTweenId);
    if (soundSource && soundSource->isPlaying()) soundSource->Stop();
    if (musicSource && musicSource->isPlaying()) musicSource->Stop();
}

namespace {

void PlayIfSoundOn(const engine::Ref<engine::AudioSource>& source,
                   const std::shared_ptr<const engine::AudioClip>& clip) {
    if (!SoundManager::IsSoundEnabled() || !source || !clip) return;
    source->PlayOneShot(clip);
}

}  // namespace

void MenuMusicController::PlayClickSound() { PlayIfSoundOn(soundSource, buttonClick); }

void MenuMusicController::PlayKatchingSound() { PlayIfSoundOn(soundSource, katching); }

void MenuMusicController::PlayDrillSound() { PlayIfSoundOn(soundSource, drill); }

void MenuMusicController::PlayCoinSound() {
    // The source is shared, so a coin is skipped while any effect is still sounding. A burst of
    // coins landing together gives one sound instead of a pile.
    if (soundSource && soundSource->isPlaying()) return;
    PlayIfSoundOn(soundSource, coin1);
}

}  // namespace game
