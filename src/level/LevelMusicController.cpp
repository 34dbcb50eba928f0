/*
 * Builds a level's audio and plays it through two sources, one looping the music and one firing
 * short effects. AddTo wires the sources and clips while the music is still silent; Init must
 * follow, since it starts the piece and its fade-in. The effect methods choose a clip and a volume
 * and pass through PlayEffect, which checks the sound setting at each call. Awake also lends the
 * coin sound to CoinAnimator through a static hook, which OnDestroy takes back.
 */
#include "level/LevelMusicController.h"

#include "engine/audio/AudioFade.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "menu/CoinAnimator.h"
#include "state/SoundManager.h"

namespace game {

engine::Ref<LevelMusicController> LevelMusicController::I;
engine::UiEvent LevelMusicController::OnSoundChanged;

namespace {

// One row of the look-to-music table. Both pointers refer to string literals, so MusicFor can
// return them without any ownership.
struct LookPiece {
    const char* look;
    const char* piece;
};
// Green and open country drives to surf-punk; the dry lands to a desert twang; the dead places (ruins,
// snow, swamp) to a dark, driving minor piece. The tutorial drives the farmland's road.
constexpr LookPiece kLookPieces[] = {
    {"farmland", "music_level_road"},   {"tutorial farmland", "music_level_road"},
    {"forest", "music_level_road"},     {"desert", "music_level_dust"},
    {"canyon", "music_level_dust"},     {"volcano", "music_level_dust"},
    {"city ruins", "music_level_dark"}, {"snow", "music_level_dark"},
    {"swamp", "music_level_dark"},
};

}  // namespace

// Compares the whole name, case included, so "Forest" misses the "forest" row and gets the
// fallback with a warning. The fallback is the table's first row, so reordering the rows can
// change it.
const char* LevelMusicController::MusicFor(const std::string& lookName) {
    for (const LookPiece& entry : kLookPieces) {
        if (lookName == entry.look) return entry.piece;
    }
    engine::Log::Warning("LevelMusicController: no music for the look \"{}\"; playing {}", lookName,
                         kLookPieces[0].piece);
    return kLookPieces[0].piece;
}

LevelMusicController& LevelMusicController::AddTo(engine::SceneObject& object, const std::string& lookName) {
    auto& music =
        object.scene().CreateObject("LevelMusic", &object.transform()).AddComponent<engine::AudioSource>();
    music.SetClipInBackground(MusicFor(lookName));
    music.SetLoop(true);
    music.SetVolume(0.0f);
    auto& sounds =
        object.scene().CreateObject("LevelSounds", &object.transform()).AddComponent<engine::AudioSource>();
    // The references are filled in after the component is added; this works because Awake reads
    // none of them.
    auto& controller = object.AddComponent<LevelMusicController>();
    controller.musicSource = engine::Ref<engine::AudioSource>(music);
    controller.soundSource = engine::Ref<engine::AudioSource>(sounds);
    auto& clips = engine::AudioSystem::Get();
    controller.buttonClick = clips.Clip("click");
    controller.zombieRoar1 = clips.Clip("zombie_roar1");
    controller.zombieRoar2 = clips.Clip("zombie_roar2");
    controller.zombieDeath1 = clips.Clip("zombie_death1");
    controller.zombieDeath2 = clips.Clip("zombie_death2");
    controller.zombieSplat = clips.Clip("splat");
    controller.shot1 = clips.Clip("shot1");
    controller.shot2 = clips.Clip("shot2");
    controller.coin1 = clips.Clip("coin");
    controller.coin2 = controller.coin1;
    return controller;
}

void LevelMusicController::Awake() {
    if (I) return;
    I = this;
    CoinAnimator::levelCoinSound = [] {
        if (I) I->PlayCoinSound();
    };
}

void LevelMusicController::OnDestroy() {
    if (I.Get() != this) return;
    I.Reset();
    CoinAnimator::levelCoinSound = nullptr;
}

void LevelMusicController::Init() {
    if (musicSource) musicSource->SetVolume(0.0f);
    if (SoundManager::IsMusicEnabled()) PlayBackgroundMusic();
}

void LevelMusicController::PlayBackgroundMusic() {
    if (!musicSource) return;
    musicSource->Play();
    engine::AudioFade::To(*musicSource, kMusicVolume, kMusicFadeSeconds, kMusicTweenId);
}

void LevelMusicController::StopBackgroundMusic() {
    // Does nothing once the music setting is off, so a caller switching music off has to call this
    // before changing the setting.
    if (!SoundManager::IsMusicEnabled() || !musicSource) return;
    engine::AudioSource* source = musicSource.Get();  // not owning; the fade ends with its target
    engine::AudioFade::To(*source, 0.0f, kMusicFadeSeconds, kMusicTweenId, [source] { source->Stop(); });
}

void LevelMusicController::PlayEffect(const std::shared_ptr<const engine::AudioClip>& clip, float volume) {
    if (!SoundManager::IsSoundEnabled() || !soundSource) return;
    soundSource->PlayOneShot(clip, volume);
}

void LevelMusicController::PlayClickSound() { PlayEffect(buttonClick, 1.0f); }

void LevelMusicController::PlayShotSound() {
    if (!SoundManager::IsSoundEnabled()) return;
    // The sum lies between about 0.9 and 1.4: a draw of 0.85 gives 0.95, while 1.2 gives 1.3,
    // which plays at full volume.
    PlayEffect(Pick(shot1, shot2), SoundVolume() + 0.1f);
}

void LevelMusicController::PlayZombieDeathSound() {
    if (!SoundManager::IsSoundEnabled()) return;
    PlayEffect(Pick(zombieDeath1, zombieDeath2), SoundVolume());
}

void LevelMusicController::PlayZombieRoarSound() {
    if (!SoundManager::IsSoundEnabled()) return;
    PlayEffect(Pick(zombieRoar1, zombieRoar2), kRoarVolume);
}

void LevelMusicController::PlayZombieSplatSound() {
    if (!SoundManager::IsSoundEnabled()) return;
    PlayEffect(zombieSplat, SoundVolume() + 0.1f);
}

void LevelMusicController::PlayCoinSound() {
    if (!soundSource || soundSource->isPlaying()) return;
    PlayEffect(coin1, 1.0f);
}

float LevelMusicController::SoundVolume() { return engine::Random::Range(kMinSoundVolume, kMaxSoundVolume); }

void LevelMusicController::SetPitch(float pitch) {
    if (!soundSource) return;
    soundSource->SetPitch(pitch);
    if (musicSource) musicSource->SetPitch(pitch);
}

void LevelMusicController::OnSoundChange() {
    if (OnSoundChanged.ListenerCount() > 0) OnSoundChanged.Invoke();
}

const std::shared_ptr<const engine::AudioClip>& LevelMusicController::Pick(
    const std::shared_ptr<const engine::AudioClip>& a, const std::shared_ptr<const engine::AudioClip>& b) {
    // A draw of 49 gives a and 50 gives b, so a has 50 of the 99 possible numbers and b has 49.
    return engine::Random::Range(0, 99) >= 50 ? b : a;
}

}  // namespace game
