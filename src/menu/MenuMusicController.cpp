#include "menu/MenuMusicController.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/SceneObject.h"

namespace game {

MenuMusicController& MenuMusicController::AddTo(engine::SceneObject& object) {
    return object.AddComponent<MenuMusicController>();  // stand-in until step 2 of the menu: no sources yet
}

void MenuMusicController::Awake() {
    if (!I) I = this;
}

void MenuMusicController::OnDestroy() {
    if (I == this) I = nullptr;
}

// Stand-ins until step 2 of the menu.
void MenuMusicController::InitMusic() {}
void MenuMusicController::PlayBackgroundMusic() {}
void MenuMusicController::StopBackgroundMusic() {}
void MenuMusicController::KillAllAudioTween() {}
void MenuMusicController::PlayClickSound() {}
void MenuMusicController::PlayKatchingSound() {}
void MenuMusicController::PlayDrillSound() {}
void MenuMusicController::PlayCoinSound() {}

}  // namespace game
