#include "engine/audio/AudioLibrary.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <utility>

#include "engine/audio/RecipeError.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

AudioLibrary::AudioLibrary(std::string contentDir) : contentDir(std::move(contentDir)) {}

bool AudioLibrary::IsValidName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

std::string AudioLibrary::RecipePath(const std::string& name) const {
    return (fs::path(contentDir) / "audio" / (name + ".json")).string();
}

std::shared_ptr<const AudioClip> AudioLibrary::Get(const std::string& name) {
    auto found = clips.find(name);
    if (found != clips.end()) return found->second;
    if (failed.contains(name)) return nullptr;
    if (!IsValidName(name)) {
        Log::Error("Audio: \"{}\" is no clip name (lower-case letters, digits, _)", name);
        failed.insert(name);
        return nullptr;
    }
    std::string path = RecipePath(name);
    try {
        auto started = std::chrono::steady_clock::now();
        auto clip = std::make_shared<const AudioClip>(Synth::BuildFile(path, path));
        auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        Log::Info("Audio: built {} ({:.2f} s) in {:.0f} ms", name, clip->Length(), ms);
        clips.emplace(name, clip);
        return clip;
    } catch (const RecipeError& e) {
        Log::Error("Audio: {}", e.what());
        failed.insert(name);
        return nullptr;
    }
}

int AudioLibrary::LoadAll() {
    int failures = 0;
    for (const std::string& name : Names()) failures += Get(name) ? 0 : 1;
    return failures;
}

std::vector<std::string> AudioLibrary::Names() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(contentDir) / "audio", ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::string stem = entry.path().stem().string();
        if (IsValidName(stem)) names.push_back(stem);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void AudioLibrary::Clear() {
    clips.clear();
    failed.clear();
}

}  // namespace engine
