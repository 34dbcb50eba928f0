// ContentCache: a picture or a clip read from the cache is the one the rasteriser or the synthesiser
// makes; an edited file, a new maker or a damaged entry is made again (and the entry written anew); a
// cache folder that cannot be written only means no cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/FigureLibrary.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/content/ContentCache.h"
#include "engine/render/SpriteLibrary.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::ScopedEnv;
using testing_support::TempDir;

// A folder of art with two small pictures from the game's own, one of them in a subfolder.
class ContentCacheArtTest : public ::testing::Test {
protected:
    // The tests rewrite the copied pictures, so they work on copies and leave the game's own art
    // as it is. The subfolder has to exist before the second copy, since copy_file makes no
    // folders.
    void SetUp() override {
        fs::create_directories(art.path / "fx");
        fs::copy_file(fs::path(DFR_SOURCE_DIR) / "content/art/coin.json", art.path / "coin.json");
        fs::copy_file(fs::path(DFR_SOURCE_DIR) / "content/art/fx/ember.json", art.path / "fx/ember.json");
    }

    // A library of the art folder with `cache` (or none), after loading `name`: its only atlas page.
    struct Loaded {
        // Stays empty when the atlas does not end up with exactly one page.
        std::vector<uint32_t> page;
        int rasterised = 0, cacheHits = 0;
    };
    // Every call builds a library of its own, which is gone on return, so a second call can profit
    // from the first only through the files in the cache folder. The counts therefore belong to
    // this one picture: 1 and 0 when it was made, 0 and 1 when it was read.
    Loaded Load(const std::string& name, std::shared_ptr<const ContentCache> cache, bool prefetch = false) {
        SpriteLibrary library(art.Str(), 512);
        library.UseCache(std::move(cache));
        if (prefetch) library.Prefetch({name});
        EXPECT_NE(library.Get(name), nullptr) << name;
        // Only page 0 is handed back, so any other number of pages gives an empty result, whose
        // zero counts fail a test that expects a 1.
        if (library.Atlas().PageCount() != 1) return {};
        return {library.Atlas().PagePixels(0), library.RasterisedCount(), library.CacheHitCount()};
    }
    // The reference picture: made with no cache at all, so an entry gone bad on disk cannot affect
    // it.
    std::vector<uint32_t> Uncached(const std::string& name) { return Load(name, nullptr).page; }
    // A new cache object each time over the same folder, so a hit in a later load has to come from
    // disk and not from something an earlier object remembered.
    std::shared_ptr<const ContentCache> Cache(const std::string& version = "test-1") {
        return std::make_shared<const ContentCache>(cacheDir.Str(), "art", version);
    }
    // The entry the cache keeps for `name` as the library would look it up.
    std::string EntryOf(const std::string& name, const ContentCache& cache, int side) {
        // The key is the file's exact bytes followed by the size, so for a side of 100 it ends in
        // "@100x100". The file is read in binary to keep those bytes unchanged; a key that differs
        // from the library's would give the path of another entry.
        std::ifstream in(art.path / (name + ".json"), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return cache.EntryPath(name, text + "@" + std::to_string(side) + "x" + std::to_string(side));
    }

    // GoogleTest makes a new fixture object for each test, so both folders start out new and no
    // test finds entries left by another.
    TempDir art{"dfr-art"};
    TempDir cacheDir{"dfr-art-cache"};
};

TEST_F(ContentCacheArtTest, ASecondLibraryReadsThePictureTheFirstRasterised) {
    // The second name holds a slash, so an entry for a picture in a subfolder is covered as well.
    for (const std::string name : {"coin", "fx/ember"}) {
        const std::vector<uint32_t> uncached = Uncached(name);
        Loaded first = Load(name, Cache());
        EXPECT_EQ(first.rasterised, 1) << name;
        EXPECT_EQ(first.cacheHits, 0) << name;
        Loaded second = Load(name, Cache());
        EXPECT_EQ(second.rasterised, 0) << name << ": read from the cache";
        EXPECT_EQ(second.cacheHits, 1) << name;
        EXPECT_EQ(second.page, uncached) << name << ": the cached picture is the rasterised one";
        // The third load asks for the picture ahead of Get, and the count must still be 1:
        // fetching early and then getting it is one hit, not two.
        Loaded prefetched = Load(name, Cache(), true);
        EXPECT_EQ(prefetched.cacheHits, 1) << name << ": the worker threads read it too";
        EXPECT_EQ(prefetched.page, uncached) << name;
    }
}

TEST_F(ContentCacheArtTest, AnEditedArtFileIsRasterisedAgain) {
    // Fills the cache with the picture as it is before the edit; without this entry there would be
    // nothing stale to read by mistake.
    Load("coin", Cache());
    {
        std::ifstream in(art.path / "coin.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t at = text.find("#7a4d00");  // the rim's outline colour
        ASSERT_NE(at, std::string::npos);
        // Seven characters replace seven, so the file keeps its length and only its content tells
        // the two versions apart.
        text.replace(at, 7, "#2040c0");
        // The unnamed stream is destroyed at the end of this statement, which writes out and
        // closes the file before the next load reads it.
        std::ofstream(art.path / "coin.json", std::ios::binary | std::ios::trunc) << text;
    }
    const std::vector<uint32_t> edited = Uncached("coin");
    Loaded again = Load("coin", Cache());
    EXPECT_EQ(again.rasterised, 1) << "the edit misses the cache";
    EXPECT_EQ(again.page, edited) << "never the picture of the file before the edit";
    EXPECT_EQ(Load("coin", Cache()).cacheHits, 1) << "and the edited picture is cached in turn";
}

TEST_F(ContentCacheArtTest, AnotherRasteriserVersionMisses) {
    // Both versions share one folder, so the entry of the first is there on disk while the second
    // looks for its own.
    Load("coin", Cache("test-1"));
    Loaded other = Load("coin", Cache("test-2"));
    EXPECT_EQ(other.rasterised, 1);
    EXPECT_EQ(other.cacheHits, 0);
    // Folder, kind, name and text are equal here, so the version alone has to make the paths
    // differ. The next check does the same for the kind.
    EXPECT_NE(ContentCache(cacheDir.Str(), "art", "test-1").EntryPath("coin", "{}"),
              ContentCache(cacheDir.Str(), "art", "test-2").EntryPath("coin", "{}"));
    EXPECT_NE(ContentCache(cacheDir.Str(), "art", "test-1").EntryPath("coin", "{}"),
              ContentCache(cacheDir.Str(), "audio", "test-1").EntryPath("coin", "{}"))
        << "a picture and a clip of one name are different entries";
    EXPECT_NE(ContentCache::RasterizerVersion(), ContentCache::SynthVersion());
}

// One way of spoiling an entry, run as a test of its own.
struct Damage {
    // Becomes the end of the test's name, so it must be unique in the list and made of letters,
    // digits or underscores.
    std::string name;
    // Changes the entry's bytes (header of 32 bytes, then the pixels).
    void (*apply)(std::string& bytes);
};

// Joins the art fixture's helpers with a parameter, which TEST_P needs in order to offer GetParam.
class ContentCacheDamageTest : public ContentCacheArtTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(ContentCacheDamageTest, ADamagedEntryIsRebuiltNeverTrusted) {
    const std::vector<uint32_t> uncached = Uncached("coin");
    Load("coin", Cache());
    const std::string entry = EntryOf("coin", *Cache(), 100);
    // Has to stop the test when the path is wrong: the bytes would then be empty, and damages such
    // as pop_back or an index into the header are undefined on an empty string.
    ASSERT_TRUE(fs::exists(entry)) << "the coin is 100 pixels square";
    std::string bytes;
    {
        std::ifstream in(entry, std::ios::binary);
        bytes.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    GetParam().apply(bytes);
    // Truncating matters for the damages that shorten the entry, as otherwise the old tail would
    // stay in the file and undo them.
    std::ofstream(entry, std::ios::binary | std::ios::trunc) << bytes;

    // The first load must refuse the entry and make the picture; the second must find a good entry
    // in its place. Only the two together show that the damage costs a single rebuild.
    Loaded rebuilt = Load("coin", Cache());
    EXPECT_EQ(rebuilt.rasterised, 1) << "the damaged entry is not used";
    EXPECT_EQ(rebuilt.page, uncached) << "the picture is the rasterised one";
    Loaded after = Load("coin", Cache());
    EXPECT_EQ(after.cacheHits, 1) << "the entry was written anew";
    EXPECT_EQ(after.page, uncached);
}

// A coin of 100 by 100 pixels at 4 bytes each makes 40000 bytes, or 40032 with the header, and
// half of that is 20016. The altered pixel is number 5050 of 10000, at byte 32 + 20200 + 1 =
// 20233. Five damages change the length; the other four keep it and so can be noticed only from
// the bytes themselves. The last argument names each test after its damage.
INSTANTIATE_TEST_SUITE_P(
    Damages, ContentCacheDamageTest,
    ::testing::Values(Damage{"Empty", [](std::string& b) { b.clear(); }},
                      Damage{"HeaderOnly", [](std::string& b) { b.resize(32); }},
                      Damage{"TruncatedByHalf", [](std::string& b) { b.resize(b.size() / 2); }},
                      Damage{"LastByteMissing", [](std::string& b) { b.pop_back(); }},
                      Damage{"ByteAppended", [](std::string& b) { b.push_back('x'); }},
                      Damage{"OnePixelAltered", [](std::string& b) { b[32 + 4 * 5050 + 1] ^= 0x10; }},
                      Damage{"ChecksumAltered", [](std::string& b) { b[24] ^= 0x01; }},
                      Damage{"CountAltered", [](std::string& b) { b[16] ^= 0x02; }},
                      Damage{"MagicAltered", [](std::string& b) { b[0] = 'X'; }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST_F(ContentCacheArtTest, ACacheFolderThatCannotBeWrittenMeansNoCache) {
    // A file where the folder should be: nothing can be made in it, even by root.
    const std::string blocked = cacheDir.File("not-a-folder");
    std::ofstream(blocked) << "x";
    // The cache is to live below a path that is a plain file, and constructing it must not throw.
    auto cache = std::make_shared<const ContentCache>(blocked + "/cache", "art", "test-1");
    const std::vector<uint32_t> uncached = Uncached("coin");
    // Both runs share one cache object and must both rasterise: the first could store nothing, and
    // the object does not hand the picture to the second run either.
    for (int run = 0; run < 2; ++run) {
        Loaded loaded = Load("coin", cache);
        EXPECT_EQ(loaded.rasterised, 1) << "run " << run;
        EXPECT_EQ(loaded.page, uncached) << "run " << run;
    }
    const std::vector<uint32_t> one{0u};
    // Asked directly, the cache reports the failed write by its result and not by an exception.
    EXPECT_FALSE(cache->Store("coin", "{}", std::span<const uint32_t>(one)));
}

// Clips: a short recipe of the game's own, built by a library with the cache and by one without.
class ContentCacheAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(content.path / "audio");
        fs::copy_file(fs::path(DFR_SOURCE_DIR) / "content/audio/click.json",
                      content.path / "audio/click.json");
    }
    // Each call uses a new library, so the cache folder is all that links two calls. The shared
    // pointer keeps the clip alive after the library is gone.
    std::shared_ptr<const AudioClip> Build(bool cached) {
        AudioLibrary library(content.Str());
        if (cached) library.UseCache(AudioLibrary::CacheIn(cacheDir.Str()));
        return library.Get("click");
    }
    // A clip's key is the recipe text alone, without the size that a picture's key ends in. Kind
    // and version must match those CacheIn uses, or this path names a different entry.
    std::string Entry() {
        std::ifstream in(content.path / "audio/click.json", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return ContentCache(cacheDir.Str(), "audio", ContentCache::SynthVersion()).EntryPath("click", text);
    }
    TempDir content{"dfr-audio"};
    TempDir cacheDir{"dfr-audio-cache"};
};

TEST_F(ContentCacheAudioTest, AClipReadFromTheCacheIsTheSynthesisedOne) {
    auto made = Build(false);
    ASSERT_TRUE(made);
    // This build writes the entry; the check after it makes sure there is something for the next
    // build to read.
    ASSERT_TRUE(Build(true));
    ASSERT_TRUE(fs::exists(Entry()));
    auto read = Build(true);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Samples(), made->Samples());
    EXPECT_EQ(read->Name(), "click");

    // Damaged: made again, still the same sound, and the entry sound again.
    {
        // Opened for both reading and writing, the file keeps its content, so one byte changes and
        // the length stays. The block closes the stream before the next build reads the entry.
        std::fstream f(Entry(), std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(40);
        f.put('\x7f');
    }
    EXPECT_EQ(Build(true)->Samples(), made->Samples());
    std::vector<float> samples;
    std::ifstream in(content.path / "audio/click.json", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Equal samples alone do not tell a clip that was read from one made again, so the cache is
    // asked directly whether the rebuilt entry loads.
    EXPECT_TRUE(AudioLibrary::CacheIn(cacheDir.Str())->Load("click", text, samples));
    EXPECT_EQ(samples, made->Samples());
}

TEST_F(ContentCacheAudioTest, AnEditedRecipeIsSynthesisedAgain) {
    Build(true);
    std::string text;
    {
        std::ifstream in(content.path / "audio/click.json", std::ios::binary);
        text.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Has to be built before the recipe is overwritten below, as it is the sound that the edit is
    // compared with.
    const auto before = Build(false);
    const size_t peak = text.find("\"peak\": 0.6");
    ASSERT_NE(peak, std::string::npos);
    text.replace(peak, 11, "\"peak\": 0.3");  // half as loud
    std::ofstream(content.path / "audio/click.json", std::ios::binary | std::ios::trunc) << text;
    auto edited = Build(false);
    ASSERT_TRUE(edited);
    // If the edit left the sound unchanged, the last check would pass even with the old clip, so
    // the test stops here in that case.
    ASSERT_NE(edited->Samples(), before->Samples()) << "the edit changes the sound";
    EXPECT_EQ(Build(true)->Samples(), edited->Samples()) << "never the clip of the recipe before the edit";
}

// A zombie's attachments as a skin shows them, made in a library with the cache: the pictures of the
// second library come from the cache and are those the first rasterised.
TEST(ContentCacheFigureTest, AFiguresAttachmentsAreReadFromTheCacheTheSecondTime) {
    TempDir cacheDir{"dfr-figure-cache"};
    FigureLibrary figures(std::string(DFR_SOURCE_DIR) + "/content/figures");
    auto zombie = figures.Get("small_zombie");
    ASSERT_TRUE(zombie);
    ASSERT_FALSE(zombie->source.empty());
    ASSERT_GT(zombie->skins.size(), 1u);
    // The last of at least two skins, so never the first one.
    const int skin = static_cast<int>(zombie->skins.size()) - 1;
    struct Made {
        std::vector<std::vector<uint32_t>> pages;
        int rasterised, hits;
    };
    // Asks for the attachments in the same order in a new library each time, so that the pages of
    // two runs can be compared whole.
    auto make = [&](bool cached) {
        SpriteLibrary sprites(std::string(DFR_SOURCE_DIR) + "/content/art", 1024);
        if (cached) sprites.UseCache(SpriteLibrary::CacheIn(cacheDir.Str()));
        for (size_t i = 0; i < zombie->attachments.size(); ++i) {
            FigureLibrary::AttachmentSprite(*zombie, static_cast<int>(i), skin, sprites);
        }
        Made m{{}, sprites.RasterisedCount(), sprites.CacheHitCount()};
        for (int p = 0; p < sprites.Atlas().PageCount(); ++p)
            m.pages.push_back(sprites.Atlas().PagePixels(p));
        return m;
    };
    const Made uncached = make(false);
    const Made first = make(true);
    const Made second = make(true);
    // Rules out an empty run: with nothing rasterised, the two checks that follow would hold as 0
    // == 0.
    EXPECT_GT(first.rasterised, 0);
    EXPECT_EQ(second.rasterised, 0) << "every attachment came from the cache";
    EXPECT_EQ(second.hits, first.rasterised);
    EXPECT_EQ(second.pages, uncached.pages);
}

TEST(ContentCacheFolderTest, TheUsersCacheFolderFollowsXdgThenHome) {
    {
        // Each block sets or clears both variables itself, so the result does not depend on the
        // environment the tests are started in.
        ScopedEnv xdg("XDG_CACHE_HOME", "/somewhere/cache");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(ContentCache::DefaultFolder(), "/somewhere/cache/dustfang-rally");
    }
    {
        ScopedEnv xdg("XDG_CACHE_HOME", std::nullopt);
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(ContentCache::DefaultFolder(), "/home/player/.cache/dustfang-rally");
    }
    {
        // A relative XDG path is not to be used (the base directory rules): the home folder's then.
        ScopedEnv xdg("XDG_CACHE_HOME", "cache");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(ContentCache::DefaultFolder(), "/home/player/.cache/dustfang-rally");
    }
    {
        ScopedEnv xdg("XDG_CACHE_HOME", std::nullopt);
        ScopedEnv home("HOME", std::nullopt);
        EXPECT_EQ(ContentCache::DefaultFolder(), "");
    }
}

TEST(ContentCacheFolderTest, EnginesOfTestsKeepNoCacheAndTheirProgramsNoneInTheUsersFolder) {
    EXPECT_EQ(ContentCache::EngineFolder(), "") << "in-process engines make their content, as before";
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // getenv gives null for an unset variable, and building a std::string from null is undefined,
    // so the test must stop here first.
    ASSERT_NE(xdg, nullptr);
    EXPECT_EQ(std::string(xdg), std::string(DFR_TEST_PROGRAM_DIR) + "/test-cache");
}

}  // namespace
}  // namespace engine
