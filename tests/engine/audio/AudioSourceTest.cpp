// Audio sources in a scene: they play through the engine's mixer and fall silent with their object.
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/SceneObject.h"
#include "support/EngineTest.h"

namespace {

// Runs audio sources through the engine's mixer into a null device that records its output, then
// judges each source by its playing state and, in all tests but the first, by the peak of the
// newest recorded samples. The tests give a source either a generated sine tone or a named clip
// asked for in the background, and move time on with Frames, where 60 frames make one second.
// Nothing is heard or checked until frames have run, so every check on sound follows a call to
// Frames.
std::shared_ptr<const engine::AudioClip> Tone(float seconds, float amplitude) {
    std::vector<float> s(static_cast<size_t>(seconds * engine::AudioClip::kSampleRate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = amplitude * std::sin(static_cast<float>(i) * 0.05f);
    return std::make_shared<engine::AudioClip>("tone", std::move(s));
}

class AudioSourceTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Device().KeepRecording(60.0);
    }
    // The cast is to a reference, so a test run on another kind of output ends in std::bad_cast
    // instead of reading a recording that is not there.
    engine::NullAudioDevice& Device() { return dynamic_cast<engine::NullAudioDevice&>(engine::AudioSystem::Get().output()); }
    float PeakOfLastFrames(int64_t frames) {
        const auto& r = Device().Recording();
        float peak = 0;
        // Each frame holds two samples, left and right, so 400 frames are the last 800 values. A
        // recording shorter than that is scanned from its beginning, which keeps the unsigned
        // subtraction from wrapping.
        size_t from = r.size() > static_cast<size_t>(frames * 2) ? r.size() - static_cast<size_t>(frames * 2) : 0;
        for (size_t i = from; i < r.size(); ++i) peak = std::max(peak, std::fabs(r[i]));
        return peak;
    }
};

TEST_F(AudioSourceTest, PlaysAtHalfPitchForTwiceTheClipLength) {
    auto& source = scene->CreateObject("engine").AddComponent<engine::AudioSource>();
    // Half a second of tone at half pitch lasts 0.5 / 0.5 = 1 second, so the checks at 0.9 s and
    // 1.1 s sit on either side of the end.
    source.SetClip(Tone(0.5f, 0.5f));
    source.SetPitch(0.5f);
    source.Play();
    Frames(54);  // 0.9 s: still playing at half speed
    EXPECT_TRUE(source.isPlaying());
    Frames(12);  // 1.1 s
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsTheSound) {
    auto& source = scene->CreateObject("turbo").AddComponent<engine::AudioSource>();
    source.SetClip(Tone(1.0f, 0.5f));
    // Looping rules out the clip simply running out, so only the deactivation can end the sound.
    source.SetLoop(true);
    source.Play();
    Frames(10);
    EXPECT_GT(PeakOfLastFrames(400), 0.1f);
    source.gameObject().SetActive(false);
    Frames(10);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_LT(PeakOfLastFrames(400), 1e-4f);
}

TEST_F(AudioSourceTest, OneShotAboveFullScaleIsClampedAndMutedSourceIsSilent) {
    auto& source = scene->CreateObject("fx").AddComponent<engine::AudioSource>();
    source.SetVolume(0.5f);
    source.PlayOneShot(Tone(0.2f, 0.6f), 1.3f);  // plays at volume 0.5 × 1 = 0.5
    Frames(5);
    float peak = PeakOfLastFrames(4000);
    // A tone of 0.6 at volume 0.5 peaks at 0.3. Without the clamp the volume would be 0.5 × 1.3 =
    // 0.65 and the peak 0.39, above the upper bound.
    EXPECT_GT(peak, 0.25f);
    EXPECT_LT(peak, 0.32f);
    // The first shot lasts 0.2 s, or 12 frames, so it is over before the mute and cannot leak into
    // the next measurement.
    Frames(20);
    source.SetMute(true);
    source.PlayOneShot(Tone(0.2f, 0.6f));
    Frames(5);
    EXPECT_LT(PeakOfLastFrames(400), 1e-3f);
}

// Music is asked for in the background so a scene need not wait for it: the source counts as playing
// from Play on, is silent meanwhile, and sounds from the clip's start once it is built.
TEST_F(AudioSourceTest, AClipAskedForInTheBackgroundStartsWhereThePlayWasAskedFor) {
    auto& source = scene->CreateObject("music").AddComponent<engine::AudioSource>();
    source.SetLoop(true);
    source.SetClipInBackground("engine");
    ASSERT_TRUE(source.isWaitingForClip());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // Frames lets the engine take up the finished clip, and the sleep gives the background build
    // real time. The limit of 2000 rounds, at least 10 seconds, turns a build that never ends into
    // a failed assertion instead of a hang.
    for (int i = 0; i < 2000 && source.isWaitingForClip(); ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(source.isWaitingForClip());
    ASSERT_NE(source.clip(), nullptr);
    EXPECT_EQ(source.clip()->Name(), "engine");
    Frames(10);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_GT(PeakOfLastFrames(400), 0.1f);
}

TEST_F(AudioSourceTest, AStopBeforeTheBackgroundClipArrivesKeepsItSilent) {
    auto& source = scene->CreateObject("music").AddComponent<engine::AudioSource>();
    source.SetClipInBackground("turbo");
    source.Play();
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    // The clip must really arrive before the silence means anything; otherwise the test would pass
    // merely because nothing had been built yet.
    for (int i = 0; i < 2000 && source.isWaitingForClip(); ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(source.isWaitingForClip());
    Frames(10);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_LT(PeakOfLastFrames(400), 1e-4f);
}

}  // namespace
