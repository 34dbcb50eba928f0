#include "state/SoundManager.h"

#include "engine/prefs/Preferences.h"
#include "state/PrefArrayCodec.h"

namespace game {

bool SoundManager::musicEnabled = true;
bool SoundManager::soundEnabled = true;

void SoundManager::LoadSoundSettings() {
    const engine::Preferences& store = engine::Preferences::Current();
    // Only 1 means on: any other stored number (or type) switches the setting off.
    if (store.HasKey(kMusicKey)) musicEnabled = PrefArrayCodec::GetBool(kMusicKey);
    if (store.HasKey(kSoundKey)) soundEnabled = PrefArrayCodec::GetBool(kSoundKey);
}

void SoundManager::EnableMusic(bool enable) {
    musicEnabled = enable;
    PrefArrayCodec::SetBool(kMusicKey, enable);
}

void SoundManager::EnableSound(bool enable) {
    soundEnabled = enable;
    PrefArrayCodec::SetBool(kSoundKey, enable);
}

}  // namespace game
