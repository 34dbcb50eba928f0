#pragma once
// SpriteLibrary: the game's sprites by name, each read from content/art/NAME.json (vector shapes) or
// NAME.png on first use, rasterised once into the atlas and kept for the life of the engine.
// `SpriteLibrary::Current().Get("coin")` is the usual way in; names may hold folders ("cars/body1").
// Prefetch reads and rasterises pictures on worker threads ahead of their first Get (a scene about to be
// built names what it will show); only the atlas, on the caller's thread, sees the results. With an art
// cache, vector pictures rasterised before (by this program or an earlier run) are read from disk.
#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/content/ContentCache.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/VectorArt.h"

namespace engine {

class SpriteLibrary : public EngineModule {
public:
    // The engine's library reads ContentPath's art/ folder and keeps its pictures in the engine's cache
    // folder (ContentCache::SetEngineFolder; none until then).
    explicit SpriteLibrary(Engine& engine);
    // A library of one folder (tests, tools); `pageSize` in pixels.
    explicit SpriteLibrary(std::string artDir, int pageSize = SpriteAtlas::kDefaultPageSize);
    ~SpriteLibrary() override;

    // The current engine's library (made on first use).
    static SpriteLibrary& Current();

    // Pictures read from and written to `cache` (of kind "art") from now on; null: none.
    void UseCache(std::shared_ptr<const ContentCache> cache);
    // A cache of pictures in `folder` for this build's rasteriser.
    static std::shared_ptr<const ContentCache> CacheIn(const std::string& folder);
    const ContentCache* Cache() const { return cache.get(); }
    // Vector pictures rasterised so far, and those read from the cache instead (for tests and benchmarks).
    int RasterisedCount() const { return tally.rasterised.load(); }
    int CacheHitCount() const { return tally.cacheHits.load(); }

    // Counted by the workers too (they end before the library does).
    struct Tally {
        std::atomic<int> rasterised{0};
        std::atomic<int> cacheHits{0};
    };

    // The sprite, or null when its file is missing or bad (logged once, naming file and field). A picture
    // being prefetched is waited for.
    const Sprite* Get(const std::string& name);
    // Starts reading and rasterising these pictures on worker threads, one each; names already loaded,
    // failed, invalid or on their way are passed over. Get collects them.
    void Prefetch(const std::vector<std::string>& names);
    bool IsPrefetching(const std::string& name) const;
    bool IsLoaded(const std::string& name) const { return sprites.contains(name); }
    // Loads every file of the folder now, tallest first for tighter pages; returns how many failed.
    int LoadAll();
    // Art names found in the folder (without extension), sorted.
    std::vector<std::string> Names() const;

    // Rasterises shapes made elsewhere (a figure's attachments) under a name; replaces nothing: a
    // name already present returns the existing sprite. With a `cacheKey` (everything the shapes are
    // made from, such as the figure file's text), the pixels go through the cache like an art file's.
    const Sprite* AddVector(const std::string& name, const VectorArt& art, const std::string& cacheKey = {});
    // Adds a picture made at run time (RGBA8, see PixelFormat.h).
    const Sprite* AddImage(const std::string& name, int width, int height, std::span<const uint32_t> rgba,
                           Vec2 size, Vec2 pivot = {0.5f, 0.5f});

    SpriteAtlas& Atlas() { return atlas; }
    const std::string& ArtDir() const { return artDir; }

private:
    struct Prefetched;
    const Sprite* Load(const std::string& name);

    Engine* engine = nullptr;  // not owning; null for a stand-alone library
    std::string artDir;
    SpriteAtlas atlas;
    std::map<std::string, const Sprite*> sprites;  // not owning: the atlas owns them
    std::set<std::string> failed;
    std::unique_ptr<Prefetched> prefetched;     // pictures on worker threads, by name
    std::shared_ptr<const ContentCache> cache;  // shared with the workers still running; null: none
    Tally tally;
};

}  // namespace engine
