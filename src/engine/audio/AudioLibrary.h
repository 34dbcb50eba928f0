#pragma once
// AudioLibrary: the game's clips by name, each built from content/audio/NAME.json on first use and kept.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioLibrary {
public:
    // `contentDir` is the content folder that holds audio/.
    explicit AudioLibrary(std::string contentDir);

    // The clip, or null when its recipe is missing or bad (logged once with file and field).
    std::shared_ptr<const AudioClip> Get(const std::string& name);
    bool IsLoaded(const std::string& name) const { return clips.contains(name); }
    // Builds every recipe of the folder now (a loading screen's work); returns how many failed.
    int LoadAll();
    // Recipe names found in the folder, sorted.
    std::vector<std::string> Names() const;
    std::string RecipePath(const std::string& name) const;
    // Forgets every built clip; voices still playing one keep it alive until they let go.
    void Clear();

    // Names are lower-case letters, digits and '_' (they become file names).
    static bool IsValidName(const std::string& name);

private:
    std::string contentDir;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips;
    std::set<std::string> failed;
};

}  // namespace engine
