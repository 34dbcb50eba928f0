// The level's audio: music fades under the music setting, effects under the sound setting, coin ticks
// that never pile up, the pitch of both sources, and the sound-change event.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "level/LevelMusicController.h"
#include "state/SoundManager.h"
#include "state/StateTestSupport.h"
#include "support/RecordedAudio.h"

namespace {

using game::LevelMusicController;
using game::SoundManager;

using testing_support::Tone;

// Runs a LevelMusicController on generated tones and judges it by the state of its two audio
// sources and by the loudest sample the device played. SetUp puts the controller and a looping
// music source on one object and the effects source on another; a test then calls the controller,
// steps time with Frames and reads volume, pitch or peak. The tones differ in loudness, so a peak
// tells which of them sounded. The sound settings, the live controller and the sound-change event
// are static, so a test can reach beyond its own objects.
class LevelMusicControllerTest : public state_test::StateSceneTest {
protected:
    void SetUp() override {
        StateSceneTest::SetUp();
        // The fixed seed repeats the same random draws in each run, so a range check cannot fail
        // now and then.
        engine::Random::Seed(7);
        auto& object = scene->CreateObject("LevelMusic");
        music = &object.AddComponent<engine::AudioSource>();
        music->SetClip(Tone("music", 2.0f, 0.3f));
        // The tone lasts 2 s; looping keeps isPlaying true until the controller itself stops the
        // source.
        music->SetLoop(true);
        effects = &scene->CreateObject("LevelSounds").AddComponent<engine::AudioSource>();
        controller = &object.AddComponent<LevelMusicController>();
        controller->musicSource = engine::Ref<engine::AudioSource>(music);
        controller->soundSource = engine::Ref<engine::AudioSource>(effects);
        controller->buttonClick = Tone("click", 0.1f, 0.4f);
        controller->zombieSplat = Tone("splat", 0.5f, 0.2f);
        controller->coin1 = Tone("coin", 0.3f, 0.6f);
    }
    void TearDown() override {
        // The event is static and outlives the test: a listener left behind would still hold a
        // reference to a local of a finished test, such as calls in
        // SoundChangeReachesItsListeners.
        LevelMusicController::OnSoundChanged.RemoveAllListeners();
        StateSceneTest::TearDown();
    }

    // Loudest sample of what the device played during the next n frames.
    float PeakOfNextFrames(int n) {
        return testing_support::PeakOfNextFrames(n, [this](int frames) { Frames(frames); });
    }

    engine::AudioSource* music = nullptr;        // not owning
    engine::AudioSource* effects = nullptr;      // not owning
    LevelMusicController* controller = nullptr;  // not owning
};

TEST_F(LevelMusicControllerTest, TheFirstControllerIsTheLiveOne) {
    EXPECT_EQ(LevelMusicController::I.Get(), controller);
    scene->CreateObject("Other").AddComponent<LevelMusicController>();
    EXPECT_EQ(LevelMusicController::I.Get(), controller);
    engine::Destroy(controller->gameObject());
    Frames(1);
    EXPECT_FALSE(LevelMusicController::I);
}

// Every level look has its piece among the shipped recipes; the looks share three pieces.
TEST_F(LevelMusicControllerTest, EachLevelLookPlaysItsOwnPiece) {
    std::set<std::string> pieces;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(DFR_SOURCE_CONTENT_DIR) / "records" / "levels")) {
        const auto record = nlohmann::json::parse(std::ifstream(entry.path()));
        const std::string look = record.at("look").at("name").get<std::string>();
        // Made anew for each record, so a warning is blamed on the look that raised it.
        engine::LogCapture warnings(engine::LogLevel::Warning);
        const std::string piece = LevelMusicController::MusicFor(look);
        EXPECT_TRUE(warnings.Lines().empty()) << look << " has no piece of its own";
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(DFR_SOURCE_CONTENT_DIR) / "audio" / (piece + ".json")))
            << look << ": " << piece;
        pieces.insert(piece);
    }
    // The set drops repeats, so this counts different pieces and not records. A new look may reuse
    // a piece; a fourth piece needs a new number here.
    EXPECT_EQ(pieces.size(), 3u);
    EXPECT_EQ(std::string(LevelMusicController::MusicFor("farmland")), "music_level_road");
    EXPECT_EQ(std::string(LevelMusicController::MusicFor("canyon")), "music_level_dust");
    EXPECT_EQ(std::string(LevelMusicController::MusicFor("swamp")), "music_level_dark");
    engine::LogCapture warnings(engine::LogLevel::Warning);
    EXPECT_EQ(std::string(LevelMusicController::MusicFor("moon")), "music_level_road");
    EXPECT_TRUE(warnings.ContainsSubstring("no music for the look \"moon\""));
}

// The level does not wait for its piece: the source counts as playing from the fade-in on and
// sounds once the worker has built it.
TEST_F(LevelMusicControllerTest, TheLevelsPieceIsBuiltInTheBackgroundAndStartsWhenReady) {
    LevelMusicController& level = LevelMusicController::AddTo(scene->CreateObject("Level"), "snow");
    ASSERT_TRUE(level.musicSource->isWaitingForClip());
    level.Init();
    EXPECT_TRUE(level.musicSource->isPlaying());
    // The worker builds it in real time: up to 30 s under the sanitizers.
    for (int i = 0; i < 6000 && level.musicSource->isWaitingForClip(); ++i) {
        Frames(1);
        // Sleeping gives the worker real time between frames; 6000 passes of 5 ms make up the 30
        // s.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(level.musicSource->isWaitingForClip());
    ASSERT_NE(level.musicSource->clip(), nullptr);
    EXPECT_EQ(level.musicSource->clip()->Name(), "music_level_dark");
    EXPECT_GT(level.musicSource->clip()->Length(), 90.0);
    EXPECT_TRUE(level.musicSource->isPlaying());
    EXPECT_GT(PeakOfNextFrames(60), 0.01f);
}

TEST_F(LevelMusicControllerTest, InitFadesTheMusicInWhenMusicIsOn) {
    music->SetVolume(0.4f);
    controller->Init();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_LT(music->volume(), 0.01f);  // starts from silence whatever the source held
    // Frame 20 falls inside the fade and frame 50 after its end, where the volume must equal
    // kMusicVolume.
    Frames(20);
    EXPECT_GT(music->volume(), 0.1f);
    EXPECT_LT(music->volume(), LevelMusicController::kMusicVolume);
    Frames(30);
    EXPECT_FLOAT_EQ(music->volume(), LevelMusicController::kMusicVolume);
}

TEST_F(LevelMusicControllerTest, WithMusicOffInitStaysSilentAndStopDoesNothing) {
    SoundManager::EnableMusic(false);
    music->SetVolume(0.4f);
    controller->Init();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(music->volume(), 0.0f);
    controller->StopBackgroundMusic();
    EXPECT_FALSE(engine::TweenManager::Get().IsTweening(LevelMusicController::kMusicTweenId));
    // Gives a fade started by mistake time to become audible before the peak is measured.
    Frames(40);
    EXPECT_LT(PeakOfNextFrames(10), 1e-4f);
}

TEST_F(LevelMusicControllerTest, StopFadesOutAndThenStopsTheMusic) {
    controller->Init();
    // 45 frames let the fade-in finish, so the fade-out starts from full volume.
    Frames(45);
    controller->StopBackgroundMusic();
    Frames(20);
    // The source keeps playing while it fades and is stopped only at the end, between frames 20
    // and 50.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_LT(music->volume(), LevelMusicController::kMusicVolume);
    Frames(30);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(music->volume(), 0.0f);
}

TEST_F(LevelMusicControllerTest, PlayingDuringAFadeOutFadesBackInFromTheCurrentVolume) {
    controller->Init();
    Frames(45);
    controller->StopBackgroundMusic();
    Frames(15);
    const float halfway = music->volume();
    // Both bounds make sure the fade-out is really under way; at full volume or at silence the
    // check for a jump would prove nothing.
    ASSERT_GT(halfway, 0.05f);
    ASSERT_LT(halfway, 0.65f);
    controller->PlayBackgroundMusic();
    Frames(2);
    EXPECT_GE(music->volume(), halfway);  // no jump down to silence
    Frames(60);  // past the end of the cancelled fade-out: it must not stop the music
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), LevelMusicController::kMusicVolume);
}

TEST_F(LevelMusicControllerTest, TheMusicFadeRunsAtTimeScaleZero) {
    engine::Time::SetTimeScale(0.0f);
    controller->Init();
    // The fade must advance on unscaled time: 40 frames reach full volume though scaled time
    // stands still.
    Frames(40);
    // The time scale is static, so it goes back to 1 before the next test.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FLOAT_EQ(music->volume(), LevelMusicController::kMusicVolume);
}

TEST_F(LevelMusicControllerTest, CoinSoundsAreDroppedWhileAnotherEffectPlays) {
    controller->PlayZombieSplatSound();  // 0.5 s at 0.2
    controller->PlayCoinSound();         // would add 0.6
    // The splat alone peaks at 0.2; with the coin on top it could reach 0.8. The limit of 0.4
    // tells the two apart.
    EXPECT_LT(PeakOfNextFrames(10), 0.4f);
    Frames(30);  // the splat is over
    ASSERT_FALSE(effects->isPlaying());
    controller->PlayCoinSound();
    EXPECT_GT(PeakOfNextFrames(5), 0.5f);
    controller->PlayCoinSound();  // the first coin still plays: dropped too
    // One coin peaks at 0.6, two overlapping could reach 1.2.
    EXPECT_LT(PeakOfNextFrames(5), 0.7f);
}

TEST_F(LevelMusicControllerTest, EffectsAreSilentWithSoundOff) {
    SoundManager::EnableSound(false);
    controller->PlayClickSound();
    controller->PlayZombieSplatSound();
    controller->PlayCoinSound();
    controller->PlayShotSound();
    controller->PlayZombieRoarSound();
    controller->PlayZombieDeathSound();
    EXPECT_FALSE(effects->isPlaying());
    EXPECT_LT(PeakOfNextFrames(5), 1e-4f);
}

TEST_F(LevelMusicControllerTest, RandomVolumesStayInTheirRange) {
    for (int i = 0; i < 200; ++i) {
        const float v = LevelMusicController::SoundVolume();
        EXPECT_GE(v, 0.8f);
        EXPECT_LE(v, 1.3f);
    }
}

TEST_F(LevelMusicControllerTest, PitchFollowsOnBothSources) {
    controller->SetPitch(0.15f);
    EXPECT_FLOAT_EQ(music->pitch(), 0.15f);
    EXPECT_FLOAT_EQ(effects->pitch(), 0.15f);
    // Without the effects source nothing changes.
    controller->soundSource.Reset();
    // The music source is still there, yet its pitch stays at 0.15: SetPitch changes both sources
    // or neither.
    controller->SetPitch(1.0f);
    EXPECT_FLOAT_EQ(music->pitch(), 0.15f);
}

TEST_F(LevelMusicControllerTest, SoundChangeReachesItsListeners) {
    controller->OnSoundChange();  // no listeners: nothing to do, nothing breaks
    int calls = 0;
    LevelMusicController::OnSoundChanged.AddListener([&calls] { ++calls; });
    controller->OnSoundChange();
    // One and not two: the call made before the listener was added is not replayed.
    EXPECT_EQ(calls, 1);
}

}  // namespace
