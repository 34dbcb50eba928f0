// Mixer: per-voice pitch, one-shots, loops, mute and the limiter, heard through the null device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"

namespace engine {
namespace {

// Drives a Mixer through a NullAudioDevice and checks either the samples it recorded or the state
// of the voices. Each test builds its own mixer, so nothing carries over between tests. The usual
// path is to create a voice, give it a clip, start it, and then let the device pull frames;
// positions move on only as the device renders, never with real time. Constant clips make levels
// exact to compare, while sines allow pitch and smoothness to be measured.
constexpr int kRate = AudioClip::kSampleRate;

// `phase` in radians: a cosine (pi / 2) starts and ends at full level, which a loop's seam must join.
std::shared_ptr<const AudioClip> Sine(float freq, float seconds, float amplitude = 0.5f, float phase = 0.0f) {
    // Rounded, not truncated, so that float error can't drop a sample: the loop test needs exactly
    // 4410 samples in 0.1 s for its 45 periods of 98 samples to meet at the seam.
    std::vector<float> s(static_cast<size_t>(std::lround(seconds * kRate)));
    for (size_t i = 0; i < s.size(); ++i) {
        s[i] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * freq * static_cast<float>(i) / kRate + phase);
    }
    return std::make_shared<const AudioClip>("sine", std::move(s));
}

// On a flat clip, interpolating between samples changes nothing, so the output is simply the value
// times the volumes and can be compared to within 1e-6.
std::shared_ptr<const AudioClip> Constant(float value, float seconds) {
    return std::make_shared<const AudioClip>(
        "constant", std::vector<float>(static_cast<size_t>(std::lround(seconds * kRate)), value));
}

// Reads from `from` up to but not including `to`, cut to the size of the vector. An empty range
// gives 0, the same as silence, so a test that expects silence must make sure frames were
// rendered.
float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0.0f;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

// Upward zero crossings a second.
double Frequency(const std::vector<float>& s, size_t from, size_t to) {
    int crossings = 0;
    // A crossing needs a negative sample before it, so silence counts none and a sine that starts
    // at 0 loses its first. Only whole crossings count: over 0.1 s, one more or less moves the
    // result by 10 Hz, and callers need a tolerance to match.
    for (size_t i = from + 1; i < to; ++i) crossings += (s[i - 1] < 0.0f && s[i] >= 0.0f) ? 1 : 0;
    return crossings / (static_cast<double>(to - from) / kRate);
}

struct PitchCase {
    float pitch;
};

class MixerPitchTest : public ::testing::TestWithParam<PitchCase> {};

TEST_P(MixerPitchTest, PitchScalesBothLengthAndFrequency) {
    const float pitch = GetParam().pitch;
    const float clipSeconds = 0.3f;
    Mixer mixer;
    NullAudioDevice device(mixer, 1);
    VoiceHandle v = mixer.CreateVoice();
    mixer.SetClip(v, Sine(400.0f, clipSeconds));
    mixer.SetPitch(v, pitch);
    mixer.Play(v);

    // The clip's 13230 frames divided by the pitch: 26460 at 0.5, 4410 at 3.0.
    const int64_t expectedFrames = std::llround(clipSeconds * kRate / pitch);
    // Stops three frames short of the expected end and then goes three past it, so the voice has
    // to finish within that window of six frames.
    device.RenderFrames(expectedFrames - 3);
    EXPECT_TRUE(mixer.IsPlaying(v)) << "stopped early at pitch " << pitch;
    device.RenderFrames(6);
    EXPECT_FALSE(mixer.IsPlaying(v)) << "still playing past " << clipSeconds / pitch << " s at pitch " << pitch;

    const std::vector<float>& out = device.Recording();
    // Leaves the last frames out, so that the clip's end doesn't disturb the measurements.
    size_t sounding = static_cast<size_t>(expectedFrames - 10);
    // The allowance is 2% plus a fixed 4 Hz for whole-crossing counting: 1200 ± 28 Hz at pitch 3,
    // and 60 ± 5.2 Hz at pitch 0.15.
    EXPECT_NEAR(Frequency(out, 0, sounding), 400.0 * pitch, 400.0 * pitch * 0.02 + 4.0);
    // Resampling keeps the level: linear interpolation of a sine loses at most a little.
    EXPECT_GT(Peak(out, 0, sounding), 0.45f);
    // A value interpolated between two samples can't exceed the larger one, so the room above 0.5
    // is only for float rounding.
    EXPECT_LE(Peak(out, 0, sounding), 0.5001f);
}

INSTANTIATE_TEST_SUITE_P(MixerPitches, MixerPitchTest,
                         ::testing::Values(PitchCase{0.15f}, PitchCase{0.5f}, PitchCase{1.0f}, PitchCase{2.0f},
                                           PitchCase{3.0f}));

TEST(MixerTest, HalfPitchTakesTwiceAsLongAndDoublePitchHalf) {
    Mixer mixer;
    NullAudioDevice device(mixer, 2);
    VoiceHandle slow = mixer.CreateVoice();
    VoiceHandle fast = mixer.CreateVoice();
    auto clip = Constant(0.1f, 0.5f);
    for (VoiceHandle v : {slow, fast}) mixer.SetClip(v, clip);
    mixer.SetPitch(slow, 0.5f);
    mixer.SetPitch(fast, 2.0f);
    mixer.Play(slow);
    mixer.Play(fast);

    device.Advance(0.2);
    // Time is the position in the clip and not the time since Play: 0.2 s of output is 0.1 s of
    // clip at half pitch and 0.4 s at double.
    EXPECT_NEAR(mixer.Time(slow), 0.1, 1e-3);
    EXPECT_NEAR(mixer.Time(fast), 0.4, 1e-3);
    device.Advance(0.1);  // 0.3 s in: the fast one (0.25 s long) is over
    EXPECT_FALSE(mixer.IsPlaying(fast));
    EXPECT_TRUE(mixer.IsPlaying(slow));
    device.Advance(0.68);
    // 0.98 s of output have gone by, which at half pitch is 0.49 s of the 0.5 s clip.
    EXPECT_TRUE(mixer.IsPlaying(slow));
    device.Advance(0.03);  // past 1.0 s
    EXPECT_FALSE(mixer.IsPlaying(slow));
}

TEST(MixerTest, PitchIsClampedToItsRange) {
    Mixer mixer;
    VoiceHandle v = mixer.CreateVoice();
    mixer.SetPitch(v, 0.0f);
    EXPECT_FLOAT_EQ(mixer.Pitch(v), Mixer::kMinPitch);
    mixer.SetPitch(v, 10.0f);
    EXPECT_FLOAT_EQ(mixer.Pitch(v), Mixer::kMaxPitch);
    // 0.15 lies inside the range and must come back unchanged, so kMinPitch can't be raised above
    // it.
    mixer.SetPitch(v, 0.15f);
    EXPECT_FLOAT_EQ(mixer.Pitch(v), 0.15f);
}

TEST(MixerTest, OneShotVolumeAboveOnePlaysAtFullVolumeNotLouder) {
    auto clip = Constant(0.5f, 0.05f);
    // Builds a new mixer and device for each scale, so one peak can't leak into the next. The 0.03
    // s rendered ends before the 0.05 s clip does.
    auto peakFor = [&](float scale) {
        Mixer mixer;
        NullAudioDevice device(mixer, 1);
        VoiceHandle v = mixer.CreateVoice();
        mixer.PlayOneShot(v, clip, scale);
        device.Advance(0.03);
        return Peak(device.Recording());
    };
    EXPECT_NEAR(peakFor(1.0f), 0.5f, 1e-6f);
    // A scale of 1.3 counts as 1, so the peak is 0.5 and not 0.65.
    EXPECT_NEAR(peakFor(1.3f), 0.5f, 1e-6f);
    EXPECT_NEAR(peakFor(0.6f), 0.3f, 1e-6f);
}

TEST(MixerTest, OneShotsFollowTheVoiceVolumeAndPitch) {
    Mixer mixer;
    NullAudioDevice device(mixer, 1);
    VoiceHandle v = mixer.CreateVoice();
    mixer.SetVolume(v, 0.5f);
    mixer.SetPitch(v, 0.5f);
    mixer.PlayOneShot(v, Sine(400.0f, 0.1f, 0.8f), 1.0f);
    device.Advance(0.15);
    const std::vector<float>& out = device.Recording();
    // Clip level times voice volume: 0.8 × 0.5 = 0.4.
    EXPECT_NEAR(Peak(out), 0.4f, 0.01f);
    // Half pitch turns 400 Hz into 200 Hz. In 0.15 s one crossing is worth about 6.7 Hz, which the
    // tolerance of 8 covers.
    EXPECT_NEAR(Frequency(out, 0, out.size()), 200.0, 8.0);
    EXPECT_TRUE(mixer.IsPlaying(v));  // 0.1 s at half speed lasts 0.2 s
    device.Advance(0.06);
    EXPECT_FALSE(mixer.IsPlaying(v));
}

TEST(MixerTest, IsPlayingCoversOneShotsSoACallerCanDropOverlaps) {
    Mixer mixer;
    NullAudioDevice device(mixer, 2);
    VoiceHandle effects = mixer.CreateVoice();
    EXPECT_FALSE(mixer.IsPlaying(effects));
    mixer.PlayOneShot(effects, Constant(0.2f, 0.1f));
    // The answer changes as soon as the one-shot is started, before a frame is rendered, so a
    // caller that asks again in the same step already sees the voice as busy.
    EXPECT_TRUE(mixer.IsPlaying(effects));
    device.Advance(0.05);
    EXPECT_TRUE(mixer.IsPlaying(effects));
    device.Advance(0.06);
    EXPECT_FALSE(mixer.IsPlaying(effects));
}

TEST(MixerTest, StoppedVoiceIsSilentAndStopAlsoCutsItsOneShots) {
    Mixer mixer;
    NullAudioDevice device(mixer, 2);
    VoiceHandle v = mixer.CreateVoice();
    mixer.SetClip(v, Sine(300.0f, 1.0f));
    mixer.SetLoop(v, true);
    mixer.Play(v);
    mixer.PlayOneShot(v, Constant(0.3f, 1.0f));
    device.Advance(0.1);
    EXPECT_GT(device.Peak(), 0.3f);

    mixer.Stop(v);
    EXPECT_FALSE(mixer.IsPlaying(v));
    // Stop rewinds to the start, where Pause keeps the position.
    EXPECT_DOUBLE_EQ(mixer.Time(v), 0.0);
    // Drops what was heard before the stop, or the peak below would find it.
    device.ClearRecording();
    device.Advance(0.1);
    ASSERT_FALSE(device.Recording().empty());
    // Compared with exact zero from the first frame on, so Stop may not leave a fading tail.
    EXPECT_EQ(Peak(device.Recording()), 0.0f);
}

TEST(MixerTest, PauseHoldsThePositionAndResumeGoesOn) {
    Mixer mixer;
    NullAudioDevice device(mixer, 1);
    VoiceHandle v = mixer.CreateVoice();
    mixer.SetClip(v, Constant(0.25f, 1.0f));
    mixer.Play(v);
    device.Advance(0.2);
    mixer.Pause(v);
    EXPECT_FALSE(mixer.IsPlaying(v));
    device.ClearRecording();
    device.Advance(0.1);
    EXPECT_EQ(Peak(device.Recording()), 0.0f);
    EXPECT_NEAR(mixer.Time(v), 0.2, 1e-3);
    mixer.Resume(v);
    device.Advance(0.1);
    // The 0.1 s spent paused isn't counted: the position goes from 0.2 to 0.3, not to 0.4.
    EXPECT_NEAR(mixer.Time(v), 0.3, 1e-3);
}

TEST(MixerTest, LoopingVoicePlaysOnAcrossTheClipEndWithoutAClick) {
    // 45 whole periods in 0.1 s, so the waveform itself is continuous across the end; any jump in the
    // output bigger than the sine's own steepest step would be the mixer's seam.
    const float freq = 450.0f;
    const float amplitude = 0.5f;
    // At 0.73 and 1.9 the read position falls between samples, so crossing the end also needs
    // interpolation from the last sample to the first; at 1.0 it lands on whole samples.
    for (float pitch : {1.0f, 0.73f, 1.9f}) {
        Mixer mixer;
        NullAudioDevice device(mixer, 1);
        VoiceHandle v = mixer.CreateVoice();
        mixer.SetClip(v, Sine(freq, 0.1f, amplitude, std::numbers::pi_v<float> / 2.0f));
        mixer.SetLoop(v, true);
        mixer.SetPitch(v, pitch);
        mixer.Play(v);
        device.Advance(0.5);  // crosses the end several times
        EXPECT_TRUE(mixer.IsPlaying(v));
        const std::vector<float>& out = device.Recording();
        // A sine of amplitude A changes by at most A × 2π × frequency a second. Divided by the
        // frame rate this is about 0.032 a frame at pitch 1 and 0.061 at 1.9, while a seam that
        // fell from full level to zero would be a step near 0.5.
        float steepest = amplitude * 2.0f * std::numbers::pi_v<float> * freq * pitch / kRate;
        float maxStep = 0.0f;
        for (size_t i = 1; i < out.size(); ++i) maxStep = std::max(maxStep, std::fabs(out[i] - out[i - 1]));
        EXPECT_LE(maxStep, steepest * 1.01f) << "pitch " << pitch;
        EXPECT_GT(Peak(out, out.size() - 2000), 0.45f) << "pitch " << pitch;
    }
}

TEST(MixerTest, MuteSilencesTheOutputWhileVoicesGoOn) {
    Mixer mixer;
    NullAudioDevice device(mixer, 2);
    VoiceHandle v = mixer.CreateVoice();
    mixer.SetClip(v, Sine(300.0f, 1.0f));
    mixer.Play(v);
    mixer.SetMuted(true);
    device.Advance(0.2);
    EXPECT_EQ(device.Peak(), 0.0f);
    // Mute acts on the output alone: the voice's position has moved on by the full 0.2 s.
    EXPECT_NEAR(mixer.Time(v), 0.2, 1e-3);
    mixer.SetMuted(false);
    device.ClearRecording();
    device.Advance(0.1);
    EXPECT_GT(Peak(device.Recording()), 0.45f);
}

TEST(MixerTest, MasterVolumeScalesTheSum) {
    Mixer mixer;
    NullAudioDevice device(mixer, 1);
    mixer.SetMasterVolume(0.5f);
    // This overload takes no voice, so only the master volume scales the clip: 0.6 × 0.5 = 0.3.
    mixer.PlayOneShot(Constant(0.6f, 0.05f));
    device.Advance(0.04);
    EXPECT_NEAR(Peak(device.Recording()), 0.3f, 1e-6f);
}

// With 64 sines at 0.99 and 64 constants at 0.9, the raw sum can come to about 121, far above full
// scale, so the limiter has to work hard throughout.
TEST(MixerTest, ManyVoicesNeverReachFullScale) {
    Mixer mixer;
    NullAudioDevice device(mixer, 2);
    auto loud = Sine(200.0f, 1.0f, 0.99f);
    std::vector<VoiceHandle> voices;
    for (int i = 0; i < 64; ++i) {
        VoiceHandle v = mixer.CreateVoice();
        mixer.SetClip(v, loud);
        mixer.Play(v);
        mixer.PlayOneShot(v, Constant(0.9f, 0.5f), 1.3f);
        voices.push_back(v);
    }
    // A voice counts once even while its clip and a one-shot both sound: 64, not 128.
    EXPECT_EQ(mixer.PlayingVoiceCount(), 64);
    device.Advance(0.8);
    EXPECT_LE(device.Peak(), Mixer::kCeiling);
    EXPECT_LT(device.Peak(), 1.0f);
    // The limiter lowers the level; it does not crush the sound to nothing.
    EXPECT_GT(Peak(device.Recording(), device.Recording().size() / 2), 0.8f);
}

TEST(MixerTest, VolumeChangesRampInsteadOfJumping) {
    Mixer mixer;
    NullAudioDevice device(mixer, 1);
    VoiceHandle v = mixer.CreateVoice();
    mixer.SetClip(v, Constant(0.8f, 1.0f));
    mixer.Play(v);
    device.Advance(0.05);
    mixer.SetVolume(v, 0.0f);
    device.ClearRecording();
    device.Advance(0.02);
    const std::vector<float>& out = device.Recording();
    float maxStep = 0.0f;
    for (size_t i = 1; i < out.size(); ++i) maxStep = std::max(maxStep, std::fabs(out[i] - out[i - 1]));
    // The ramp starts from the old level, so the first frame after the change is still close to
    // 0.8.
    EXPECT_GT(out.front(), 0.7f);
    // A straight ramp from 0.8 to 0 spreads the change evenly over its frames; the 1% is for
    // rounding.
    EXPECT_LT(maxStep, 0.8f / (Mixer::kVolumeRampSeconds * kRate) * 1.01f);
    // Two frames more than the ramp, to allow for rounding. The 0.02 s rendered above has to
    // outlast this, since a peak over an empty range is 0 and would pass unnoticed.
    size_t rampFrames = static_cast<size_t>(Mixer::kVolumeRampSeconds * kRate) + 2;
    EXPECT_EQ(Peak(out, rampFrames), 0.0f);
}

TEST(MixerTest, VolumeIsClampedToZeroToOne) {
    Mixer mixer;
    VoiceHandle v = mixer.CreateVoice();
    mixer.SetVolume(v, 1.5f);
    EXPECT_FLOAT_EQ(mixer.Volume(v), 1.0f);
    mixer.SetVolume(v, -0.2f);
    EXPECT_FLOAT_EQ(mixer.Volume(v), 0.0f);
}

TEST(MixerTest, DestroyedHandleGoesDeadAndDoesNotReachTheSlotsNextOwner) {
    Mixer mixer;
    NullAudioDevice device(mixer, 1);
    VoiceHandle old = mixer.CreateVoice();
    mixer.DestroyVoice(old);
    EXPECT_FALSE(mixer.IsAlive(old));
    VoiceHandle next = mixer.CreateVoice();
    // The slot is used again at once, so the index alone can't tell the two owners apart; only the
    // generation does.
    EXPECT_EQ(next.index, old.index);
    EXPECT_NE(next.generation, old.generation);

    mixer.SetClip(next, Constant(0.4f, 0.5f));
    mixer.Play(next);
    // Calls through the dead handle must do nothing: the new voice in the same slot keeps playing,
    // at full volume.
    mixer.Stop(old);
    mixer.SetVolume(old, 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(next));
    EXPECT_FALSE(mixer.IsPlaying(old));
    device.Advance(0.05);
    EXPECT_NEAR(Peak(device.Recording()), 0.4f, 1e-6f);
    EXPECT_FALSE(mixer.IsAlive(VoiceHandle{}));
}

TEST(MixerTest, ChangingTheClipStopsAndRewindsTheMainClip) {
    Mixer mixer;
    NullAudioDevice device(mixer, 1);
    VoiceHandle v = mixer.CreateVoice();
    mixer.SetClip(v, Constant(0.4f, 1.0f));
    mixer.Play(v);
    device.Advance(0.1);
    mixer.SetClip(v, Constant(0.2f, 1.0f));
    // The new clip doesn't start by itself; Play is needed again.
    EXPECT_FALSE(mixer.IsPlaying(v));
    EXPECT_DOUBLE_EQ(mixer.Time(v), 0.0);
}

TEST(MixerTest, SetTimeSeeksWithinTheClip) {
    Mixer mixer;
    NullAudioDevice device(mixer, 1);
    VoiceHandle v = mixer.CreateVoice();
    mixer.SetClip(v, Constant(0.4f, 1.0f));
    mixer.Play(v);
    mixer.SetTime(v, 0.9);
    // From 0.9 s only 0.1 s of the clip is left, so the voice still plays after 0.09 s and is over
    // after 0.11 s.
    device.Advance(0.09);
    EXPECT_TRUE(mixer.IsPlaying(v));
    device.Advance(0.02);
    EXPECT_FALSE(mixer.IsPlaying(v));
    // A time past the end is held below the clip's length of 1.0 s and isn't refused.
    mixer.SetTime(v, 5.0);
    EXPECT_LT(mixer.Time(v), 1.0);
}

TEST(MixerTest, StereoOutputCarriesTheVoiceOnBothSides) {
    Mixer mixer;
    NullAudioDevice device(mixer, 2);
    mixer.PlayOneShot(Sine(300.0f, 0.1f));
    device.Advance(0.05);
    const std::vector<float>& out = device.Recording();
    ASSERT_EQ(out.size() % 2, 0u);
    // Samples go left, right, left, right, and the two sides must be equal bit for bit.
    for (size_t i = 0; i + 1 < out.size(); i += 2) ASSERT_EQ(out[i], out[i + 1]);
    EXPECT_GT(Peak(out), 0.45f);
}

}  // namespace
}  // namespace engine
