#pragma once
// ArtCache: rasterised pictures kept on disk between runs, so a program's first build of a scene reads
// pixels instead of rasterising its art again. An entry is found by the art's name and a key made of the
// source file's bytes, the picture's size in pixels and the rasteriser's version (its own number, the
// hash of its sources and the compiler, see CMakeLists.txt), so an edited file or a new rasteriser never
// shows an old picture. The pixels carry a checksum: a short, altered or foreign entry is a miss and is
// written anew, never trusted. Entries are written to a temporary file and renamed into place, so
// programs sharing the folder never read half an entry. A folder that cannot be made or written only
// means that nothing is kept. Safe to use from several threads at once.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ArtCache {
public:
    // Bumped by hand when the entry format changes; rasteriser changes move the version by themselves.
    static constexpr uint32_t kFormat = 1;

    // Entries in `folder` (made on the first write); `version` names the rasteriser they come from.
    explicit ArtCache(std::string folder, std::string version = RasterizerVersion());

    // $XDG_CACHE_HOME/dustfang-rally, else $HOME/.cache/dustfang-rally; empty when neither is set.
    static std::string DefaultFolder();
    // This build's rasteriser: a change to its sources or to the compiler gives another version.
    static std::string RasterizerVersion();

    // The pixels of `name` rasterised from `source` at width × height, when a sound entry is there.
    bool Load(const std::string& name, std::string_view source, int width, int height,
              std::vector<uint32_t>& pixels) const;
    // Keeps them; false (quietly: a cache is only a help) when they cannot be written.
    bool Store(const std::string& name, std::string_view source, int width, int height,
               std::span<const uint32_t> pixels) const;

    // Where the entry for these inputs lives (tests damage it).
    std::string EntryPath(const std::string& name, std::string_view source, int width, int height) const;
    const std::string& Folder() const { return folder; }

private:
    uint64_t Key(std::string_view source, int width, int height) const;

    std::string folder;
    std::string version;
};

}  // namespace engine
