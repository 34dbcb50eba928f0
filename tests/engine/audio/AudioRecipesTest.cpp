// Every recipe in content/audio builds a clip of sensible length, level and shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthRecipeReader.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Ties a table of clip cases to the recipe files on disk, in both directions. Each case becomes
// one parameterised test that reads the recipe of that name, renders it to samples and measures
// length, level and edges; a separate test then walks the folder, so a recipe without a row in the
// table fails as well. Adding, renaming or removing a recipe therefore means editing kClips too.
// The length limits are inclusive, and the loop flag decides which of the two edge checks a clip
// has to pass.
struct ClipCase {
    const char* name;
    double minSeconds;
    double maxSeconds;
    bool loops;
};

// The clips the game plays, with the lengths that fit their use.
const ClipCase kClips[] = {
    {"engine", 0.5, 4.0, true},         {"turbo", 0.5, 4.0, true},          {"geyser", 1.0, 8.0, true},
    {"click", 0.02, 0.2, false},
    {"coin", 0.1, 0.8, false},          {"purchase", 0.3, 1.5, false},      {"drill", 0.3, 1.5, false},
    {"zombie_roar1", 0.5, 2.0, false},  {"zombie_roar2", 0.5, 2.0, false},  {"zombie_death1", 0.3, 1.5, false},
    {"zombie_death2", 0.3, 1.5, false}, {"splat", 0.15, 0.8, false},        {"shot1", 0.1, 1.2, false},
    {"shot2", 0.1, 1.2, false},         {"crate_break", 0.2, 1.2, false},   {"beam_fall", 0.3, 1.5, false},
    {"beam_burst", 0.2, 1.5, false},    {"explosion", 0.8, 3.0, false},     {"balloon_pop1", 0.03, 0.5, false},
    {"balloon_pop2", 0.03, 0.5, false},
    // Music: at least a minute and a half each, so a run does not hear the same phrase over and over.
    {"music_menu", 90.0, 120.0, true},  {"music_level_road", 90.0, 120.0, true},
    {"music_level_dust", 90.0, 120.0, true}, {"music_level_dark", 90.0, 120.0, true},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// ClipCase; without it a failing parameter is printed as raw bytes.
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

std::string AudioDir() { return (fs::path(DFR_SOURCE_CONTENT_DIR) / "audio").string(); }

// Sums in double, so that hundreds of thousands of small squares don't lose precision, and divides
// by at least 1, so an empty clip gives 0 and not NaN. Samples of 0.3 and -0.3 give 0.3.
double Rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(std::max<size_t>(1, s.size())));
}

class AudioRecipesTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(AudioRecipesTest, BuildsASoundClip) {
    const ClipCase& c = GetParam();
    std::string path = (fs::path(AudioDir()) / (std::string(c.name) + ".json")).string();
    ASSERT_TRUE(fs::exists(path)) << c.name << ": no recipe";
    // The second argument is the label that opens the reader's error messages, so a failure names
    // the content path and not the full path on this machine.
    SynthRecipe recipe = SynthRecipeReader::ReadFile(path, std::string("audio/") + c.name + ".json");
    AudioClip clip = Synth::Render(recipe);
    const std::vector<float>& s = clip.Samples();

    EXPECT_EQ(clip.Name(), c.name);
    EXPECT_EQ(clip.SampleRate(), 44100);
    EXPECT_GE(clip.Length(), c.minSeconds) << c.name;
    EXPECT_LE(clip.Length(), c.maxSeconds) << c.name;
    // Any loop mode but None counts as looping, so music that wraps passes here too.
    EXPECT_EQ(recipe.loop != SynthLoop::None, c.loops) << c.name;
    // Has to be fatal: a NaN has no order, and the sort further down needs every sample step to be
    // comparable.
    ASSERT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); })) << c.name;
    // Loud enough to be heard and below full scale, so 16-bit output never clips.
    EXPECT_GE(clip.Peak(), 0.3f) << c.name;
    EXPECT_LE(clip.Peak(), 0.99f) << c.name;
    EXPECT_GT(Rms(s), 0.02) << c.name << ": next to silent";

    std::vector<float> steps(s.size() - 1);
    for (size_t i = 1; i < s.size(); ++i) steps[i - 1] = std::fabs(s[i] - s[i - 1]);
    std::sort(steps.begin(), steps.end());
    // The step that 99.9% of the others don't exceed, so that a few sharp jumps inside the clip
    // can't excuse a bad seam. One second has 44099 steps, and index 44099 * 999 / 1000 = 44054
    // leaves the 44 largest out. The multiplication comes first because integer 999 / 1000 is 0.
    float typical = steps[steps.size() * 999 / 1000];
    if (c.loops) {
        // Going round, the step from the last sample to the first is no bigger than the clip's own steps.
        EXPECT_LE(std::fabs(s.front() - s.back()), typical) << c.name << ": the loop's seam clicks";
    } else {
        // A sound that doesn't loop is entered from silence and left to silence, so its first and
        // last samples are themselves the size of the jump.
        EXPECT_LT(std::fabs(s.front()), 0.02f) << c.name << ": starts with a click";
        EXPECT_LT(std::fabs(s.back()), 0.01f) << c.name << ": ends with a click";
    }
}

INSTANTIATE_TEST_SUITE_P(AudioClips, AudioRecipesTest, ::testing::ValuesIn(kClips),
                         [](const ::testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

TEST(AudioRecipesFolderTest, EveryRecipeInTheFolderIsOneTheGameNamesAndBuilds) {
    AudioLibrary library(DFR_SOURCE_CONTENT_DIR);
    std::set<std::string> known;
    for (const ClipCase& c : kClips) known.insert(c.name);
    std::vector<std::string> names = library.Names();
    // Equal counts catch a row whose recipe is gone, and the loop below catches a recipe without a
    // row; neither check is enough alone.
    EXPECT_EQ(names.size(), known.size());
    for (const std::string& name : names) EXPECT_TRUE(known.contains(name)) << name << ": not in the table above";
    // Recipe files are named for their clip; nothing else but the format's README lives there.
    for (const auto& entry : fs::directory_iterator(AudioDir())) {
        std::string file = entry.path().filename().string();
        bool recipe = entry.path().extension() == ".json" && AudioLibrary::IsValidName(entry.path().stem().string());
        EXPECT_TRUE(recipe || file == "README.md") << file;
    }
}

}  // namespace
}  // namespace engine
