// NullAudioDevice: renders in step with game time and keeps a bounded recording.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"

namespace engine {
namespace {

// Plays a steady tone of 0.3 for `seconds` on a new voice of the mixer.
VoiceHandle PlaySteadyTone(Mixer& mixer, int seconds) {
    auto clip = std::make_shared<const AudioClip>(
        "tone", std::vector<float>(static_cast<size_t>(AudioClip::kSampleRate) * seconds, 0.3f));
    VoiceHandle v = mixer.CreateVoice();
    mixer.SetClip(v, clip);
    mixer.Play(v);
    return v;
}

TEST(AudioNullDeviceTest, ManySmallStepsRenderAsManyFramesAsOneLargeOne) {
    Mixer mixer;
    NullAudioDevice stepped(mixer, 2);
    for (int i = 0; i < 600; ++i) stepped.Advance(1.0 / 60.0);  // ten seconds at 60 frames a second
    EXPECT_NEAR(static_cast<double>(stepped.FramesRendered()), 10.0 * AudioClip::kSampleRate, 1.0);
    EXPECT_EQ(stepped.RecordedFrames(), stepped.FramesRendered());
    EXPECT_EQ(stepped.Recording().size(), static_cast<size_t>(stepped.FramesRendered() * 2));
}

TEST(AudioNullDeviceTest, NonPositiveStepsRenderNothing) {
    Mixer mixer;
    NullAudioDevice device(mixer, 1);
    device.Advance(0.0);
    device.Advance(-1.0);
    EXPECT_EQ(device.FramesRendered(), 0);
}

TEST(AudioNullDeviceTest, RecordingStopsGrowingAtItsLimitWhileRenderingGoesOn) {
    Mixer mixer;
    NullAudioDevice device(mixer, 1, 0.5);
    VoiceHandle v = PlaySteadyTone(mixer, 2);
    device.Advance(1.0);
    EXPECT_EQ(device.RecordedFrames(), AudioClip::kSampleRate / 2);
    EXPECT_EQ(device.FramesRendered(), AudioClip::kSampleRate);
    EXPECT_NEAR(mixer.Time(v), 1.0, 1e-3);
    EXPECT_NEAR(device.Peak(), 0.3f, 1e-6f);
}

TEST(AudioNullDeviceTest, ADeviceThatKeepsNothingRecordsOnlyWhatItIsAskedToKeep) {
    // The game's own headless device: it renders all along, and keeps frames only once asked.
    Mixer mixer;
    NullAudioDevice device(mixer, 2, 0.0);
    PlaySteadyTone(mixer, 3);
    device.Advance(1.0);
    EXPECT_EQ(device.RecordedFrames(), 0);
    EXPECT_EQ(device.FramesRendered(), AudioClip::kSampleRate);
    device.KeepRecording(0.25);
    device.Advance(1.0);
    EXPECT_EQ(device.RecordedFrames(), AudioClip::kSampleRate / 4);
    ASSERT_FALSE(device.Recording().empty());
    EXPECT_NEAR(device.Recording().back(), 0.3f, 1e-6f) << "the clip as it plays after the ask";
    device.KeepRecording(0.25);
    device.Advance(1.0);
    EXPECT_EQ(device.RecordedFrames(), AudioClip::kSampleRate / 2) << "another quarter second after it";
    EXPECT_EQ(device.FramesRendered(), 3 * AudioClip::kSampleRate);
}

}  // namespace
}  // namespace engine
