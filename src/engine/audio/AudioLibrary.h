#pragma once
// AudioLibrary: the game's clips by name, each built from content/audio/NAME.json on first use and kept.
//
// Building a music piece takes up to a second, more than a scene may spend loading, so the start-up
// and the scenes call PreloadInBackground: one worker thread builds the named clips while the game
// goes on, Poll asks without waiting, and Get waits only for a clip still in the worker's hands. All
// other calls belong to the main thread.
//
// A music piece of 90 s is 16 MB of samples: clips that nobody holds any more are kept only up to
// kIdleBytes, the ones used longest ago dropped first (and built again when asked for).
//
// With a cache (ContentCache of kind "audio"), a clip built before, by this program or an earlier run,
// is read from disk instead of synthesised again.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/ContentCache.h"

namespace engine {

class AudioLibrary {
public:
    // Bytes of samples kept of clips that no one holds: room for the menu's piece and a level's.
    static constexpr size_t kIdleBytes = 40u << 20;

    // `contentDir` is the content folder that holds audio/; `idleBytes` the room for unheld clips.
    explicit AudioLibrary(std::string contentDir, size_t idleBytes = kIdleBytes);
    // Stops the worker: the clip in its hands is abandoned, the rest of its queue dropped.
    ~AudioLibrary();
    AudioLibrary(const AudioLibrary&) = delete;
    AudioLibrary& operator=(const AudioLibrary&) = delete;

    // The clip, or null when its recipe is missing or bad (logged once with file and field).
    std::shared_ptr<const AudioClip> Get(const std::string& name);
    // Without waiting: nothing while the clip is still being built or waits for the worker (asking
    // queues it when it is neither built nor queued), else what Get would give.
    std::optional<std::shared_ptr<const AudioClip>> Poll(const std::string& name);
    bool IsLoaded(const std::string& name) const;
    // Bytes of samples of every clip kept.
    size_t KeptBytes() const;
    // Builds every recipe of the folder now; returns how many failed.
    int LoadAll();
    // Queues clips for the worker thread (all recipes of the folder when `names` is empty).
    void PreloadInBackground(const std::vector<std::string>& names = {});
    // True while the worker has clips left to build.
    bool IsPreloading() const;
    // Recipe names found in the folder, sorted.
    std::vector<std::string> Names() const;
    std::string RecipePath(const std::string& name) const;
    // Forgets every built clip (after the worker's queue is done); voices still playing one keep it
    // alive until they let go.
    void Clear();

    // Clips read from and written to `cache` from now on; null: none. Call before the worker starts.
    void UseCache(std::shared_ptr<const ContentCache> cache);
    // A cache of clips in `folder` for this build's synthesiser.
    static std::shared_ptr<const ContentCache> CacheIn(const std::string& folder);

    // Names are lower-case letters, digits and '_' (they become file names).
    static bool IsValidName(const std::string& name);

private:
    // Builds without holding the lock; null on a bad recipe (logged).
    std::shared_ptr<const AudioClip> Build(const std::string& name) const;
    void Work();
    // Keeps a built clip (or its failure) and trims the idle ones; the lock is held.
    void Keep(const std::string& name, std::shared_ptr<const AudioClip> clip);
    // Drops the unheld clips used longest ago while they take more than idleBytes; never `justBuilt`.
    void TrimIdle(const std::string& justBuilt);

    struct Kept {
        std::shared_ptr<const AudioClip> clip;
        uint64_t lastUse = 0;  // a counter of Get and Poll calls: lower was asked for longer ago
    };

    std::string contentDir;
    std::shared_ptr<const ContentCache> cache;  // set before the worker starts, read by it
    size_t idleBytes;
    mutable std::mutex lock;
    std::condition_variable changed;
    std::map<std::string, Kept> clips;
    uint64_t uses = 0;
    std::atomic<bool> cancel{false};
    std::set<std::string> failed;
    std::deque<std::string> queue;  // waiting for the worker
    std::string building;           // in the worker's hands ("" when none)
    bool stopping = false;
    std::thread worker;
};

}  // namespace engine
