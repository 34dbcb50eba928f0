// NullAudioDevice: renders in step with game time and keeps a bounded recording.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"

namespace engine {
namespace {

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
    auto clip = std::make_shared<const AudioClip>("tone", std::vector<float>(AudioClip::kSampleRate * 2, 0.3f));
    VoiceHandle v = mixer.CreateVoice();
    mixer.SetClip(v, clip);
    mixer.Play(v);
    device.Advance(1.0);
    EXPECT_EQ(device.RecordedFrames(), AudioClip::kSampleRate / 2);
    EXPECT_EQ(device.FramesRendered(), AudioClip::kSampleRate);
    EXPECT_NEAR(mixer.Time(v), 1.0, 1e-3);
    EXPECT_NEAR(device.Peak(), 0.3f, 1e-6f);
}

}  // namespace
}  // namespace engine
