/*
 * Lists the art folder's .json files as names and turns one such name back into a parsed
 * VectorArt. Both directions work from the same root, so a listed name can be passed straight to
 * the reader.
 */
#include "ArtFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/ContentError.h"
#include "engine/render/VectorArtReader.h"

namespace artview {
namespace fs = std::filesystem;

std::vector<std::string> ArtFiles::Names(const std::string& folder) const {
    std::vector<std::string> out;
    std::error_code ec;
    const fs::path root = fs::path(dir);
    const fs::path start = folder.empty() ? root : root / folder;
    if (!fs::is_directory(start, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(start, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // Relative to the art root even when a folder was given, so a file found under cars is
        // listed as cars/car0_body and not as car0_body.
        std::string rel = fs::relative(it->path(), root, ec).replace_extension().generic_string();
        out.push_back(rel);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<engine::VectorArt> ArtFiles::Read(const std::string& name, std::string& error) const {
    const fs::path path = fs::path(dir) / (name + ".json");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "art/" + name + ".json: cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return engine::VectorArtReader::ReadText(text.str(), "art/" + name + ".json");
    } catch (const engine::ContentError& e) {
        // Only content errors turn into an error text here; other exceptions pass on to the
        // caller.
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace artview
