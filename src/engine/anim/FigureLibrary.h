#pragma once
// FigureLibrary: the game's figures by name, each read from content/figures/NAME.json on first use,
// checked, and kept for the life of the engine; and the sprites of their attachments, rasterised into
// the sprite atlas the first time they are drawn (once per skin that recolours them).
// `FigureLibrary::Current().Get("small_zombie")` is the usual way in.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteLibrary;

class FigureLibrary : public EngineModule {
public:
    // The engine's library reads ContentPath's figures/ folder.
    explicit FigureLibrary(Engine& engine);
    // A library of one folder (tests, tools).
    explicit FigureLibrary(std::string figureDir);
    ~FigureLibrary() override;

    static FigureLibrary& Current();

    // The figure, or null when its file is missing or bad (logged once, naming file and item).
    std::shared_ptr<const SkeletonData> Get(const std::string& name);
    // Adds a figure made elsewhere (tests, tools) under its name, replacing none.
    std::shared_ptr<const SkeletonData> Add(std::shared_ptr<SkeletonData> figure);
    // Figure names found in the folder (without extension), sorted.
    std::vector<std::string> Names() const;
    // The error of the last failed Get of that name (empty when it loaded).
    std::string LastError(const std::string& name) const;

    // The picture of an attachment as the skin shows it (recoloured when the skin says so), made on first
    // use in `sprites`; null when it cannot be made (logged once).
    static const Sprite* AttachmentSprite(const SkeletonData& figure, int attachment, int skin,
                                          SpriteLibrary& sprites);

private:
    std::shared_ptr<SkeletonData> Load(const std::string& name);
    // Sizes of attachments that name a content/art sprite (false and logged when one is missing).
    bool ResolveSprites(SkeletonData& figure, const std::string& file);

    std::string figureDir;
    bool useContentPath = false;
    std::map<std::string, std::shared_ptr<const SkeletonData>> figures;
    std::map<std::string, std::string> errors;
};

}  // namespace engine
