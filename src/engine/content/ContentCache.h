#pragma once
// ContentCache: what the game makes from its content files at load, kept on disk between runs, so that
// a program's first build of a scene reads the result instead of making it again: rasterised art
// ("art") and synthesised clips ("audio"). An entry is found by its kind, its name and a key made of
// everything it was made from (the source file's bytes, a picture's size in pixels) and the maker's
// version (its own number, the hash of the maker's sources and the compiler, see CMakeLists.txt), so an
// edited file or a new rasteriser or synthesiser never gives an old result. The data carries a checksum:
// a short, altered or foreign entry is a miss and is made and written anew, never trusted. Entries are
// written to a temporary file and renamed into place, so programs sharing the folder never read half an
// entry. A folder that cannot be made or written only means that nothing is kept. Safe to use from
// several threads at once.
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class ContentCache {
public:
    // Bumped by hand when the entry format changes; the makers' changes move the versions by themselves.
    static constexpr uint32_t kFormat = 1;

    // Entries of one kind ("art", "audio") in `folder` (made on the first write); `version` names the
    // code that makes them.
    ContentCache(std::string folder, std::string kind, std::string version);

    // $XDG_CACHE_HOME/dustfang-rally, else $HOME/.cache/dustfang-rally; empty when neither is set.
    static std::string DefaultFolder();
    // This build's rasteriser and synthesiser: a change to their sources or to the compiler gives
    // another version.
    static std::string RasterizerVersion();
    static std::string SynthVersion();

    // Where caches made for an engine's libraries keep their entries from now on; empty: nowhere. The
    // program sets DefaultFolder(); tests that build engines leave it, or give their own folder.
    static void SetEngineFolder(std::string folder);
    static const std::string& EngineFolder();

    // The 32-bit values kept for `name` made from `source` (any count), when a sound entry is there.
    template <typename T>
    bool Load(const std::string& name, std::string_view source, std::vector<T>& out) const {
        static_assert(sizeof(T) == 4 && std::is_trivially_copyable_v<T>);
        std::vector<uint32_t> words;
        if (!LoadWords(name, source, words)) return false;
        out.resize(words.size());
        if (!words.empty()) std::memcpy(out.data(), words.data(), words.size() * 4);
        return true;
    }
    bool Load(const std::string& name, std::string_view source, std::vector<uint32_t>& out) const {
        return LoadWords(name, source, out);
    }
    // Keeps them; false (quietly: a cache is only a help) when they cannot be written.
    template <typename T>
    bool Store(const std::string& name, std::string_view source, std::span<const T> values) const {
        static_assert(sizeof(T) == 4 && std::is_trivially_copyable_v<T>);
        return StoreWords(name, source, values.data(), values.size());
    }

    // Where the entry for these inputs lives (tests damage it).
    std::string EntryPath(const std::string& name, std::string_view source) const;
    const std::string& Folder() const { return folder; }

private:
    uint64_t Key(std::string_view source) const;
    bool LoadWords(const std::string& name, std::string_view source, std::vector<uint32_t>& out) const;
    bool StoreWords(const std::string& name, std::string_view source, const void* data, size_t count) const;

    std::string folder;
    std::string kind;
    std::string version;
};

}  // namespace engine
