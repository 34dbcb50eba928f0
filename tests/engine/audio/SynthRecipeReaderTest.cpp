// SynthRecipeReader: a malformed recipe is refused with a message naming the file and the field.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/RecipeError.h"
#include "engine/audio/SynthRecipeReader.h"

namespace engine {
namespace {

// Feeds recipe text to the reader and checks both what it refuses and what it produces. A table of
// broken recipes drives one parameterised test, which expects an error that starts with the file
// name, the path of the offending field and the reason. The longer music recipes in that table are
// put together from shared fragments, so that each differs from the others only in the part under
// test. The remaining tests read valid recipes and check fields, defaults and notes, or ask for a
// file that does not exist.
struct BadRecipe {
    const char* what;
    const char* json;
    const char* message;  // the start of the expected message after "bad.json: "
};

// Each case is an independent parameter, so one recipe with a wrong message does not hide the
// results of the others.
class SynthRecipeReaderErrorTest : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(SynthRecipeReaderErrorTest, NamesFileAndField) {
    const BadRecipe& c = GetParam();
    try {
        // The error must name "bad.json", the display name passed here; the last argument is the
        // name given to the recipe itself.
        SynthRecipeReader::ReadText(c.json, "bad.json", "bad");
        // Reached only if the reader throws nothing. An exception of a type other than
        // ContentError is not caught below and also fails the test.
        FAIL() << c.what << ": accepted";
    } catch (const ContentError& e) {
        // Only the start of the message is compared, so a case can stop after the field and the
        // telling words, and the rest of the wording may change freely.
        std::string expected = std::string("bad.json: ") + c.message;
        EXPECT_EQ(std::string(e.what()).substr(0, expected.size()), expected) << c.what << "\n got: " << e.what();
    }
}

// The members shared by the music recipes, without the outer braces so that more can follow. One
// bar of 4 beats with 2 steps each gives a loop of 1 × 4 × 2 = 8 steps, which a track's sequence
// has to fill.
constexpr const char* kMusicHead = R"("tempo": 120, "bars": 1, "beatsPerBar": 4, "stepsPerBeat": 2,
    "instruments": {"lead": {"layers": [{"wave": "sine"}]}})";

// Closes the shared head into a full recipe; the argument is the JSON list of tracks, brackets
// included.
std::string Music(const std::string& tracks) { return std::string("{") + kMusicHead + ", \"tracks\": " + tracks + "}"; }

// These strings live at namespace scope because BadRecipe keeps only the pointer from c_str(); a
// temporary would be gone by the time the test reads it. Here the pattern has 4 steps and is
// played once, leaving half of the 8-step loop unfilled.
const std::string kStepsMismatch = Music(R"([{"instrument": "lead", "patterns": {"a": "C4 . . ."}, "sequence": ["a"]}])");
// The pattern fills all 8 steps, so the bad note is the only fault. H4 is the second entry and is
// reported as step 2: steps in messages count from 1, while list indexes such as tracks[0] count
// from 0.
const std::string kBadNote = Music(R"([{"instrument": "lead", "patterns": {"a": "C4 H4 . . . . . ."}, "sequence": ["a"]}])");
// The head defines only "lead". The pattern is also too short for the loop, so the expected
// message shows that the instrument is looked up before the steps are added up.
const std::string kNoInstrument = Music(R"([{"instrument": "bass", "patterns": {"a": "C4"}, "sequence": ["a"]}])");
// The sequence asks for "b" while the track has only "a". Again the name must be reported rather
// than the short step count.
const std::string kNoPattern = Music(R"([{"instrument": "lead", "patterns": {"a": "C4"}, "sequence": ["b"]}])");
// What follows the plus sign has to be a number of semitones, as in "a+12"; the x is not one.
const std::string kBadTranspose = Music(R"([{"instrument": "lead", "patterns": {"a": "C4"}, "sequence": ["a+x"]}])");
// A music recipe gets its length from tempo and bars, so "length" is not a field it knows. The
// track list is empty as well, and the expected message requires the unknown field to be reported
// first.
const std::string kMusicWithLength = std::string("{") + kMusicHead + R"(, "length": 3, "tracks": []})";
// The same recipe without the length, so that the empty list itself is what gets refused.
const std::string kNoTracks = std::string("{") + kMusicHead + R"(, "tracks": []})";
// An arrangement of sections (one bar is 8 steps here).
std::string Arranged(const std::string& rest) {
    // The track has no sequence of its own, since the sections say which patterns it plays. "bar"
    // fills the 8 steps of one bar and "half" fills 4. The head leaves out "bars" because that
    // field clashes with an arrangement, and the cases that need it add it themselves.
    return std::string(R"({"tempo": 120, "beatsPerBar": 4, "stepsPerBeat": 2,
        "instruments": {"lead": {"layers": [{"wave": "sine"}]}},
        "tracks": [{"name": "lead", "instrument": "lead", "patterns": {"bar": "C4 . . . . . . .", "half": "C4 . . ."}}], )") +
           rest + "}";
}
// The arrangement already fixes the length as the sum of its sections' bars, so a top-level "bars"
// is refused even though both could be read.
const std::string kArrangedWithBars =
    Arranged(R"("bars": 2, "sections": {"a": {"bars": 1, "tracks": {}}}, "arrangement": ["a"])");
// Sections are only material to be arranged; without an arrangement nothing says when they play,
// and giving "bars" does not make up for it.
const std::string kSectionsAlone = Arranged(R"("bars": 1, "sections": {"a": {"bars": 1, "tracks": {}}})");
// The first entry is valid, so the index in arrangement[1] shows that the message points at the
// entry that failed and not at the list as a whole.
const std::string kUnknownSection =
    Arranged(R"("sections": {"a": {"bars": 1, "tracks": {}}}, "arrangement": ["a", "b"])");
// A section's length cannot be taken from its patterns, which may be shorter and go round, so each
// section has to state its bars.
const std::string kSectionWithoutBars =
    Arranged(R"("sections": {"a": {"tracks": {}}}, "arrangement": ["a"])");
// The track is called "lead"; the misspelt "lede" must be an error, or the section would silently
// play without it.
const std::string kSectionUnknownTrack =
    Arranged(R"("sections": {"a": {"bars": 1, "tracks": {"lede": ["bar"]}}}, "arrangement": ["a"])");
// The two patterns add up to 4 + 8 = 12 steps in a section of one bar, which has room for 8.
const std::string kSectionOverfilled =
    Arranged(R"("sections": {"a": {"bars": 1, "tracks": {"lead": ["half", "bar"]}}}, "arrangement": ["a"])");
// The number has only digits but does not fit a 32-bit int. It must end in the same kind of
// content error as other bad input, not in a wrapped value or another exception type, which the
// test would not catch.
const std::string kHugeTransposition =
    Arranged(R"("sections": {"a": {"bars": 1, "tracks": {}}}, "arrangement": ["a+99999999999"])");
// The text after the @ has to be a number. The pattern fills its 8 steps, so nothing else is wrong
// with it.
const std::string kBadVelocity =
    Music(R"([{"instrument": "lead", "patterns": {"a": "C4@loud . . . . . . ."}, "sequence": ["a"]}])");

// Each message gives the full path to the fault, with list indexes from 0. In "tone without freq"
// the noise layer needs no frequency but the sine after it does, hence layers[1].freq. Limits
// depend on other fields too: a crossfade of 0.8 is refused because half of the length 1 is 0.5. A
// new case needs a recipe whose reported fault is the one it is named for, as the reader stops at
// the first one it finds.
INSTANTIATE_TEST_SUITE_P(
    SynthBadRecipes, SynthRecipeReaderErrorTest,
    ::testing::Values(
        BadRecipe{"not json", R"({"layers": [)", "(file): not valid JSON"},
        BadRecipe{"not an object", "[1, 2]", "(file): expected a JSON object"},
        BadRecipe{"no layers", R"({"length": 1})", "layers: missing"},
        BadRecipe{"empty layers", R"({"length": 1, "layers": []})", "layers: must be a non-empty list"},
        BadRecipe{"unknown top field", R"({"lenght": 1, "layers": [{"wave": "noise"}]})",
                  "lenght: unknown field"},
        BadRecipe{"unknown wave", R"({"length": 1, "layers": [{"wave": "sawtooth", "freq": 100}]})",
                  "layers[0].wave: unknown wave \"sawtooth\""},
        BadRecipe{"missing wave", R"({"length": 1, "layers": [{"freq": 100}]})", "layers[0].wave: missing"},
        BadRecipe{"tone without freq", R"({"length": 1, "layers": [{"wave": "noise"}, {"wave": "sine"}]})",
                  "layers[1].freq: missing"},
        BadRecipe{"attack as text",
                  R"({"length": 1, "layers": [{"wave": "noise", "envelope": {"attack": "fast"}}]})",
                  "layers[0].envelope.attack: expected a number"},
        BadRecipe{"misspelt envelope field",
                  R"({"length": 1, "layers": [{"wave": "noise", "envelope": {"atack": 0.1}}]})",
                  "layers[0].envelope.atack: unknown field"},
        BadRecipe{"sustain out of range",
                  R"({"length": 1, "layers": [{"wave": "noise", "envelope": {"sustain": 2}}]})",
                  "layers[0].envelope.sustain: 2 is out of range (0 to 1)"},
        BadRecipe{"percussive with no decay",
                  R"({"layers": [{"wave": "noise", "envelope": {"sustain": 0}}]})",
                  "layers[0].envelope.decay: with sustain 0"},
        BadRecipe{"held layer with nothing to end it", R"({"layers": [{"wave": "noise"}]})",
                  "layers[0].duration: missing"},
        BadRecipe{"loop without length", R"({"loop": true, "layers": [{"wave": "noise"}]})",
                  "length: a looping sound needs its length"},
        BadRecipe{"bad loop word", R"({"length": 1, "loop": "forever", "layers": [{"wave": "noise"}]})",
                  "loop: must be"},
        BadRecipe{"crossfade too long",
                  R"({"length": 1, "loop": true, "crossfade": 0.8, "layers": [{"wave": "noise"}]})",
                  "crossfade: must be at most half the length"},
        BadRecipe{"peak too high", R"({"length": 1, "peak": 1.5, "layers": [{"wave": "noise"}]})",
                  "peak: 1.5 is out of range (0.01 to 0.99)"},
        BadRecipe{"curve going back",
                  R"({"length": 1, "layers": [{"wave": "sine", "freq": [[0.5, 100], [0.2, 200]]}]})",
                  "layers[0].freq[1]: times must not go back"},
        BadRecipe{"curve point not a pair",
                  R"({"length": 1, "layers": [{"wave": "sine", "freq": [[0, 100, 3]]}]})",
                  "layers[0].freq[0]: must be [seconds, value]"},
        BadRecipe{"zero frequency", R"({"length": 1, "layers": [{"wave": "sine", "freq": 0}]})",
                  "layers[0].freq: 0 is out of range (1 to 20000)"},
        BadRecipe{"unknown effect",
                  R"({"length": 1, "layers": [{"wave": "noise", "effects": [{"type": "chorus"}]}]})",
                  "layers[0].effects[0].type: unknown effect \"chorus\""},
        BadRecipe{"filter without cutoff", R"({"length": 1, "layers": [{"wave": "noise"}],
                  "effects": [{"type": "lowpass", "q": 2}]})",
                  "effects[0].cutoff: missing"},
        BadRecipe{"field of another effect", R"({"length": 1, "layers": [{"wave": "noise"}],
                  "effects": [{"type": "drive", "amount": 2, "cutoff": 300}]})",
                  "effects[0].cutoff: unknown field"},
        BadRecipe{"bits not whole", R"({"length": 1, "layers": [{"wave": "noise"}],
                  "effects": [{"type": "bitcrush", "bits": 4.5}]})",
                  "effects[0].bits: expected a whole number"},
        BadRecipe{"formant band short", R"({"length": 1, "layers": [{"wave": "noise"}],
                  "effects": [{"type": "formants", "bands": [[700, 5]]}]})",
                  "effects[0].bands[0]: must be [Hz, q, gain]"},
        BadRecipe{"repeat without interval",
                  R"({"length": 1, "layers": [{"wave": "noise", "repeat": {"count": 3}}]})",
                  "layers[0].repeat.every: missing"},
        BadRecipe{"music with length", kMusicWithLength.c_str(), "length: unknown field"},
        BadRecipe{"steps do not fill the loop", kStepsMismatch.c_str(),
                  "tracks[0].sequence: plays 4 steps but the loop has 8"},
        BadRecipe{"bad note", kBadNote.c_str(), "tracks[0].patterns.a: step 2: \"H4\" is not a step"},
        BadRecipe{"bad velocity", kBadVelocity.c_str(),
                  "tracks[0].patterns.a: step 1: \"C4@loud\": velocity"},
        BadRecipe{"unknown instrument", kNoInstrument.c_str(),
                  "tracks[0].instrument: no instrument \"bass\""},
        BadRecipe{"unknown pattern", kNoPattern.c_str(), "tracks[0].sequence[0]: no pattern \"b\""},
        BadRecipe{"bad transposition", kBadTranspose.c_str(),
                  "tracks[0].sequence[0]: \"a+x\": a transposition"},
        BadRecipe{"instrument layer with a frequency",
                  R"({"tempo": 120, "instruments": {"lead": {"layers": [{"wave": "sine", "freq": 300}]}},
                      "tracks": []})",
                  "instruments.lead.layers[0].freq: an instrument layer plays the note"},
        BadRecipe{"no tracks", kNoTracks.c_str(), "tracks: must be a non-empty list"},
        BadRecipe{"shelf without gain", R"({"length": 1, "layers": [{"wave": "noise"}],
                  "effects": [{"type": "highshelf", "cutoff": 3000}]})",
                  "effects[0].gain: missing"},
        BadRecipe{"arrangement and bars", kArrangedWithBars.c_str(),
                  "bars: an arrangement's length is the sum"},
        BadRecipe{"sections without arrangement", kSectionsAlone.c_str(),
                  "sections: sections need an \"arrangement\""},
        BadRecipe{"unknown section", kUnknownSection.c_str(), "arrangement[1]: no section \"b\""},
        BadRecipe{"section without bars", kSectionWithoutBars.c_str(), "sections.a.bars: missing"},
        BadRecipe{"section names no track", kSectionUnknownTrack.c_str(), "sections.a.tracks.lede: no track"},
        BadRecipe{"section overfilled", kSectionOverfilled.c_str(),
                  "sections.a.tracks.lead: plays 12 steps, more"},
        BadRecipe{"transposition too large", kHugeTransposition.c_str(),
                  "arrangement[0]: \"a+99999999999\""}));

TEST(SynthRecipeReaderTest, MissingFileIsNamed) {
    try {
        // The first argument is the path to open and the second is the name used in messages, so
        // the error shows the content path and not the place on disk.
        SynthRecipeReader::ReadFile("no/such/dir/x.json", "audio/x.json");
        FAIL() << "accepted";
    } catch (const RecipeError& e) {
        // The whole message is compared here, not just its start.
        EXPECT_STREQ(e.what(), "audio/x.json: cannot open the file");
    }
}

TEST(SynthRecipeReaderTest, ReadsLayerFieldsAndDefaults) {
    // Peak, loop, the layer's duration and the filter's q are left out on purpose, so the checks
    // below cover their defaults next to the fields that are given.
    SynthRecipe r = SynthRecipeReader::ReadText(R"({"length": 2, "seed": 9, "layers": [
        {"wave": "square", "duty": 0.2, "freq": [[0, 100], [1, 50]], "gain": 0.5, "start": 0.25,
         "envelope": {"attack": 0.1, "decay": 0.2, "sustain": 0.3, "release": 0.4},
         "repeat": {"count": 2, "every": 0.5}, "effects": [{"type": "highpass", "cutoff": 80}]}]})",
                                                "ok.json", "ok");
    EXPECT_EQ(r.name, "ok");
    EXPECT_EQ(r.seed, 9u);
    EXPECT_FLOAT_EQ(r.peak, 0.9f);
    EXPECT_EQ(r.loop, SynthLoop::None);
    ASSERT_EQ(r.layers.size(), 1u);
    const SynthLayer& l = r.layers[0];
    EXPECT_EQ(l.wave, SynthWave::Square);
    EXPECT_FLOAT_EQ(l.duty, 0.2f);
    // Halfway between 100 and 50 the curve gives 100 × (50 / 100)^0.5 = 70.71, where a straight
    // line would give 75.
    EXPECT_FLOAT_EQ(l.freq.At(0.5f), 70.710678f);  // frequencies move exponentially
    EXPECT_FLOAT_EQ(l.envelope.release, 0.4f);
    // The value -1 stands for a duration that was not given; this recipe can leave it out because
    // it has a length.
    EXPECT_FLOAT_EQ(l.duration, -1.0f);
    EXPECT_EQ(l.repeat.count, 2);
    ASSERT_EQ(l.effects.size(), 1u);
    EXPECT_EQ(l.effects[0].type, SynthEffectType::HighPass);
    EXPECT_FLOAT_EQ(l.effects[0].q, 0.707f);
}

TEST(SynthRecipeReaderTest, PatternsBecomeNotesWithHoldsChordsAndVelocities) {
    // The pattern has exactly the 8 steps of the loop: the bar sign only separates and takes no
    // step. A dash lengthens the note before it, a dot is a rest, a plus joins notes into a chord,
    // and @ sets the velocity.
    SynthRecipe r = SynthRecipeReader::ReadText(Music(R"([{"instrument": "lead",
        "patterns": {"a": "C4 - . x | E4+G4@0.5 - - X"}, "sequence": ["a"]}])"), "m.json", "m");
    ASSERT_TRUE(r.music);
    // The recipe says nothing about looping; music wraps by default, while a plain layered sound
    // does not loop.
    EXPECT_EQ(r.loop, SynthLoop::Wrap);
    ASSERT_EQ(r.tracks.size(), 1u);
    const std::vector<SynthNote>& n = r.tracks[0].notes;
    ASSERT_EQ(n.size(), 4u);
    EXPECT_EQ(n[0].step, 0);
    // C4 on step 0 with one dash lasts 2 steps. The rest on step 2 makes no note, so the next one
    // starts on step 3.
    EXPECT_EQ(n[0].steps, 2);
    EXPECT_EQ(n[1].step, 3);
    // A small x is a hit at velocity 0.6 and a capital X, checked below, one at 1.0.
    EXPECT_FLOAT_EQ(n[1].velocity, 0.6f);
    EXPECT_EQ(n[2].step, 4);
    EXPECT_EQ(n[2].steps, 3);
    // A chord is one note with two frequencies, not two notes, which is why the pattern gives four
    // notes in all.
    EXPECT_EQ(n[2].freqs.size(), 2u);
    EXPECT_FLOAT_EQ(n[2].velocity, 0.5f);
    EXPECT_FLOAT_EQ(n[3].velocity, 1.0f);
    EXPECT_FLOAT_EQ(r.length, 2.0f);  // 4 beats at 120 a minute
}

}  // namespace
}  // namespace engine
