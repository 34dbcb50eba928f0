#pragma once
// LevelComposite: one picture of a level's look put together: its three background panels side by
// side and stretched to the view's height as the parallax does (seams at both panel edges), rolling
// ground filled with the level's terrain fill and edged with its edge strip, the level's props
// standing on it, a few obstacles and a car (by default the level's own, car level − 1).
#include <string>

#include "ArtFiles.h"
#include "engine/render/SpriteLibrary.h"

namespace artview {

class LevelComposite {
public:
    LevelComposite(engine::SpriteLibrary& library, const ArtFiles& files) : library(library), files(files) {}

    // False when a sprite is missing (the rest is still drawn) or the file cannot be written. With `hud`
    // the picture is one 1920 × 1080 screen with the level's interface laid over it.
    bool Render(int level, int car, bool hud, const std::string& outPath);

private:
    engine::SpriteLibrary& library;
    const ArtFiles& files;
};

}  // namespace artview
