/*
 * Finds sprites by name, reading art files on first request and packing their pixels into one
 * atlas. Get answers from the loaded and failed names and otherwise calls Load, which takes a
 * picture prepared by Prefetch or prepares it on the spot. Reading and rasterising can run on
 * worker threads, while atlas insertion stays with the caller of Load, LoadAll, AddVector or
 * AddImage. Vector art goes through an optional pixel cache; PNG pixels are used as read.
 */
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

#include "engine/content/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/VectorArtReader.h"
#include "engine/render/VectorRasterizer.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// Lower-case letters, digits, '_' and '-', in folders split by '/'; never "..".
bool IsValidName(const std::string& name) {
    // A leading '/' would make the path join in ReadPicture discard the art folder. "hero/run_1"
    // passes; "Hero" and "a.png" do not, since capitals and dots are outside the set.
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    if (name.find("//") != std::string::npos || name.find("..") != std::string::npos) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '/';
    });
}

// Binary mode keeps the bytes as stored, with no newline translation. An empty file gives an empty
// string; nullopt means it could not be opened.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

SpriteAtlas::Wrap WrapOf(const VectorArt& art) {
    if (art.wrapX && art.wrapY) return SpriteAtlas::Wrap::XY;
    if (art.wrapX) return SpriteAtlas::Wrap::X;
    if (art.wrapY) return SpriteAtlas::Wrap::Y;
    return SpriteAtlas::Wrap::None;
}

// A picture ready for the atlas.
struct Picture {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    VectorArt art;  // size, pivot, wrap and border; shapes when not rasterised yet
    // Also set for pixels read from a PNG, so that Rasterise leaves them alone.
    bool rasterised = false;
    std::string source;  // the art file's text, which keys its cached pixels (vector art only)
};

constexpr float kImagePixelsPerUnit = 100.0f;  // a bare PNG is 100 pixels per world unit

// A picture read and rasterised, or why it could not be.
struct Prepared {
    // Complete only when ok is true; otherwise error holds the reason and the picture may be half
    // filled.
    Picture picture;
    bool ok = false;
    std::string error;
};

Prepared Prepare(const std::string& artDir, const std::string& name, int maxSide,
                 std::shared_ptr<const ContentCache> cache, SpriteLibrary::Tally* tally);

// The pixels of a vector picture: from the cache when it holds them, else rasterised (and kept there).
void Rasterise(Picture& pic, const ContentCache* cache, SpriteLibrary::Tally& tally) {
    if (pic.rasterised) return;
    pic.rasterised = true;
    // The same file rasterised at another size is another picture.
    const std::string key = pic.source + "@" + std::to_string(pic.width) + "x" + std::to_string(pic.height);
    const size_t count = static_cast<size_t>(pic.width) * static_cast<size_t>(pic.height);
    // The count check rejects a cached entry whose size does not match the picture, which is then
    // rasterised and stored again.
    if (cache && cache->Load(pic.name, key, pic.pixels) && pic.pixels.size() == count) {
        ++tally.cacheHits;
        return;
    }
    pic.pixels = VectorRasterizer::Rasterize(pic.art, pic.width, pic.height);
    ++tally.rasterised;
    if (cache) cache->Store(pic.name, key, std::span<const uint32_t>(pic.pixels));
}

}  // namespace

// Futures from std::async wait for their worker when destroyed, so dropping this map joins the
// work still running.
struct SpriteLibrary::Prefetched {
    std::map<std::string, std::future<Prepared>> pictures;
};

SpriteLibrary::SpriteLibrary(Engine& e)
    : engine(&e), artDir(ContentPath::Resolve("art")), prefetched(std::make_unique<Prefetched>()) {
    if (!ContentCache::EngineFolder().empty()) UseCache(CacheIn(ContentCache::EngineFolder()));
}

std::shared_ptr<const ContentCache> SpriteLibrary::CacheIn(const std::string& folder) {
    return std::make_shared<const ContentCache>(folder, "art", ContentCache::RasterizerVersion());
}

// Workers already started keep the cache they were given; only later loads see the new one.
void SpriteLibrary::UseCache(std::shared_ptr<const ContentCache> value) { cache = std::move(value); }

SpriteLibrary::SpriteLibrary(std::string dir, int pageSize)
    : artDir(std::move(dir)), atlas(pageSize), prefetched(std::make_unique<Prefetched>()) {}

// The order matters: workers hold a pointer to the tally, so they must finish while this object's
// members still exist.
SpriteLibrary::~SpriteLibrary() {
    // Workers still running are waited for by their futures, before the atlas goes.
    prefetched.reset();
    // The engine's renderer outlives the engine (its owner made it first), so it is still alive.
    if (engine && engine->GetRenderer()) atlas.ReleaseTextures(*engine->GetRenderer());
}

SpriteLibrary& SpriteLibrary::Current() { return Engine::Current().Module<SpriteLibrary>(); }

// Reads name's file into a picture; false (and `error`) when it is missing or bad.
static bool ReadPicture(const std::string& artDir, const std::string& name, int maxSide, Picture& out,
                        std::string& error) {
    out.name = name;
    const fs::path json = fs::path(artDir) / (name + ".json");
    const fs::path png = fs::path(artDir) / (name + ".png");
    std::error_code ec;
    // A .json file wins over a .png of the same name.
    if (fs::exists(json, ec)) {
        auto text = ReadFile(json);
        const std::string shown = "art/" + name + ".json";
        if (!text) {
            error = shown + ": cannot be read";
            return false;
        }
        try {
            // The text is moved only after parsing succeeds; it then becomes part of the cache key
            // in Rasterise.
            out.art = VectorArtReader::ReadText(*text, shown);
            out.source = std::move(*text);
        } catch (const ContentError& e) {
            error = e.what();
            return false;
        }
        // Art that names an image takes its pixels from that PNG, looked up relative to the .json
        // file's own folder. Size, pivot and border still come from the .json.
        if (!out.art.image.empty()) {
            const fs::path image = json.parent_path() / out.art.image;
            std::string why;
            if (!ImageFile::ReadPng(image.string(), out.width, out.height, out.pixels, why)) {
                error = shown + ": image: \"" + out.art.image + "\" cannot be read (" + why + ")";
                return false;
            }
            out.rasterised = true;
            return true;
        }
        // Only the pixel size is settled here; the pixels stay empty until Rasterise. LoadAll
        // relies on this to sort by height before rasterising.
        VectorRasterizer::PixelSize(out.art, maxSide, out.width, out.height);
        return true;
    }
    if (fs::exists(png, ec)) {
        std::string why;
        if (!ImageFile::ReadPng(png.string(), out.width, out.height, out.pixels, why)) {
            error = "art/" + name + ".png: cannot be read (" + why + ")";
            return false;
        }
        // A 250 x 100 pixel PNG becomes 2.5 x 1 world units. maxSide is not applied to PNGs, so
        // one too big for a page is refused later by the atlas.
        out.art.size = {out.width / kImagePixelsPerUnit, out.height / kImagePixelsPerUnit};
        out.rasterised = true;
        return true;
    }
    error = "no art/" + name + ".json or .png";
    return false;
}

namespace {
// Reads and rasterises; touches nothing shared but the cache's folder and the tally, so it runs on
// worker threads as well.
Prepared Prepare(const std::string& artDir, const std::string& name, int maxSide,
                 std::shared_ptr<const ContentCache> cache, SpriteLibrary::Tally* tally) {
    Prepared out;
    if (!ReadPicture(artDir, name, maxSide, out.picture, out.error)) return out;
    Rasterise(out.picture, cache.get(), *tally);
    out.ok = true;
    return out;
}
}  // namespace

// Does not look for an already loaded sprite; Get does that first. Each failure is recorded in
// failed, so later Get calls return null without reading or logging again.
const Sprite* SpriteLibrary::Load(const std::string& name) {
    if (!IsValidName(name)) {
        Log::Error("Sprite name \"{}\" is not valid (lower-case letters, digits, '_', '-', folders by '/')",
                   name);
        failed.insert(name);
        return nullptr;
    }
    Prepared prepared;
    if (auto it = prefetched->pictures.find(name); it != prefetched->pictures.end()) {
        // Blocks until the worker is done. A future gives its result only once, so the entry is
        // removed right after.
        prepared = it->second.get();
        prefetched->pictures.erase(it);
    } else {
        // The limit leaves room for the gutter on both sides: 2044 pixels on a 2048 page.
        prepared = Prepare(artDir, name, atlas.PageSize() - 2 * SpriteAtlas::kGutter, cache, &tally);
    }
    if (!prepared.ok) {
        Log::Error("Sprite \"{}\": {}", name, prepared.error);
        failed.insert(name);
        return nullptr;
    }
    const Picture& pic = prepared.picture;
    Sprite* s =
        atlas.Add(name, pic.width, pic.height, pic.pixels, pic.art.size, pic.art.pivot, WrapOf(pic.art));
    if (!s) {
        failed.insert(name);
        return nullptr;
    }
    s->border = pic.art.border;
    sprites[name] = s;
    return s;
}

const Sprite* SpriteLibrary::Get(const std::string& name) {
    // Loaded sprites are checked before failures, so a name that failed once is still found if it
    // was added successfully later.
    if (auto it = sprites.find(name); it != sprites.end()) return it->second;
    if (failed.contains(name)) return nullptr;
    return Load(name);
}

// Starts one thread task per new name and returns without waiting. Names that are loaded, failed
// or already under way, including repeats within the list, are skipped.
void SpriteLibrary::Prefetch(const std::vector<std::string>& names) {
    const int maxSide = atlas.PageSize() - 2 * SpriteAtlas::kGutter;
    for (const std::string& name : names) {
        if (sprites.contains(name) || failed.contains(name) || prefetched->pictures.contains(name)) continue;
        if (!IsValidName(name)) continue;  // Get says why
        // std::async copies the folder, name and cache pointer, so the worker does not depend on
        // the caller's strings. The tally is passed by address and must outlive the worker.
        prefetched->pictures.emplace(
            name, std::async(std::launch::async, Prepare, artDir, name, maxSide, cache, &tally));
    }
}

bool SpriteLibrary::IsPrefetching(const std::string& name) const {
    return prefetched->pictures.contains(name);
}

// Lists each name once, sorted, even when it has both a .json and a .png. A missing folder gives
// an empty list, and files whose names Get would refuse are left out.
std::vector<std::string> SpriteLibrary::Names() const {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(artDir, ec)) return out;
    std::set<std::string> jsonNames, pngNames;
    for (auto it = fs::recursive_directory_iterator(artDir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        fs::path rel = fs::relative(it->path(), artDir, ec);
        std::string ext = rel.extension().string();
        // generic_string puts '/' between folders on every platform, as IsValidName expects.
        std::string stem = (rel.parent_path() / rel.stem()).generic_string();
        if (!IsValidName(stem)) continue;
        if (ext == ".json") jsonNames.insert(stem);
        if (ext == ".png") pngNames.insert(stem);
    }
    out.assign(jsonNames.begin(), jsonNames.end());
    for (const auto& p : pngNames) {
        if (!jsonNames.contains(p)) out.push_back(p);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Returns how many pictures failed in this call, whether in reading or in packing. Names that
// failed before are tried again, but a repeated read failure is not logged a second time.
int SpriteLibrary::LoadAll() {
    const int maxSide = atlas.PageSize() - 2 * SpriteAtlas::kGutter;
    std::vector<Picture> pending;
    int failures = 0;
    for (const std::string& name : Names()) {
        if (sprites.contains(name)) continue;
        Picture pic;
        std::string error;
        if (!ReadPicture(artDir, name, maxSide, pic, error)) {
            if (!failed.contains(name)) Log::Error("Sprite \"{}\": {}", name, error);
            failed.insert(name);
            ++failures;
            continue;
        }
        pending.push_back(std::move(pic));
    }
    // Placing tall pictures first wastes less height on the skyline. The stable sort keeps equal
    // heights in name order, so the same files are packed in the same order each time.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Picture& a, const Picture& b) { return a.height > b.height; });
    for (Picture& pic : pending) {
        Rasterise(pic, cache.get(), tally);
        Sprite* s = atlas.Add(pic.name, pic.width, pic.height, pic.pixels, pic.art.size, pic.art.pivot,
                              WrapOf(pic.art));
        if (!s) {
            failed.insert(pic.name);
            ++failures;
            continue;
        }
        s->border = pic.art.border;
        sprites[pic.name] = s;
    }
    return failures;
}

const Sprite* SpriteLibrary::AddVector(const std::string& name, const VectorArt& art,
                                       const std::string& cacheKey) {
    // The first sprite under a name wins: a repeat returns it and ignores the new art. Get also
    // finds it without looking for a file.
    if (auto it = sprites.find(name); it != sprites.end()) return it->second;
    Picture pic;
    pic.name = name;
    pic.art = art;
    pic.source = cacheKey;
    VectorRasterizer::PixelSize(art, atlas.PageSize() - 2 * SpriteAtlas::kGutter, pic.width, pic.height);
    // An empty key turns the cache off. Otherwise changed shapes under the same name and size
    // would share one key and get the old pixels back.
    Rasterise(pic, cacheKey.empty() ? nullptr : cache.get(), tally);
    const int w = pic.width, h = pic.height;
    const std::vector<uint32_t>& pixels = pic.pixels;
    Sprite* s = atlas.Add(name, w, h, pixels, art.size, art.pivot, WrapOf(art));
    // Unlike Load, a refusal is not recorded in failed.
    if (!s) return nullptr;
    s->border = art.border;
    sprites[name] = s;
    return s;
}

const Sprite* SpriteLibrary::AddImage(const std::string& name, int width, int height,
                                      std::span<const uint32_t> rgba, Vec2 size, Vec2 pivot) {
    if (auto it = sprites.find(name); it != sprites.end()) return it->second;
    // Uses the default Wrap::None, so the gutter repeats edge pixels; the border keeps its zeros,
    // meaning unsliced.
    Sprite* s = atlas.Add(name, width, height, rgba, size, pivot);
    if (!s) return nullptr;
    sprites[name] = s;
    return s;
}

}  // namespace engine
