/*
 * Reads figures by name from their JSON files, keeps those it has read, and supplies the pictures
 * of their attachments. Get answers from the figures map or has Load read the file, parse it with
 * FigureReader and fill in the sizes of named sprites; a name that failed stays in the errors map
 * and is not tried again. AttachmentSprite needs no library object: it works from a figure, a skin
 * and a sprite library, and builds a picture only when that library does not hold it yet.
 */
#include "engine/anim/FigureLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/anim/FigureReader.h"
#include "engine/content/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/VectorArtReader.h"

namespace engine {
namespace {
bool SameRgb(const Color& a, const Color& b) {
    auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    return byte(a.r) == byte(b.r) && byte(a.g) == byte(b.g) && byte(a.b) == byte(b.b);
}

void RecolorPaint(VectorArt::Paint& paint, const std::vector<SkeletonData::Recolor>& recolors) {
    // Stops at the first match, so a replaced colour is not replaced again and two recolours can
    // exchange red and blue. The alphas multiply: a paint at 0.5 recoloured to a colour at 0.5
    // ends at 0.25.
    auto swap = [&](Color& c) {
        for (const auto& r : recolors) {
            if (SameRgb(c, r.from)) {
                c = Color{r.to.r, r.to.g, r.to.b, c.a * r.to.a};
                return;
            }
        }
    };
    swap(paint.color);
    for (auto& stop : paint.stops) swap(stop.color);
}

// Takes the art by value, because the figure's own shapes must stay unchanged for the other skins.
VectorArt Recolored(VectorArt art, const std::vector<SkeletonData::Recolor>& recolors) {
    for (auto& shape : art.shapes) {
        RecolorPaint(shape.fill, recolors);
        RecolorPaint(shape.stroke.paint, recolors);
    }
    return art;
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

FigureLibrary::FigureLibrary(Engine&) : useContentPath(true) {}

FigureLibrary::FigureLibrary(std::string dir) : figureDir(std::move(dir)) {}

FigureLibrary::~FigureLibrary() = default;

FigureLibrary& FigureLibrary::Current() { return Engine::Current().Module<FigureLibrary>(); }

std::shared_ptr<const SkeletonData> FigureLibrary::Get(const std::string& name) {
    if (auto it = figures.find(name); it != figures.end()) return it->second;
    // A failed name is neither read nor logged a second time.
    if (errors.contains(name)) return nullptr;
    std::shared_ptr<SkeletonData> figure = Load(name);
    if (!figure) return nullptr;
    figures[name] = figure;
    return figure;
}

std::shared_ptr<const SkeletonData> FigureLibrary::Add(std::shared_ptr<SkeletonData> figure) {
    // emplace leaves an existing entry alone, so when the name is taken the caller gets the
    // earlier figure back, not the one passed in.
    auto [it, added] = figures.emplace(figure->name, figure);
    return it->second;
}

std::string FigureLibrary::LastError(const std::string& name) const {
    auto it = errors.find(name);
    return it == errors.end() ? std::string() : it->second;
}

std::vector<std::string> FigureLibrary::Names() const {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    const std::string dir = useContentPath ? ContentPath::Resolve("figures") : figureDir;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path().stem().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::shared_ptr<SkeletonData> FigureLibrary::Load(const std::string& name) {
    const std::string file = "figures/" + name + ".json";
    auto fail = [&](const std::string& message) {
        errors[name] = message;
        Log::Error("Figure not loaded: {}", message);
        return nullptr;
    };
    // The name becomes part of a path, so an empty one, one with ".." or one starting with a slash
    // is refused before any file is opened.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        return fail(file + ": (file): not a figure name");
    }
    const std::string path = useContentPath ? ContentPath::Resolve(file) : figureDir + "/" + name + ".json";
    std::optional<std::string> text = ReadFile(path);
    if (!text) return fail(file + ": (file): cannot be read");
    std::shared_ptr<SkeletonData> figure;
    try {
        figure = FigureReader::ReadText(*text, file, name);
    } catch (const ContentError& e) {
        return fail(e.what());
    }
    // ResolveSprites has stored its message under figure.name, which is the same name here; fail
    // logs it.
    if (!ResolveSprites(*figure, file)) return fail(errors[name]);
    // AttachmentSprite builds its cache keys from this text; a figure without it gets an empty
    // key.
    figure->source = std::move(*text);
    return figure;
}

bool FigureLibrary::ResolveSprites(SkeletonData& figure, const std::string& file) {
    for (SkeletonData::Attachment& a : figure.attachments) {
        if (a.sprite.empty()) continue;
        // Without a running engine there is no sprite library to ask, so a figure that names a
        // sprite does not load.
        const Sprite* s = Engine::HasCurrent() ? SpriteLibrary::Current().Get(a.sprite) : nullptr;
        if (!s) {
            errors[figure.name] = file + ": attachment " + a.key + ": sprite \"" + a.sprite + "\" is missing";
            return false;
        }
        a.size = s->size;
        a.pivot = s->pivot;
    }
    return true;
}

const Sprite* FigureLibrary::AttachmentSprite(const SkeletonData& figure, int attachment, int skin,
                                              SpriteLibrary& sprites) {
    const SkeletonData::Attachment& a = figure.attachments[static_cast<size_t>(attachment)];
    // Recolours apply to the figure's own attachments; a skin's own pictures are drawn as they are.
    const SkeletonData::Skin* recolor = nullptr;
    if (a.skin < 0 && skin >= 0 && skin < static_cast<int>(figure.skins.size()) &&
        !figure.skins[static_cast<size_t>(skin)].recolors.empty()) {
        recolor = &figure.skins[static_cast<size_t>(skin)];
    }
    if (!a.sprite.empty() && !recolor) return sprites.Get(a.sprite);
    // For example "figures/zombie/head/skull", or "figures/zombie/head/skull@green" when the skin
    // "green" recolours it, so each recolouring has its own picture.
    const std::string name = "figures/" + figure.name + "/" + a.key + (recolor ? "@" + recolor->name : "");
    if (sprites.IsLoaded(name)) return sprites.Get(name);
    // A figure read from a file keys its pictures in the cache by that file (recolours included), so a
    // zombie skin first drawn mid-run is read, not rasterised, on every start after the first.
    const std::string key = figure.source.empty() ? std::string() : figure.source + "\n" + name;
    if (a.sprite.empty()) {
        return sprites.AddVector(name, recolor ? Recolored(a.art, recolor->recolors) : a.art, key);
    }
    // A recoloured content/art sprite: its shapes are read again and recoloured.
    const std::string artFile = "art/" + a.sprite + ".json";
    std::optional<std::string> text = ReadFile(sprites.ArtDir() + "/" + a.sprite + ".json");
    if (!text) {
        Log::Error("{}: cannot be read to recolour it for skin {}", artFile, recolor->name);
        return sprites.AddVector(name, VectorArt{});
    }
    try {
        // The shapes come from the sprite's file, not the figure's, so that text joins the key: a
        // change in either file gives a new key.
        return sprites.AddVector(name,
                                 Recolored(VectorArtReader::ReadText(*text, artFile), recolor->recolors),
                                 key.empty() ? key : key + "\n" + *text);
    } catch (const ContentError& e) {
        Log::Error("{}", e.what());
        // When the shapes cannot be parsed, the sprite is drawn in its own colours.
        return sprites.Get(a.sprite);
    }
}

}  // namespace engine
