// WAV writing, the render command and the clip library, on files in a scratch folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioRenderCommand.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A temporary content folder with an audio/ folder for the test's recipes.
class ScratchDir : public testing_support::TempDir {
public:
    // The audio folder is made up front because opening a file for writing does not create missing
    // folders.
    ScratchDir() : TempDir("dfr-audio") { fs::create_directories(path / "audio"); }
    void WriteRecipe(const std::string& name, const std::string& text) const {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and can be read as soon as the method returns.
        std::ofstream(path / "audio" / (name + ".json")) << text;
    }
};

// WAV numbers are little-endian, and putting them together by shifts gives the same result on any
// host. The top byte is widened to unsigned first, since a value of 0x80 or more shifted by 24 as
// an int would reach the sign bit. The caller makes sure that four bytes exist at the offset.
uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t Read16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
// Samples follow the 44-byte header at two bytes each, so index 3 is read at byte 50. In a stereo
// file the index counts both channels.
int16_t Sample(const std::vector<uint8_t>& b, size_t index) {
    return static_cast<int16_t>(Read16(b, 44 + 2 * index));
}

// A file that cannot be opened gives an empty vector, so callers check the size before reading the
// header. Binary mode keeps the bytes free of line-end translation.
std::vector<uint8_t> ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The recipe gives no length, so the envelope decides it: 0.005 of attack and 0.1 of decay down to
// silence make 0.105 seconds.
constexpr const char* kBeep = R"({"layers": [{"wave": "sine", "freq": 440,
    "envelope": {"attack": 0.005, "decay": 0.1, "sustain": 0}}]})";

TEST(AudioWavWriterTest, WritesA16BitPcmHeaderAndClampedSamples) {
    // Six samples in two channels are three frames. The last two lie outside -1 to 1 and test the
    // clamping.
    std::vector<float> samples = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f};
    std::vector<uint8_t> b = WavWriter::Encode(samples, 44100, 2);
    ASSERT_EQ(b.size(), 44u + samples.size() * 2);
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    // The RIFF size leaves out its own tag and size field: the file has 44 + 12 = 56 bytes, so 48
    // is stored.
    EXPECT_EQ(Read32(b, 4), b.size() - 8);
    EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(Read32(b, 16), 16u);
    EXPECT_EQ(Read16(b, 20), 1);  // integer PCM
    EXPECT_EQ(Read16(b, 22), 2);  // channels
    EXPECT_EQ(Read32(b, 24), 44100u);
    EXPECT_EQ(Read32(b, 28), 44100u * 4);  // bytes a second
    EXPECT_EQ(Read16(b, 32), 4);           // bytes a frame
    EXPECT_EQ(Read16(b, 34), 16);
    EXPECT_EQ(std::memcmp(b.data() + 36, "data", 4), 0);
    EXPECT_EQ(Read32(b, 40), samples.size() * 2);
    EXPECT_EQ(Sample(b, 0), 0);
    EXPECT_EQ(Sample(b, 1), 32767);
    EXPECT_EQ(Sample(b, 2), -32767);
    // Full scale is 32767 in both directions, so 0.5 becomes 16383.5 and is rounded to 16384.
    EXPECT_EQ(Sample(b, 3), 16384);
    EXPECT_EQ(Sample(b, 4), 32767);
    EXPECT_EQ(Sample(b, 5), -32767);
}

TEST(AudioWavWriterTest, ReportsAFileThatCannotBeWritten) {
    ScratchDir dir;
    std::string error;
    // The folder "missing" is never created, so opening the file fails even where the user may
    // write anywhere.
    EXPECT_FALSE(WavWriter::Write((dir.path / "missing" / "x.wav").string(), {0.1f}, 44100, 1, &error));
    EXPECT_FALSE(error.empty());
}

TEST(AudioRenderCommandTest, RendersARecipeToAWavFile) {
    ScratchDir dir;
    dir.WriteRecipe("beep", kBeep);
    fs::path out = dir.path / "beep.wav";
    ASSERT_EQ(RunAudioRender(dir.path.string(), "beep", out.string()), 0);
    std::vector<uint8_t> b = ReadBytes(out);
    ASSERT_GT(b.size(), 44u);
    EXPECT_EQ(Read16(b, 22), 1);
    // The data size is in bytes. With one channel of 16 bits a frame is two bytes, so halving it
    // gives the frame count.
    uint32_t frames = Read32(b, 40) / 2;
    EXPECT_NEAR(frames / 44100.0, 0.105, 0.01);
    int16_t peak = 0;
    for (uint32_t i = 0; i < frames; ++i)
        peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(Sample(b, i))));
    // The recipe sets no volume, and the rendered peak is expected at 0.9 of full scale.
    EXPECT_NEAR(peak / 32767.0, 0.9, 0.01);
}

TEST(AudioRenderCommandTest, FailsWithTheFileAndFieldOfABadRecipe) {
    ScratchDir dir;
    dir.WriteRecipe("broken", R"({"layers": [{"wave": "sine", "freq": "high", "duration": 1}]})");
    LogCapture log(LogLevel::Error);
    EXPECT_EQ(RunAudioRender(dir.path.string(), "broken", (dir.path / "b.wav").string()), 1);
    EXPECT_TRUE(log.ContainsSubstring("broken.json: layers[0].freq: must be a number"))
        << testing::PrintToString(log.Lines());
    // A recipe that fails must not leave an output file behind.
    EXPECT_FALSE(fs::exists(dir.path / "b.wav"));
}

TEST(AudioRenderCommandTest, RefusesNamesThatAreNoClipNamesAndUnwritableOutput) {
    ScratchDir dir;
    dir.WriteRecipe("beep", kBeep);
    LogCapture log(LogLevel::Error);
    // A path in place of a clip name gives the same exit code, 1, as a recipe that does not exist.
    // Code 2 is kept for a recipe that was fine but whose output could not be written.
    EXPECT_EQ(RunAudioRender(dir.path.string(), "../beep", (dir.path / "x.wav").string()), 1);
    EXPECT_EQ(RunAudioRender(dir.path.string(), "absent", (dir.path / "x.wav").string()), 1);
    EXPECT_TRUE(log.ContainsSubstring("absent.json: cannot open the file"));
    EXPECT_EQ(RunAudioRender(dir.path.string(), "beep", (dir.path / "no" / "x.wav").string()), 2);
}

TEST(AudioLibraryTest, BuildsAClipOnceAndSharesIt) {
    ScratchDir dir;
    dir.WriteRecipe("beep", kBeep);
    AudioLibrary library(dir.path.string());
    EXPECT_FALSE(library.IsLoaded("beep"));
    auto first = library.Get("beep");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name(), "beep");
    EXPECT_TRUE(library.IsLoaded("beep"));
    // Comparing the pointers shows that the same clip is shared, not an equal one built again.
    EXPECT_EQ(library.Get("beep"), first);
    library.Clear();
    EXPECT_FALSE(library.IsLoaded("beep"));
    // The first clip is still held here, so its address cannot be used again and a different
    // pointer proves a new build.
    EXPECT_NE(library.Get("beep"), first);
    EXPECT_EQ(first->FrameCount(), library.Get("beep")->FrameCount());  // deterministic
}

TEST(AudioLibraryTest, BadOrMissingRecipeGivesNullAndOneErrorLine) {
    ScratchDir dir;
    dir.WriteRecipe("beep", kBeep);
    dir.WriteRecipe(
        "bad", R"({"layers": [{"wave": "sine", "freq": 100, "envelope": {"sustain": 0, "decay": -1}}]})");
    AudioLibrary library(dir.path.string());
    LogCapture log(LogLevel::Error);
    EXPECT_EQ(library.Get("bad"), nullptr);
    // The second request must get its null from a remembered failure: reading the recipe again
    // would log the error twice.
    EXPECT_EQ(library.Get("bad"), nullptr);
    // This has to stop the test on failure, because the next check reads the first line.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("bad.json: layers[0].envelope.decay: -1 is out of range (0 to 30)"),
              std::string::npos)
        << log.Lines()[0];
    EXPECT_EQ(library.Get("Not/A/Name"), nullptr);
    // The list comes from the recipes in the folder, so the bad one is in it too. The comparison
    // also fixes the alphabetical order.
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"bad", "beep"}));
    log.Clear();
    library.Clear();
    EXPECT_EQ(library.LoadAll(), 1);
    EXPECT_TRUE(library.IsLoaded("beep"));
}

// The wait is bounded at 3000 rounds of 5 ms, about 15 seconds, so a stuck worker fails the test
// instead of hanging it. The state is read once more at the end, so finishing during the last
// sleep still counts.
bool WaitUntilIdle(const AudioLibrary& library) {
    for (int i = 0; i < 3000 && library.IsPreloading(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return !library.IsPreloading();
}

TEST(AudioLibraryTest, PreloadBuildsTheFolderOnAWorkerThread) {
    ScratchDir dir;
    dir.WriteRecipe("beep", kBeep);
    dir.WriteRecipe(
        "boop", R"({"layers": [{"wave": "square", "freq": 220, "envelope": {"decay": 0.1, "sustain": 0}}]})");
    dir.WriteRecipe("bad", R"({"layers": []})");
    AudioLibrary library(dir.path.string());
    // The level is Info because the "built" lines counted below are not errors. The capture starts
    // before the preload so that none of them is missed.
    LogCapture log(LogLevel::Info);
    library.PreloadInBackground();
    ASSERT_TRUE(WaitUntilIdle(library));
    EXPECT_TRUE(library.IsLoaded("beep"));
    EXPECT_TRUE(library.IsLoaded("boop"));
    EXPECT_FALSE(library.IsLoaded("bad"));
    auto lines = [&](const char* part) {
        return std::count_if(log.Lines().begin(), log.Lines().end(),
                             [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_EQ(lines("Audio: built beep"), 1);
    EXPECT_EQ(lines("Audio: built boop"), 1);
    EXPECT_EQ(lines("bad.json: layers: must be a non-empty list"), 1);
    // From here on both names have their answer from the worker, the failed one included, so
    // asking again may add no line.
    size_t before = log.Lines().size();
    EXPECT_TRUE(library.Get("beep"));
    EXPECT_EQ(library.Get("bad"), nullptr);
    EXPECT_EQ(log.Lines().size(), before);  // nothing built or reported twice
}

TEST(AudioLibraryTest, GetDuringThePreloadBuildsTheClipOnlyOnce) {
    ScratchDir dir;
    // Long enough that Get finds it queued or in the worker's hands: either way it is built once.
    dir.WriteRecipe("slow", R"({"length": 6, "layers": [{"wave": "saw", "freq": 110}],
                               "effects": [{"type": "reverb"}, {"type": "delay", "time": 0.3}]})");
    AudioLibrary library(dir.path.string());
    LogCapture log(LogLevel::Info);
    library.PreloadInBackground({"slow"});
    // This runs right after queueing, so it can meet the clip in either state. Whichever thread
    // builds it, the other must take that result.
    auto clip = library.Get("slow");
    ASSERT_TRUE(clip);
    // The length given in the recipe holds even with a reverb and a delay, whose tails do not make
    // the clip longer.
    EXPECT_NEAR(clip->Length(), 6.0, 1e-3);
    // The lines are counted only once the worker is idle; a second build still under way would
    // otherwise be missed.
    ASSERT_TRUE(WaitUntilIdle(library));
    EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                            [](const std::string& l) { return l.find("Audio: built slow") == 0; }),
              1);
}

TEST(AudioLibraryTest, PollQueuesTheClipAndGivesItOnceBuilt) {
    ScratchDir dir;
    dir.WriteRecipe("beep", kBeep);
    dir.WriteRecipe("bad", R"({"layers": []})");
    AudioLibrary library(dir.path.string());
    // Poll has three answers: an empty optional while the clip is not ready, a clip once it is
    // built, and a present null when the recipe failed.
    EXPECT_FALSE(library.Poll("beep").has_value()) << "not built yet: asking queues it";
    // The worker may already be done, so either state is right. The order of the two reads
    // matters: if it finishes between them, the clip is loaded by the second read, while the other
    // way round both could be false.
    EXPECT_TRUE(library.IsPreloading() || library.IsLoaded("beep"));
    ASSERT_TRUE(WaitUntilIdle(library));
    std::optional<std::shared_ptr<const AudioClip>> beep = library.Poll("beep");
    ASSERT_TRUE(beep.has_value());
    EXPECT_EQ(*beep, library.Get("beep"));
    // The capture starts only now, so the single line expected at the end belongs to the bad
    // recipe, and polling it again must not add another.
    LogCapture log(LogLevel::Error);
    EXPECT_FALSE(library.Poll("bad").has_value());
    ASSERT_TRUE(WaitUntilIdle(library));
    std::optional<std::shared_ptr<const AudioClip>> bad = library.Poll("bad");
    ASSERT_TRUE(bad.has_value()) << "a bad recipe is an answer too";
    EXPECT_EQ(*bad, nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(AudioLibraryTest, ClipsNobodyHoldsAreKeptOnlyUpToTheIdleRoomOldestFirst) {
    ScratchDir dir;
    // One second each: 176 400 bytes of samples.
    for (const char* name : {"one", "two", "three"}) {
        dir.WriteRecipe(name, R"({"length": 1, "layers": [{"wave": "sine", "freq": 300}]})");
    }
    const size_t oneClip = 44100 * sizeof(float);
    // There is room for one and a half clips, 264 600 bytes: one idle clip fits, two with 352 800
    // do not.
    AudioLibrary library(dir.path.string(), oneClip + oneClip / 2);
    std::shared_ptr<const AudioClip> held = library.Get("one");
    // The returned pointer is dropped at once, which makes this clip idle, unlike the one held
    // above.
    library.Get("two");
    EXPECT_TRUE(library.IsLoaded("two"));
    library.Get("three");  // two and three idle: over the room, so the older goes
    EXPECT_TRUE(library.IsLoaded("one")) << "held by a caller";
    EXPECT_FALSE(library.IsLoaded("two"));
    EXPECT_TRUE(library.IsLoaded("three"));
    // The held clip counts towards the kept bytes but not against the idle room, so "one" and
    // "three" together may exceed the limit.
    EXPECT_EQ(library.KeptBytes(), 2 * oneClip);
    std::shared_ptr<const AudioClip> again = library.Get("two");  // built anew when asked again
    ASSERT_TRUE(again);
    EXPECT_EQ(again->FrameCount(), 44100);
}

TEST(AudioLibraryTest, EndingAbandonsALongPieceInTheWorkersHands) {
    ScratchDir dir;
    // Four minutes of dense notes: seconds of work, far longer than the library is kept waiting.
    dir.WriteRecipe("long", R"({"tempo": 240, "bars": 240, "stepsPerBeat": 4,
        "instruments": {"pad": {"layers": [{"wave": "saw", "effects": [{"type": "lowpass", "cutoff": 900}]},
                                           {"wave": "saw", "detune": 7}]}},
        "tracks": [{"instrument": "pad", "patterns": {"a": "C3+E3+G3+B3 D3+F3+A3+C4 E3+G3+B3+D4 F3+A3+C4+E4"},
                    "sequence": [)" + [] {
        // The pattern has four steps, one beat at four steps a beat, so 240 bars of four beats
        // need it 960 times. At 240 beats a minute that is 240 seconds.
        std::string list;
        for (int i = 0; i < 240 * 4; ++i) list += std::string(i ? ", " : "") + "\"a\"";
        return list;
    }() + "]}]}");
    auto library = std::make_unique<AudioLibrary>(dir.path.string());
    // Capturing from Warning upwards also catches a milder complaint about the dropped piece.
    LogCapture log(LogLevel::Warning);
    library->PreloadInBackground({"long"});
    // The pause gives the worker time to take the piece up, so that the library ends in the middle
    // of a build and not with the piece still queued.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto started = std::chrono::steady_clock::now();
    // The destructor is what is being timed. It has to make the worker stop inside the piece, as
    // finishing it would take longer than the limit below.
    library.reset();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_LT(seconds, 1.0) << "the worker let go of the piece";
    EXPECT_TRUE(log.Lines().empty()) << "an abandoned piece is no error";
}

TEST(AudioLibraryTest, EndsCleanlyWhileThePreloadIsRunning) {
    ScratchDir dir;
    // Eight clips of two seconds, each with a reverb, are enough work that the queue is not empty
    // when the library goes.
    for (int i = 0; i < 8; ++i) {
        dir.WriteRecipe("tone" + std::to_string(i), R"({"length": 2, "layers": [{"wave": "noise"}],
                                                        "effects": [{"type": "reverb"}]})");
    }
    auto library = std::make_unique<AudioLibrary>(dir.path.string());
    library->PreloadInBackground();
    // This must hold as soon as the call returns, whether or not the worker has begun its first
    // clip.
    EXPECT_TRUE(library->IsPreloading());
    library.reset();  // joins the worker after the clip in its hands; the rest is dropped
}

}  // namespace
}  // namespace engine
