#pragma once
// SynthRecipeReader: reads a sound recipe (JSON) into a SynthRecipe, checking every field; a wrong,
// missing or unknown field throws a RecipeError "FILE: FIELD: what is wrong".
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/RecipeError.h"
#include "engine/audio/SynthRecipe.h"

namespace engine {

class SynthRecipeReader {
public:
    // Music longer than this would take long to build and much memory to keep (16 MB a 90 s piece).
    static constexpr float kMaxMusicSeconds = 240.0f;

    // `source` names the file in messages; `name` becomes the clip name.
    static SynthRecipe Read(const nlohmann::json& root, const std::string& source, const std::string& name);
    static SynthRecipe ReadText(const std::string& text, const std::string& source, const std::string& name);
    // Reads the file at `path`; the clip name is the file's stem.
    static SynthRecipe ReadFile(const std::string& path, const std::string& source);

    // "C4" = 261.63 Hz, "F#3", "Bb2"; false when `text` is no note name.
    static bool NoteFrequency(const std::string& text, int transpose, float& freq);

private:
    explicit SynthRecipeReader(std::string source) : source(std::move(source)) {}

    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const;
    void CheckKeys(const nlohmann::json& node, const std::string& path,
                   std::initializer_list<const char*> allowed) const;
    float Number(const nlohmann::json& node, const char* key, const std::string& path, float fallback,
                 float min, float max) const;
    float RequiredNumber(const nlohmann::json& node, const char* key, const std::string& path, float min,
                         float max) const;
    int Integer(const nlohmann::json& node, const char* key, const std::string& path, int fallback, int min,
                int max) const;
    bool Bool(const nlohmann::json& node, const char* key, const std::string& path, bool fallback) const;
    std::string String(const nlohmann::json& node, const char* key, const std::string& path) const;
    SynthCurve Curve(const nlohmann::json& value, const std::string& path, bool frequency, float min,
                     float max) const;

    void ReadTop(const nlohmann::json& root, SynthRecipe& recipe) const;
    void ReadMusic(const nlohmann::json& root, SynthRecipe& recipe) const;
    SynthLayer ReadLayer(const nlohmann::json& node, const std::string& path, bool instrument,
                         float clipLength, bool looping) const;
    SynthEnvelope ReadEnvelope(const nlohmann::json& node, const std::string& path) const;
    SynthModulation ReadModulation(const nlohmann::json& node, const std::string& path, float maxDepth) const;
    std::vector<SynthEffect> ReadEffects(const nlohmann::json& parent, const std::string& path) const;
    SynthEffect ReadEffect(const nlohmann::json& node, const std::string& path) const;
    // One entry of an arrangement: a section, its length and its transposition.
    struct Part {
        std::string path;  // "sections.NAME.tracks", for messages
        int bars = 0;
        int transpose = 0;              // semitones
        const nlohmann::json* section;  // track name -> list of pattern names (not owning)
    };
    std::vector<Part> ReadArrangement(const nlohmann::json& root) const;
    // "name", "name+N", "name-N" into the name and N semitones.
    void SplitTransposition(const std::string& entry, const std::string& path, std::string& name,
                            int& transpose) const;
    // Plays the list's patterns one after another from `firstStep`; returns the steps played.
    int PlayPatterns(const nlohmann::json& list, const std::string& path, const nlohmann::json& patterns,
                     const std::string& patternsPath, int transpose, int firstStep,
                     std::vector<SynthNote>& notes) const;
    SynthTrack ReadTrack(const nlohmann::json& node, const std::string& path, const SynthRecipe& recipe,
                         const std::vector<Part>& arrangement) const;
    void ReadPattern(const std::string& text, const std::string& path, int transpose, int firstStep,
                     std::vector<SynthNote>& notes, int& steps) const;

    std::string source;
};

}  // namespace engine
