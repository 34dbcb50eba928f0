// The menu's audio: the music's fades under the music switch (the table of the menu audio), interface
// sounds only with sound on, and coins that never pile their sounds up.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "menu/CoinAnimator.h"
#include "menu/MenuMusicController.h"
#include "state/SoundManager.h"
#include "state/StateTestSupport.h"
#include "support/RecordedAudio.h"

namespace {

using game::MenuMusicController;
using game::SoundManager;

using testing_support::Tone;

// Builds a controller by hand on two separate audio sources, so music and effects can be checked
// independently. The tests move time on with Frames at 60 frames a second, which makes the 0.6 s
// fade 36 frames long: waits of 37 or 40 frames outlast it, waits of 18 or 20 land inside it.
class MenuMusicControllerTest : public state_test::StateSceneTest {
protected:
    void SetUp() override {
        // Must run first, because the objects below are created in the base fixture's scene.
        StateSceneTest::SetUp();
        // Short tones in place of the shipped clips, so nothing waits for the synthesiser.
        engine::SceneObject& object = scene->CreateObject("MenuAudio");
        auto& music = scene->CreateObject("MenuMusic", &object.transform()).AddComponent<engine::AudioSource>();
        music.SetClip(Tone("music", 2.0f, 0.3f));
        // Without looping, isPlaying() could turn false just because the 2 s clip ran out; the
        // longest test here runs 118 frames, almost that long.
        music.SetLoop(true);
        auto& sounds = scene->CreateObject("MenuSounds", &object.transform()).AddComponent<engine::AudioSource>();
        controller = &object.AddComponent<MenuMusicController>();
        controller->musicSource = music;
        controller->soundSource = sounds;
        controller->buttonClick = Tone("click", 0.1f, 0.4f);
        controller->katching = Tone("katching", 0.1f, 0.4f);
        controller->drill = Tone("drill", 0.1f, 0.4f);
        controller->coin1 = Tone("coin", 0.3f, 0.6f);
    }
    engine::AudioSource& Music() { return *controller->musicSource; }
    // Loudest sample the effects source played during the next n frames (music kept silent).
    float EffectsPeakOfNextFrames(int n) {
        // The helper gets a callback for stepping frames, so it advances this fixture's own engine
        // while it listens.
        return testing_support::PeakOfNextFrames(n, [this](int frames) { Frames(frames); });
    }

    MenuMusicController* controller = nullptr;  // not owning
};

TEST_F(MenuMusicControllerTest, TheLiveControllerPlaysTheLandingCoins) {
    EXPECT_EQ(MenuMusicController::I.Get(), controller);
    ASSERT_TRUE(game::CoinAnimator::menuCoinSound);
    // The frame that follows lets the destruction finish before the instance and the coin hook are
    // checked.
    engine::Destroy(controller->gameObject());
    Frames(1);
    EXPECT_FALSE(MenuMusicController::I);
    EXPECT_FALSE(game::CoinAnimator::menuCoinSound) << "the level's coin sound is used again";
}

TEST_F(MenuMusicControllerTest, WithMusicOffTheMenuStartsSilentAtVolumeZero) {
    SoundManager::EnableMusic(false);
    // Starts from a volume other than zero, so the zero expected below has to come from InitMusic
    // and not from an untouched source.
    Music().SetVolume(0.4f);
    controller->InitMusic();
    Frames(60);
    EXPECT_FLOAT_EQ(Music().volume(), 0.0f);
    EXPECT_FALSE(Music().isPlaying());
}

TEST_F(MenuMusicControllerTest, EnablingFadesTheMusicInToSevenTenthsOverSixTenthsOfASecond) {
    SoundManager::EnableMusic(true);
    controller->InitMusic();
    EXPECT_TRUE(Music().isPlaying());
    Frames(18);  // 0.3 s
    EXPECT_GT(Music().volume(), 0.0f);
    EXPECT_LT(Music().volume(), MenuMusicController::kMusicVolume);
    // 18 + 19 = 37 frames, about 0.62 s, is just past the end of the fade.
    Frames(19);
    EXPECT_FLOAT_EQ(Music().volume(), MenuMusicController::kMusicVolume);
}

TEST_F(MenuMusicControllerTest, OffAndOnAgainWithinTheFadeNeverStopsTheMusic) {
    controller->PlayBackgroundMusic();
    Frames(40);
    ASSERT_FLOAT_EQ(Music().volume(), MenuMusicController::kMusicVolume);
    controller->StopBackgroundMusic();
    // Half of the fade-out, so the music is turned on again from a volume strictly between zero
    // and full.
    Frames(18);
    const float reached = Music().volume();
    EXPECT_LT(reached, MenuMusicController::kMusicVolume);
    EXPECT_GT(reached, 0.0f);
    controller->PlayBackgroundMusic();
    bool alwaysPlaying = true;
    // Starting at the reached volume, the minimum changes only if some later frame is quieter,
    // which would reveal a restart from zero.
    float lowest = reached;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        alwaysPlaying = alwaysPlaying && Music().isPlaying();
        lowest = std::min(lowest, Music().volume());
    }
    EXPECT_TRUE(alwaysPlaying);
    EXPECT_FLOAT_EQ(lowest, reached) << "it rises from the volume the fade-out had reached";
    EXPECT_FLOAT_EQ(Music().volume(), MenuMusicController::kMusicVolume);
}

TEST_F(MenuMusicControllerTest, StoppingFadesOutAndThenStops) {
    controller->PlayBackgroundMusic();
    Frames(40);
    controller->StopBackgroundMusic();
    // 20 frames are 0.33 s, still inside the fade; the next 20 bring it to 0.67 s, after which the
    // source must have stopped as well as gone silent.
    Frames(20);
    EXPECT_TRUE(Music().isPlaying()) << "still fading";
    Frames(20);
    EXPECT_FLOAT_EQ(Music().volume(), 0.0f);
    EXPECT_FALSE(Music().isPlaying());
}

TEST_F(MenuMusicControllerTest, KillAllAudioTweenCutsEverythingAtOnce) {
    controller->PlayBackgroundMusic();
    controller->PlayClickSound();
    Frames(2);
    controller->KillAllAudioTween();
    Frames(1);
    EXPECT_FALSE(Music().isPlaying());
    EXPECT_FALSE(controller->soundSource->isPlaying());
    // The cut came two frames into the fade-in, so a fade that survived it would move the volume
    // during the next 30 frames.
    const float volume = Music().volume();
    Frames(30);
    EXPECT_FLOAT_EQ(Music().volume(), volume) << "no fade goes on after the cut";
}

TEST_F(MenuMusicControllerTest, InterfaceSoundsPlayOnlyWithSoundOnAndLeaveTheMusicAlone) {
    // Music is off so that the peak measured below can only come from the effects source.
    SoundManager::EnableMusic(false);
    SoundManager::EnableSound(false);
    controller->PlayClickSound();
    controller->PlayKatchingSound();
    controller->PlayDrillSound();
    controller->PlayCoinSound();
    EXPECT_FLOAT_EQ(EffectsPeakOfNextFrames(12), 0.0f);

    SoundManager::EnableSound(true);
    controller->PlayKatchingSound();
    EXPECT_GT(EffectsPeakOfNextFrames(12), 0.1f);

    // The switches are now the other way round, showing that neither one controls the other's
    // source.
    SoundManager::EnableMusic(true);
    SoundManager::EnableSound(false);
    controller->InitMusic();
    Frames(40);
    EXPECT_TRUE(Music().isPlaying()) << "sound off leaves the music on";
}

TEST_F(MenuMusicControllerTest, ALandingCoinIsDroppedWhileAnotherEffectPlays) {
    SoundManager::EnableMusic(false);
    controller->PlayCoinSound();
    Frames(1);
    ASSERT_TRUE(controller->soundSource->isPlaying());
    // If these two requests were queued, the source would stay busy for 0.9 s; the check comes 25
    // frames, about 0.42 s, after the first coin.
    controller->PlayCoinSound();
    controller->PlayCoinSound();
    // One coin of 0.3 s: the effects source is quiet again after it, not after three.
    Frames(24);
    EXPECT_FALSE(controller->soundSource->isPlaying());
}

}  // namespace
