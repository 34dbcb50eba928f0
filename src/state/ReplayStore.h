#pragma once
// ReplayStore: the replays the game keeps, in "<data dir>/replays/": the last run ("last.replay") and the
// best run of each section ("best-lvl_L_S.replay"), a won run by its time from the first gas press to the
// finish line. Each file is written whole or not at all (AtomicFile); what an interrupted write left
// behind is pruned at the next write. A section's best is replaced by a faster won run, and by any won
// run once it can no longer be used (damaged, or recorded by another version of the game or its content).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "state/Replay.h"

namespace game {

// ReplayStore: the replay folder of one data directory.
class ReplayStore {
public:
    static constexpr const char* kFolder = "replays";
    static constexpr const char* kExtension = ".replay";
    static constexpr const char* kLastName = "last";

    explicit ReplayStore(const std::string& dataDir);
    const std::string& Folder() const { return folder; }

    // "best-<scene>".
    static std::string BestName(const std::string& scene);
    // The file of a stored replay's name.
    std::string PathOf(const std::string& name) const;
    // A name the store could hold: letters, digits, '-' and '_' only, so it never leaves the folder.
    static bool IsStoredName(const std::string& name);

    // Whether a stored replay can still stand for its section (this game's version and content).
    using Usable = std::function<bool(const Replay&)>;
    struct Kept {
        bool last = false;
        bool best = false;
        std::string error;  // the first write that failed, empty when all went well
    };
    // Keeps `run` as the last run, and as its section's best when it is a won section run faster than the
    // usable best (or there is none).
    Kept Keep(const Replay& run, const Usable& usable) const;

    // A stored replay by name, or nullopt with `error` naming its file.
    std::optional<Replay> Read(const std::string& name, std::string& error) const;

    struct Entry {
        std::string name;
        std::string path;
        uintmax_t bytes = 0;
        std::optional<Replay> replay;
        std::string error;  // why it could not be read
    };
    // Every replay in the folder, by name.
    std::vector<Entry> List() const;

private:
    bool Write(const std::string& name, const std::string& bytes, std::string& error) const;
    void Prune() const;

    std::string folder;
};

}  // namespace game
