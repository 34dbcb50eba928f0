// NullAudioDevice: renders in step with game time and keeps a bounded recording.
#include <gtest/gtest.h>

#include <memory>
#include <string>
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

// What a voice does, heard (mixed into a recording) and unheard (a device that keeps nothing, or a muted
// mixer): every frame, both must agree on whether it plays and where it is.
struct UnheardCase {
    const char* name;
    float clipSeconds;
    float pitch;
    bool loop;
    bool oneShot;      // played with PlayOneShot on the voice instead of as its main clip
    bool muted;        // the unheard side is a muted mixer on a recording device
    float volumeFrom;  // the voice's volume is changed from this to 0.8 just after it starts (a ramp)
};

class AudioUnheardTest : public ::testing::TestWithParam<UnheardCase> {};

TEST_P(AudioUnheardTest, AnUnheardVoicePlaysAndEndsAsAHeardOne) {
    const UnheardCase& c = GetParam();
    auto clip = std::make_shared<const AudioClip>(
        "ramp", std::vector<float>(static_cast<size_t>(AudioClip::kSampleRate * c.clipSeconds), 0.25f));
    Mixer heardMixer, unheardMixer;
    NullAudioDevice heard(heardMixer, 2, 60.0);
    NullAudioDevice unheard(unheardMixer, 2, c.muted ? 60.0 : 0.0);
    unheardMixer.SetMuted(c.muted);
    auto start = [&](Mixer& mixer) {
        VoiceHandle v = mixer.CreateVoice();
        mixer.SetVolume(v, c.volumeFrom);
        mixer.SetPitch(v, c.pitch);
        if (c.oneShot) {
            mixer.PlayOneShot(v, clip);
        } else {
            mixer.SetClip(v, clip);
            mixer.SetLoop(v, c.loop);
            mixer.Play(v);
        }
        mixer.SetVolume(v, 0.8f);
        return v;
    };
    const VoiceHandle a = start(heardMixer), b = start(unheardMixer);
    int heardEnd = -1, unheardEnd = -1;
    for (int frame = 0; frame < 240; ++frame) {  // four seconds at 60 frames a second
        heard.Advance(1.0 / 60.0);
        unheard.Advance(1.0 / 60.0);
        if (heardEnd < 0 && !heardMixer.IsPlaying(a)) heardEnd = frame;
        if (unheardEnd < 0 && !unheardMixer.IsPlaying(b)) unheardEnd = frame;
        ASSERT_NEAR(unheardMixer.Time(b), heardMixer.Time(a), 1e-6) << "frame " << frame;
    }
    EXPECT_EQ(unheardEnd, heardEnd) << "the clip ends on the same frame";
    if (!c.loop) {
        EXPECT_GE(heardEnd, 0) << "a clip that does not loop ends within the run";
    }
    EXPECT_EQ(unheard.FramesRendered(), heard.FramesRendered());
    if (!c.muted) {
        EXPECT_EQ(unheard.FramesMixed(), 0) << "nothing kept, nothing mixed";
    }
    EXPECT_EQ(unheard.Peak(), 0.0f);
    EXPECT_GT(heard.Peak(), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Voices, AudioUnheardTest,
                         ::testing::Values(UnheardCase{"clip", 1.3f, 1.0f, false, false, false, 0.8f},
                                           UnheardCase{"slowClip", 0.5f, 0.15f, false, false, false, 0.8f},
                                           UnheardCase{"fastLoop", 0.7f, 2.5f, true, false, false, 0.8f},
                                           UnheardCase{"oneShot", 0.4f, 1.0f, false, true, false, 0.8f},
                                           UnheardCase{"volumeRamp", 1.0f, 1.0f, false, false, false, 0.0f},
                                           UnheardCase{"mutedClip", 1.3f, 0.5f, false, false, true, 0.8f},
                                           UnheardCase{"mutedOneShot", 0.4f, 1.0f, false, true, true, 0.2f}),
                         [](const ::testing::TestParamInfo<UnheardCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(AudioNullDeviceTest, AskingForARecordingMixesAgainFromThere) {
    Mixer mixer;
    NullAudioDevice device(mixer, 1, 0.0);
    VoiceHandle v = PlaySteadyTone(mixer, 3);
    device.Advance(1.0);
    EXPECT_EQ(device.FramesMixed(), 0);
    device.KeepRecording(0.5);
    device.Advance(1.0);
    EXPECT_GE(device.FramesMixed(), AudioClip::kSampleRate / 2);
    EXPECT_LT(device.FramesMixed(), AudioClip::kSampleRate / 2 + 1024) << "mixed only what is kept";
    EXPECT_NEAR(device.Peak(), 0.3f, 1e-6f);
    EXPECT_NEAR(mixer.Time(v), 2.0, 1e-3);
}

}  // namespace
}  // namespace engine
