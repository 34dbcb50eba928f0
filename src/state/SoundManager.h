#pragma once
// SoundManager: the player's two audio settings, music on or off and sound effects on or off, kept in
// the preference store and read by every part that plays audio. Class-wide, for the whole program run.
#include <string_view>

namespace game {

// SoundManager: static music and sound-effect switches with their load and store.
class SoundManager {
public:
    static constexpr std::string_view kMusicKey = "isMusicEnabled";
    static constexpr std::string_view kSoundKey = "isSoundsEnabled";

    static bool IsMusicEnabled() { return musicEnabled; }
    static bool IsSoundEnabled() { return soundEnabled; }

    // For each stored key the setting becomes (stored integer == 1); absent keys leave it as it is.
    static void LoadSoundSettings();
    static void EnableMusic(bool enable);
    static void EnableSound(bool enable);

private:
    static bool musicEnabled;
    static bool soundEnabled;
};

}  // namespace game
