#pragma once
// ArtFiles: the art folder seen as files: names under a folder, and one file read as a VectorArt
// (for its wrap and border, and for checking) without going through the atlas.
#include <optional>
#include <string>
#include <vector>

#include "engine/render/VectorArt.h"

namespace artview {

class ArtFiles {
public:
    explicit ArtFiles(std::string artDir) : dir(std::move(artDir)) {}
    const std::string& Dir() const { return dir; }

    // Names of the .json art files (without extension), sorted; only those under `folder` when given.
    std::vector<std::string> Names(const std::string& folder = {}) const;
    // The file of `name` read and checked; nullopt with `error` set when missing or bad.
    std::optional<engine::VectorArt> Read(const std::string& name, std::string& error) const;

private:
    std::string dir;
};

}  // namespace artview
