#pragma once
// AudioLibrary: the game's clips by name, each built from content/audio/NAME.json on first use and kept.
//
// Building the music takes a few hundred milliseconds, more than a scene may spend loading, so a
// loading screen can call PreloadInBackground: one worker thread builds the named clips while the
// game goes on, and Get waits only for a clip still in the worker's hands. All other calls belong to
// the main thread. With a cache (ContentCache of kind "audio"), a clip built before, by this program or
// an earlier run, is read from disk instead of synthesised again.
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/ContentCache.h"

namespace engine {

class AudioLibrary {
public:
    // `contentDir` is the content folder that holds audio/.
    explicit AudioLibrary(std::string contentDir);
    // Waits for the worker to finish the clip in its hands; the rest of its queue is dropped.
    ~AudioLibrary();
    AudioLibrary(const AudioLibrary&) = delete;
    AudioLibrary& operator=(const AudioLibrary&) = delete;

    // The clip, or null when its recipe is missing or bad (logged once with file and field).
    std::shared_ptr<const AudioClip> Get(const std::string& name);
    bool IsLoaded(const std::string& name) const;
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

    std::string contentDir;
    std::shared_ptr<const ContentCache> cache;  // set before the worker starts, read by it
    mutable std::mutex lock;
    std::condition_variable changed;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips;
    std::set<std::string> failed;
    std::deque<std::string> queue;  // waiting for the worker
    std::string building;           // in the worker's hands ("" when none)
    bool stopping = false;
    std::thread worker;
};

}  // namespace engine
