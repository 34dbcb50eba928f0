/*
 * Keeps encoded replays as single files in one folder. Keep is the way in: it clears leftovers,
 * encodes the run once, writes it as the last run and, when no usable stored best is as fast,
 * again as the section's best. Read and List are the way out, both through ReplayCodec::Load, so a
 * damaged file yields an error and not a Replay. The object holds just the folder's path, so each
 * call looks at the disk afresh.
 */
#include "state/ReplayStore.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "state/ReplayCodec.h"

namespace game {

namespace fs = std::filesystem;

ReplayStore::ReplayStore(const std::string& dataDir) : folder((fs::path(dataDir) / kFolder).string()) {}

std::string ReplayStore::BestName(const std::string& scene) { return "best-" + scene; }

std::string ReplayStore::PathOf(const std::string& name) const {
    return (fs::path(folder) / (name + kExtension)).string();
}

bool ReplayStore::IsStoredName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    // Plain ranges, unlike isalnum, do not depend on the locale. "best-lvl_3_2" passes; a dot or a
    // slash does not.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
}

bool ReplayStore::Write(const std::string& name, const std::string& bytes, std::string& error) const {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = folder + ": " + ec.message();
        return false;
    }
    return engine::AtomicFile::Write(PathOf(name), bytes, error);
}

void ReplayStore::Prune() const {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (!file.ends_with(std::string(kExtension) + std::string(engine::AtomicFile::kTempSuffix))) continue;
        // Has its own error code because a failed removal stored in ec would end the loop.
        std::error_code removeError;
        fs::remove(it->path(), removeError);
        if (!removeError) engine::Log::Info("Replays: removed {}, left by an interrupted write", file);
    }
}

ReplayStore::Kept ReplayStore::Keep(const Replay& run, const Usable& usable) const {
    Kept kept;
    Prune();
    const std::string bytes = ReplayCodec::Encode(run);
    std::string error;
    kept.last = Write(kLastName, bytes, error);
    if (!kept.last) kept.error = error;
    // Only a section driven with its own car has a best: not the tutorial, nor a section played with the
    // tutorial's car while the tutorial is pending.
    if (!run.Won() || run.scene == "lvl_tutorial" || run.tutorialCar) return kept;
    const std::string bestName = BestName(run.scene);
    std::string readError;
    const std::optional<Replay> best = Read(bestName, readError);
    // A tie leaves the older best in place. An unreadable best counts as none, its error being
    // dropped, and an empty usable skips that test.
    const bool bestStands = best && best->Won() && best->scene == run.scene && (!usable || usable(*best)) &&
                            best->result.finishSeconds <= run.result.finishSeconds;
    if (bestStands) return kept;
    kept.best = Write(bestName, bytes, error);
    // Leaves an error from the last run's write in place, as that one came first.
    if (!kept.best && kept.error.empty()) kept.error = error;
    return kept;
}

std::optional<Replay> ReplayStore::Read(const std::string& name, std::string& error) const {
    const std::string path = PathOf(name);
    std::error_code ec;
    // Gives a missing file its own message, apart from one that Load cannot open.
    if (!fs::exists(path, ec)) {
        error = path + ": no such replay";
        return std::nullopt;
    }
    return ReplayCodec::Load(path, error);
}

std::vector<ReplayStore::Entry> ReplayStore::List() const {
    std::vector<Entry> entries;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        std::error_code typeError;
        if (path.extension() != kExtension || !it->is_regular_file(typeError)) continue;
        Entry entry;
        entry.name = path.stem().string();
        entry.path = path.string();
        std::error_code sizeError;
        entry.bytes = fs::file_size(path, sizeError);
        // A file that fails to decode is still listed, with no replay and the reason in error.
        entry.replay = ReplayCodec::Load(entry.path, entry.error);
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

}  // namespace game
