// Synth: oscillators, envelopes, filters, loops and sequenced music rendered from small recipes.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/RecipeError.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthRecipeReader.h"

namespace engine {
namespace {

// Renders small recipes and measures the samples instead of comparing them with stored audio.
// Build turns recipe text into a clip; Crossings then estimates pitch, Rms the level over a window
// and Brightness the share of high frequencies. Because a clip is scaled to its recipe's peak, the
// tests mostly compare levels within one clip or use measures that do not depend on level. Windows
// are given in seconds, turned into sample indexes with this rate, and chosen to stay clear of
// attacks, seams and neighbouring notes. The last tests check note names without rendering.
constexpr double kRate = Synth::kSampleRate;

// Reads and renders in one go, so an error from either step reaches the caller. Messages carry the
// name "test.json", which the silent recipe test relies on.
AudioClip Build(const std::string& json) { return Synth::Render(SynthRecipeReader::ReadText(json, "test.json", "test")); }

// Estimates pitch in Hz by counting upward passes through zero, one per cycle for a simple wave:
// 176 of them in 0.8 s give 220. The count is whole, so a window of 0.1 s resolves only 10 Hz. The
// window must begin before the clip ends, since only its end is clamped.
double Crossings(const std::vector<float>& s, double fromSeconds, double toSeconds) {
    size_t from = static_cast<size_t>(fromSeconds * kRate), to = std::min(s.size(), static_cast<size_t>(toSeconds * kRate));
    int n = 0;
    // Strictly below zero and then at or above it means a sample of exactly zero is counted once
    // and not twice.
    for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0.0f && s[i] >= 0.0f) ? 1 : 0;
    return n / (static_cast<double>(to - from) / kRate);
}

// Root mean square over samples from up to, but not including, to. The default end is cut down to
// the clip's size, and an empty window gives 0 instead of dividing by zero.
double Rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// Mean size of the sample-to-sample step against the level: grows with the share of high frequencies.
double Brightness(const std::vector<float>& s) {
    double steps = 0.0;
    for (size_t i = 1; i < s.size(); ++i) steps += std::fabs(s[i] - s[i - 1]);
    // Dividing by the level cancels any overall gain, so clips scaled to the same peak can still
    // be compared fairly. The clip must not be silent.
    return steps / static_cast<double>(s.size()) / Rms(s);
}

struct WaveCase {
    const char* wave;
};

class SynthWaveTest : public ::testing::TestWithParam<WaveCase> {};

TEST_P(SynthWaveTest, EveryWaveformSoundsAtItsFrequency) {
    AudioClip clip = Build(std::string(R"({"length": 1, "layers": [{"wave": ")") + GetParam().wave +
                           R"(", "freq": 220}]})");
    // One second without a loop gives exactly one second of samples, with no tail added.
    EXPECT_EQ(clip.FrameCount(), static_cast<int>(kRate));
    // Leaving out the first and last tenth keeps the clip's edges out of the count. One crossing
    // more or less over 0.8 s shifts the result by 1.25 Hz, well within the tolerance of 3.
    EXPECT_NEAR(Crossings(clip.Samples(), 0.1, 0.9), 220.0, 3.0) << GetParam().wave;
    // The recipe names no peak, so each waveform is scaled to the default of 0.9 whatever its own
    // shape.
    EXPECT_NEAR(clip.Peak(), 0.9f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(SynthWaves, SynthWaveTest,
                         ::testing::Values(WaveCase{"sine"}, WaveCase{"square"}, WaveCase{"saw"}, WaveCase{"triangle"}));

TEST(SynthTest, SameRecipeRendersTheSameSamplesAndTheSeedChangesNoise) {
    // The %d is filled in by snprintf below, so any other percent sign added to this text would
    // have to be doubled.
    const char* recipe = R"({"seed": %d, "length": 0.5, "layers": [{"wave": "noise"}, {"wave": "sine", "freq": 300,
                             "jitter": {"rate": 10, "depth": 1}}]})";
    auto withSeed = [&](int seed) {
        char text[512];
        std::snprintf(text, sizeof text, recipe, seed);
        return Build(text).Samples();
    };
    // Compares every sample for exact equality, so rendering must not depend on the clock, on
    // global random state or on what was rendered before.
    EXPECT_EQ(withSeed(7), withSeed(7));
    EXPECT_NE(withSeed(7), withSeed(8));
}

TEST(SynthTest, FrequencyCurveSweepsThePitch) {
    AudioClip clip = Build(R"({"length": 1, "layers": [{"wave": "sine", "freq": [[0, 200], [1, 800]]}]})");
    EXPECT_NEAR(Crossings(clip.Samples(), 0.0, 0.1), 214.0, 15.0);   // exponential: 200 * 4^0.05 on average
    // The last tenth averages about 200 × 4^0.95 = 746 Hz. The wide tolerances allow for the 10 Hz
    // resolution of such a short window.
    EXPECT_NEAR(Crossings(clip.Samples(), 0.9, 1.0), 750.0, 40.0);
}

TEST(SynthTest, PitchCurveAddsSemitones) {
    AudioClip clip = Build(R"({"length": 0.5, "layers": [{"wave": "sine", "freq": 220, "pitch": 12}]})");
    // Twelve semitones double the frequency: 220 × 2^(12/12) = 440.
    EXPECT_NEAR(Crossings(clip.Samples(), 0.05, 0.45), 440.0, 4.0);
}

TEST(SynthTest, PercussiveEnvelopeSetsTheLengthOfAOneShot) {
    AudioClip clip = Build(R"({"layers": [{"wave": "sine", "freq": 500,
                                "envelope": {"attack": 0.01, "hold": 0.02, "decay": 0.1, "sustain": 0}}]})");
    // With sustain 0 the sound ends by itself, so no length is needed: 0.01 attack + 0.02 hold +
    // 0.1 decay = 0.13 s.
    EXPECT_NEAR(clip.Length(), 0.13, 0.01);
    const std::vector<float>& s = clip.Samples();
    size_t attackEnd = static_cast<size_t>(0.01 * kRate);
    EXPECT_LT(Rms(s, 0, attackEnd / 4), Rms(s, attackEnd, attackEnd * 2));   // rises
    // From one to three attack lengths is the hold, at full level; it is set against the last
    // hundredth of a second, where the decay is nearly done.
    EXPECT_GT(Rms(s, attackEnd, attackEnd * 3), 4 * Rms(s, s.size() - attackEnd, s.size()));  // falls
    EXPECT_EQ(s.back(), 0.0f);  // ends faded, no click
}

TEST(SynthTest, HeldEnvelopeSustainsForItsDurationThenReleases) {
    AudioClip clip = Build(R"({"layers": [{"wave": "sine", "freq": 500, "duration": 0.3,
                                "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.5, "release": 0.1}}]})");
    // The duration covers attack, decay and sustain, and the release comes on top: 0.3 + 0.1 = 0.4
    // s.
    EXPECT_NEAR(clip.Length(), 0.4, 0.01);
    const std::vector<float>& s = clip.Samples();
    // Attack and decay are over at 0.06 s and the release starts at 0.3 s, so this window holds
    // nothing but the sustain.
    double sustain = Rms(s, static_cast<size_t>(0.15 * kRate), static_cast<size_t>(0.25 * kRate));
    // This window starts at the peak but already takes in the first fifth of the decay, so the
    // measured ratio may lie a little above 0.5; the tolerance leaves room for that.
    double attack = Rms(s, static_cast<size_t>(0.01 * kRate), static_cast<size_t>(0.02 * kRate));
    EXPECT_NEAR(sustain / attack, 0.5, 0.08);
}

TEST(SynthTest, LowPassDarkensAndHighPassBrightensNoise) {
    // The unfiltered noise is the yardstick: the bounds below are fractions of its brightness, so
    // they need no absolute figures.
    double plain = Brightness(Build(R"({"length": 0.5, "layers": [{"wave": "noise"}]})").Samples());
    double low = Brightness(Build(R"({"length": 0.5, "layers": [{"wave": "noise",
                                     "effects": [{"type": "lowpass", "cutoff": 500}]}]})").Samples());
    double high = Brightness(Build(R"({"length": 0.5, "layers": [{"wave": "noise",
                                      "effects": [{"type": "highpass", "cutoff": 8000}]}]})").Samples());
    double onePole = Brightness(Build(R"({"length": 0.5, "layers": [{"wave": "noise",
                                         "effects": [{"type": "lowpass1", "cutoff": 500}]}]})").Samples());
    EXPECT_LT(low, plain * 0.2);
    EXPECT_LT(onePole, plain * 0.5);
    EXPECT_GT(onePole, low);  // gentler slope
    EXPECT_GT(high, plain * 1.1);
}

TEST(SynthTest, BandPassKeepsItsBand) {
    // A loud low tone and a quiet one inside the band: unfiltered the low one sets the zero crossings,
    // filtered only the quiet one is left.
    const char* layers = R"("layers": [{"wave": "sine", "freq": 1000, "gain": 0.25}, {"wave": "sine", "freq": 150, "gain": 4}])";
    AudioClip plain = Build(std::string(R"({"length": 0.5, )") + layers + "}");
    AudioClip banded = Build(std::string(R"({"length": 0.5, )") + layers +
                             R"(, "effects": [{"type": "bandpass", "cutoff": 1000, "q": 4}]})");
    // The low tone is 16 times as strong, 4 against 0.25, so it decides where the sum crosses zero
    // until the filter removes it.
    EXPECT_NEAR(Crossings(plain.Samples(), 0.1, 0.5), 150.0, 10.0);
    EXPECT_NEAR(Crossings(banded.Samples(), 0.1, 0.5), 1000.0, 10.0);
}

TEST(SynthTest, CrossfadedLoopJoinsItsEndToItsStart) {
    // 441.5 Hz fits 220.75 times into 0.5 s: played straight, the end would sit at the bottom of a
    // swing while the start is at zero.
    AudioClip clip = Build(R"({"length": 0.5, "loop": "crossfade", "crossfade": 0.05,
                               "layers": [{"wave": "sine", "freq": 441.5}]})");
    const std::vector<float>& s = clip.Samples();
    // The crossfade must not change the length; the loop stays exactly half a second.
    ASSERT_EQ(s.size(), static_cast<size_t>(0.5 * kRate));
    // The largest step a sine can make between two samples, at the default peak of 0.9: 0.9 × 2π ×
    // 441.5 / 44100 is about 0.057. A seam no bigger than that, with 5% to spare, cannot be told
    // from the wave's own movement.
    float steepest = 0.9f * 2.0f * 3.14159265f * 441.5f / static_cast<float>(kRate);
    EXPECT_LE(std::fabs(s.front() - s.back()), steepest * 1.05f);
    // Inside the crossfade the two phases meet; the level dips but the sound does not vanish.
    EXPECT_GT(Rms(s, 0, static_cast<size_t>(0.05 * kRate)), 0.2);
}

TEST(SynthTest, MusicLengthFollowsTempoAndBars) {
    // The pattern has 8 steps and is played twice, which fills the 2 × 4 × 2 = 16 steps of the
    // loop.
    AudioClip clip = Build(R"({"tempo": 120, "bars": 2, "beatsPerBar": 4, "stepsPerBeat": 2,
        "instruments": {"beep": {"layers": [{"wave": "sine", "envelope": {"attack": 0.005, "decay": 0.1, "sustain": 0}}]}},
        "tracks": [{"instrument": "beep", "patterns": {"a": "C4 . E4 . G4 . C5 ."}, "sequence": ["a", "a"]}]})");
    EXPECT_EQ(clip.FrameCount(), static_cast<int>(4.0 * kRate));  // 2 bars of 4 beats at 2 beats a second
}

TEST(SynthTest, MusicPlaysItsNotesAtTheirSteps) {
    // One A4 in each half of the loop, an octave apart via transposition.
    AudioClip clip = Build(R"({"tempo": 60, "bars": 2, "beatsPerBar": 1, "stepsPerBeat": 1, "loop": false,
        "instruments": {"tone": {"layers": [{"wave": "sine", "envelope": {"attack": 0.01, "sustain": 1, "release": 0.01}}]}},
        "tracks": [{"instrument": "tone", "patterns": {"a": "A4"}, "sequence": ["a", "a+12"]}]})");
    EXPECT_NEAR(Crossings(clip.Samples(), 0.1, 0.9), 440.0, 4.0);
    EXPECT_NEAR(Crossings(clip.Samples(), 1.1, 1.9), 880.0, 6.0);
}

TEST(SynthTest, HoldLengthensANoteAndRestEndsIt) {
    // Level over the 0.05 s that follow the given time, short enough to fall inside a single step.
    auto soundAt = [](const AudioClip& c, double t) {
        return Rms(c.Samples(), static_cast<size_t>(t * kRate), static_cast<size_t>((t + 0.05) * kRate));
    };
    // Each step is a second long. The hold keeps C4 sounding until 2 s and its release adds only
    // 0.02 s, so the probe at 2.5 s lies well inside the rests.
    AudioClip clip = Build(R"({"tempo": 60, "bars": 1, "beatsPerBar": 4, "stepsPerBeat": 1, "loop": false,
        "instruments": {"tone": {"layers": [{"wave": "sine", "envelope": {"attack": 0.01, "sustain": 1, "release": 0.02}}]}},
        "tracks": [{"instrument": "tone", "patterns": {"a": "C4 - . ."}, "sequence": ["a"]}]})");
    EXPECT_GT(soundAt(clip, 1.5), 0.3);    // held through the second step
    EXPECT_LT(soundAt(clip, 2.5), 1e-3);   // silent in the rests
}

TEST(SynthTest, WrappedMusicCarriesItsTailIntoTheStart) {
    // The only note starts on the last step and rings 1 s past the loop's end: that ring is heard at
    // the start, so the loop sounds the same the second time round as it would played through.
    AudioClip clip = Build(R"({"tempo": 60, "bars": 1, "beatsPerBar": 4, "stepsPerBeat": 1,
        "instruments": {"bell": {"layers": [{"wave": "sine", "envelope": {"attack": 0.005, "decay": 2, "sustain": 0}}]}},
        "tracks": [{"instrument": "bell", "patterns": {"a": ". . . A4"}, "sequence": ["a"]}]})");
    ASSERT_EQ(clip.FrameCount(), static_cast<int>(4 * kRate));
    EXPECT_GT(Rms(clip.Samples(), 0, static_cast<size_t>(0.2 * kRate)), 0.05);
    // The note starts at 3 s and rings for about 2 s, so the wrapped part ends near 1 s. This
    // window lies after that tail and before the note itself, where nothing may sound.
    EXPECT_LT(Rms(clip.Samples(), static_cast<size_t>(1.5 * kRate), static_cast<size_t>(2.5 * kRate)), 1e-3);
    // A 440 Hz sine at peak 0.9 moves at most about 0.056 from one sample to the next, so a bound
    // of 0.08 accepts the wave's own step and catches a jump at the seam.
    EXPECT_LT(std::fabs(clip.Samples().front() - clip.Samples().back()), 0.08f);
}

TEST(SynthTest, AnArrangementPlaysItsSectionsInOrderMovedAndWithTheTracksEachNames) {
    // Section a plays the tone; b leaves the tone out and rests; a again an octave up. The drum plays in
    // both, its one-bar list going round twice in the two-bar b.
    AudioClip clip = Build(R"({"tempo": 60, "beatsPerBar": 1, "stepsPerBeat": 1, "loop": false,
        "instruments": {"tone": {"layers": [{"wave": "sine", "envelope": {"attack": 0.01, "sustain": 1, "release": 0.01}}]},
                        "tick": {"layers": [{"wave": "noise", "envelope": {"attack": 0.001, "decay": 0.02, "sustain": 0}}]}},
        "tracks": [{"name": "melody", "instrument": "tone", "patterns": {"a": "A4"}},
                   {"name": "drum", "instrument": "tick", "gain": 0.2, "patterns": {"x": "x"}}],
        "sections": {"a": {"bars": 1, "tracks": {"melody": ["a"], "drum": ["x"]}},
                     "b": {"bars": 2, "tracks": {"drum": ["x"]}}},
        "arrangement": ["a", "b", "a+12"]})");
    ASSERT_EQ(clip.FrameCount(), static_cast<int>(4 * kRate)) << "1 + 2 + 1 bars of one second";
    // Starting at 0.1 s also skips the drum's noise, which is over after about 0.02 s and would
    // add false crossings.
    EXPECT_NEAR(Crossings(clip.Samples(), 0.1, 0.9), 440.0, 4.0);
    EXPECT_NEAR(Crossings(clip.Samples(), 3.1, 3.9), 880.0, 6.0);
    // The tone's own level in this clip is the reference for silence below, so the check holds
    // however the clip was scaled.
    const double tone = Rms(clip.Samples(), static_cast<size_t>(0.1 * kRate), static_cast<size_t>(0.9 * kRate));
    // These are the two bars of section b. The tick in the second one is there only if the
    // one-step list starts again to fill the section.
    for (double bar : {1.0, 2.0}) {
        // The tick at the bar's start, then silence: the tone rests.
        EXPECT_GT(Rms(clip.Samples(), static_cast<size_t>(bar * kRate), static_cast<size_t>((bar + 0.02) * kRate)), 0.01);
        EXPECT_LT(Rms(clip.Samples(), static_cast<size_t>((bar + 0.2) * kRate), static_cast<size_t>((bar + 0.9) * kRate)),
                  tone * 0.01);
    }
}

TEST(SynthTest, ShelvesCutOnlyTheirSideOfTheCutoff) {
    auto noise = [](const char* effect) {
        // The fixed seed gives every variant the same noise, so differences in brightness come
        // from the effect alone.
        std::string json = R"({"seed": 3, "length": 1, "layers": [{"wave": "noise", "duration": 1}], "effects": [)" +
                           std::string(effect) + "]}";
        return Build(json);
    };
    // A gentle high-pass at 10 Hz leaves nearly all of the noise as it is, so this serves as the
    // untouched reference while still passing through the effect chain.
    const double plain = Brightness(noise(R"({"type": "highpass1", "cutoff": 10})").Samples());
    const double lowCut = Brightness(noise(R"({"type": "lowshelf", "cutoff": 2000, "gain": -18})").Samples());
    const double highCut = Brightness(noise(R"({"type": "highshelf", "cutoff": 2000, "gain": -18})").Samples());
    // A positive gain lifts what lies below the cutoff, so the low shelf is tested in both
    // directions.
    const double lowLift = Brightness(noise(R"({"type": "lowshelf", "cutoff": 2000, "gain": 12})").Samples());
    EXPECT_GT(lowCut, plain * 1.05) << "less below the cutoff: brighter";
    EXPECT_LT(highCut, plain * 0.7) << "less above the cutoff: darker";
    EXPECT_LT(lowLift, plain * 0.9) << "more below the cutoff: darker";
}

TEST(SynthTest, ARenderStopsAsSoonAsItIsCancelled) {
    SynthRecipe recipe = SynthRecipeReader::ReadText(R"({"tempo": 60, "bars": 1, "beatsPerBar": 1, "stepsPerBeat": 1,
        "instruments": {"tone": {"layers": [{"wave": "sine"}]}},
        "tracks": [{"instrument": "tone", "patterns": {"a": "A4"}, "sequence": ["a"]}]})",
                                                     "test.json", "test");
    // The flag is set before rendering starts, so the outcome does not depend on timing between
    // threads.
    std::atomic<bool> cancel{true};
    EXPECT_THROW(Synth::Render(recipe, &cancel), SynthCancelled);
    cancel = false;
    // With the flag cleared the same recipe renders in full, one beat at 60 a minute. A cancelled
    // render therefore leaves nothing behind, and passing a flag does not itself stop one.
    EXPECT_EQ(Synth::Render(recipe, &cancel).FrameCount(), static_cast<int>(kRate));
}

TEST(SynthTest, RepeatPlaysALayerSeveralTimes) {
    AudioClip clip = Build(R"({"length": 1, "layers": [{"wave": "sine", "freq": 800,
        "envelope": {"attack": 0.001, "decay": 0.05, "sustain": 0}, "repeat": {"count": 3, "every": 0.3}}]})");
    const std::vector<float>& s = clip.Samples();
    // The three plays start 0.3 s apart, and each lasts only about 0.05 s, so sound in every
    // window needs its own play.
    for (double t : {0.0, 0.3, 0.6}) {
        EXPECT_GT(Rms(s, static_cast<size_t>(t * kRate), static_cast<size_t>((t + 0.03) * kRate)), 0.1) << t;
    }
    // The third play is over by about 0.65 s. A fourth would start at 0.9 s, so silence from there
    // on shows that the count includes the first play.
    EXPECT_LT(Rms(s, static_cast<size_t>(0.9 * kRate), s.size()), 1e-4);
}

TEST(SynthTest, PeakIsScaledToTheRecipesPeak) {
    // The layer's gain of 0.01 is far below the wanted peak, so the result must have been scaled
    // up, not just limited.
    AudioClip quiet = Build(R"({"length": 0.2, "peak": 0.3, "layers": [{"wave": "saw", "freq": 100, "gain": 0.01}]})");
    EXPECT_NEAR(quiet.Peak(), 0.3f, 1e-4f);
}

TEST(SynthTest, SilentRecipeIsAnErrorNamingTheFile) {
    try {
        // With gain 0 there is no peak that could be scaled to the default, so rendering has to
        // report an error instead of dividing by zero.
        Build(R"({"length": 0.2, "layers": [{"wave": "sine", "freq": 100, "gain": 0}]})");
        FAIL() << "no error";
    } catch (const RecipeError& e) {
        EXPECT_STREQ(e.what(), "test.json: renders silence");
    }
}

// One note name with its transposition in semitones. The frequency counts only when ok is true;
// refused names carry 0 there and it is not read.
struct NoteCase {
    const char* text;
    int transpose;
    bool ok;
    float freq;
};

class SynthNoteTest : public ::testing::TestWithParam<NoteCase> {};

TEST_P(SynthNoteTest, NoteNamesGiveEqualTemperedFrequencies) {
    const NoteCase& c = GetParam();
    float freq = -1.0f;
    EXPECT_EQ(SynthRecipeReader::NoteFrequency(c.text, c.transpose, freq), c.ok) << c.text;
    if (c.ok) {
        // The tolerance is relative, 0.01% of the expected value: 0.044 Hz at A4 but under 0.001
        // Hz at C-1. A fixed one would be too strict for high notes or too loose for low ones.
        EXPECT_NEAR(freq, c.freq, c.freq * 1e-4f) << c.text;
    }
}

// A4 moved down 5 semitones is 440 × 2^(-5/12) = 329.628, and A#4 and Bb4 are the same pitch. The
// refused names mark the limits of the format: a capital letter from A to G, an octave that must
// be present, no octave below -1 and no second digit in it.
INSTANTIATE_TEST_SUITE_P(SynthNotes, SynthNoteTest,
                         ::testing::Values(NoteCase{"A4", 0, true, 440.0f}, NoteCase{"C4", 0, true, 261.626f},
                                           NoteCase{"A#4", 0, true, 466.164f}, NoteCase{"Bb4", 0, true, 466.164f},
                                           NoteCase{"E2", 0, true, 82.407f}, NoteCase{"C-1", 0, true, 8.176f},
                                           NoteCase{"A4", 12, true, 880.0f}, NoteCase{"A4", -5, true, 329.628f},
                                           NoteCase{"H2", 0, false, 0}, NoteCase{"C", 0, false, 0},
                                           NoteCase{"c4", 0, false, 0}, NoteCase{"C#", 0, false, 0},
                                           NoteCase{"C44", 0, false, 0}, NoteCase{"C-2", 0, false, 0},
                                           NoteCase{"", 0, false, 0}));

}  // namespace
}  // namespace engine
