/*
 * Finds, builds and keeps clips for two threads, the caller's and one worker, with a single mutex
 * guarding the shared maps, queue and counters. A name moves from queue to building and then to
 * clips or failed, and each step happens under the lock so other calls can tell where it stands.
 * Get and the worker both build through Build, unlocked, and hand the result to Keep, which also
 * trims idle clips. The condition variable carries both kinds of news: work to do and a build
 * finished.
 */
#include "engine/audio/AudioLibrary.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <utility>

#include "engine/audio/RecipeError.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthRecipeReader.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

AudioLibrary::AudioLibrary(std::string contentDir, size_t idleBytes)
    : contentDir(std::move(contentDir)), idleBytes(idleBytes) {}

void AudioLibrary::UseCache(std::shared_ptr<const ContentCache> value) {
    std::lock_guard guard(lock);
    cache = std::move(value);
}

std::shared_ptr<const ContentCache> AudioLibrary::CacheIn(const std::string& folder) {
    return std::make_shared<const ContentCache>(folder, "audio", ContentCache::SynthVersion());
}

AudioLibrary::~AudioLibrary() {
    {
        // The flag is set under the lock so that the worker cannot test its wait condition, miss
        // the notification and sleep on. cancel reaches a render already running; without it join
        // would last until that clip was finished.
        std::lock_guard guard(lock);
        stopping = true;
        cancel = true;
        queue.clear();
    }
    changed.notify_all();
    if (worker.joinable()) worker.join();
}

// Slashes and dots are refused, so a name cannot lead out of the audio folder when RecipePath
// joins it.
bool AudioLibrary::IsValidName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

std::string AudioLibrary::RecipePath(const std::string& name) const {
    return (fs::path(contentDir) / "audio" / (name + ".json")).string();
}

std::shared_ptr<const AudioClip> AudioLibrary::Build(const std::string& name) const {
    if (!IsValidName(name)) {
        Log::Error("Audio: \"{}\" is no clip name (lower-case letters, digits, _)", name);
        return nullptr;
    }
    std::string path = RecipePath(name);
    try {
        auto started = std::chrono::steady_clock::now();
        std::ifstream in(path, std::ios::binary);
        if (!in) throw RecipeError(path + ": cannot open the file");
        std::ostringstream text;
        text << in.rdbuf();
        const std::string recipe = text.str();
        // Every clip has the library's rate; a recipe gives the same samples wherever it is built.
        std::vector<float> samples;
        if (cache && cache->Load(name, recipe, samples)) {
            Log::Info("Audio: read {} from the cache", name);
            return std::make_shared<const AudioClip>(name, std::move(samples));
        }
        auto clip =
            std::make_shared<const AudioClip>(Synth::Render(SynthRecipeReader::ReadText(recipe, path, name), &cancel));
        auto ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        Log::Info("Audio: built {} ({:.2f} s) in {:.0f} ms", name, clip->Length(), ms);
        // The cache holds bare samples and a cached clip is made with the default rate, so a clip
        // at another rate would come back at the wrong speed.
        if (cache && clip->SampleRate() == AudioClip::kSampleRate) {
            cache->Store(name, recipe, std::span<const float>(clip->Samples()));
        }
        return clip;
    } catch (const std::runtime_error& e) {  // a recipe that cannot be read (ContentError) or rendered
        Log::Error("Audio: {}", e.what());
        return nullptr;
    } catch (const SynthCancelled&) {
        return nullptr;  // the library is going away; nobody will ask again
    }
}

std::shared_ptr<const AudioClip> AudioLibrary::Get(const std::string& name) {
    {
        std::unique_lock guard(lock);
        // A clip the worker is building or will build soon is waited for rather than built twice.
        auto queued = std::find(queue.begin(), queue.end(), name);
        if (queued != queue.end()) {
            // Taken off the queue, the clip is built on this thread at once instead of after
            // everything queued ahead of it.
            queue.erase(queued);
        } else {
            changed.wait(guard, [&] { return building.empty() || building != name; });
        }
        auto found = clips.find(name);
        if (found != clips.end()) {
            found->second.lastUse = ++uses;
            return found->second.clip;
        }
        if (failed.contains(name)) return nullptr;
    }
    // The lock is free during the build, so the worker can go on and publish its own clips
    // meanwhile.
    std::shared_ptr<const AudioClip> clip = Build(name);
    std::lock_guard guard(lock);
    Keep(name, clip);
    return clip;
}

std::optional<std::shared_ptr<const AudioClip>> AudioLibrary::Poll(const std::string& name) {
    {
        std::lock_guard guard(lock);
        auto found = clips.find(name);
        if (found != clips.end()) {
            found->second.lastUse = ++uses;
            return found->second.clip;
        }
        // A known failure is an answer too: the optional holds a null pointer, while nullopt means
        // ask again later.
        if (failed.contains(name)) return std::shared_ptr<const AudioClip>();
        if (building == name || std::find(queue.begin(), queue.end(), name) != queue.end())
            return std::nullopt;
    }
    // The lock has to be released by here, because PreloadInBackground takes the same
    // non-recursive mutex.
    PreloadInBackground({name});
    return std::nullopt;
}

bool AudioLibrary::IsLoaded(const std::string& name) const {
    std::lock_guard guard(lock);
    return clips.contains(name);
}

size_t AudioLibrary::KeptBytes() const {
    std::lock_guard guard(lock);
    size_t bytes = 0;
    for (const auto& [name, kept] : clips) bytes += kept.clip->Samples().size() * sizeof(float);
    return bytes;
}

void AudioLibrary::Keep(const std::string& name, std::shared_ptr<const AudioClip> clip) {
    if (!clip) {
        // Abandoned at the end goes unremembered; a bad recipe is not tried again.
        if (!cancel) failed.insert(name);
        return;
    }
    Kept& kept = clips[name];
    kept.clip = std::move(clip);
    kept.lastUse = ++uses;
    TrimIdle(name);
}

// Each round sums the idle clips anew and drops the least recently used until the rest fit. With
// the default 41,943,040 bytes, three idle 90 s clips take 47,628,000, so one goes and 31,752,000
// stay. A clip held elsewhere neither counts nor can be dropped.
void AudioLibrary::TrimIdle(const std::string& justBuilt) {
    while (true) {
        size_t idle = 0;
        auto oldest = clips.end();
        for (auto it = clips.begin(); it != clips.end(); ++it) {
            // Only the library holds it: no source plays it and no caller kept it (the caller of Get
            // holds the clip just built until it returns, and will likely let go of it soon).
            const long holders = it->first == justBuilt ? 2 : 1;
            if (it->second.clip.use_count() > holders) continue;
            idle += it->second.clip->Samples().size() * sizeof(float);
            if (oldest == clips.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
        }
        if (idle <= idleBytes || oldest == clips.end()) return;
        // The clip just built stays even when it alone is over the budget: someone is about to ask.
        if (oldest->second.lastUse == uses) return;
        clips.erase(oldest);
    }
}

int AudioLibrary::LoadAll() {
    int failures = 0;
    // A recipe that failed earlier is counted again, since Get returns null for it without another
    // build.
    for (const std::string& name : Names()) failures += Get(name) ? 0 : 1;
    return failures;
}

void AudioLibrary::PreloadInBackground(const std::vector<std::string>& names) {
    std::vector<std::string> wanted = names.empty() ? Names() : names;
    {
        std::lock_guard guard(lock);
        for (const std::string& name : wanted) {
            // Skipping known names keeps each one queued at most once, even when the list repeats
            // it.
            bool known = clips.contains(name) || failed.contains(name) || building == name ||
                         std::find(queue.begin(), queue.end(), name) != queue.end();
            if (!known) queue.push_back(name);
        }
    }
    changed.notify_all();
    // The thread starts with the first request and stays joinable until the destructor joins it,
    // so there is never a second one.
    if (!worker.joinable()) worker = std::thread([this] { Work(); });
}

bool AudioLibrary::IsPreloading() const {
    std::lock_guard guard(lock);
    return !queue.empty() || !building.empty();
}

void AudioLibrary::Work() {
    std::unique_lock guard(lock);
    while (true) {
        changed.wait(guard, [&] { return stopping || !queue.empty(); });
        if (stopping) return;
        building = queue.front();
        queue.pop_front();
        // The local copy lets Build read the name without the lock.
        std::string name = building;
        guard.unlock();
        std::shared_ptr<const AudioClip> clip = Build(name);
        guard.lock();
        // Keep comes before building is cleared, within one hold of the lock, so a waiting Get
        // wakes to find the clip or its failure recorded.
        Keep(name, std::move(clip));
        building.clear();
        changed.notify_all();
    }
}

std::vector<std::string> AudioLibrary::Names() const {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code given, a folder that cannot be opened yields an empty list instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(fs::path(contentDir) / "audio", ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::string stem = entry.path().stem().string();
        if (IsValidName(stem)) names.push_back(stem);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void AudioLibrary::Clear() {
    std::unique_lock guard(lock);
    // Waiting for building as well as the queue matters: a clip finished later would otherwise
    // land in the emptied map. Clearing failed lets bad recipes be tried again.
    changed.wait(guard, [&] { return queue.empty() && building.empty(); });
    clips.clear();
    failed.clear();
}

}  // namespace engine
