#pragma once
// SynthRecipeReader: reads a sound recipe (JSON) into a SynthRecipe, checking every field; a wrong,
// missing or unknown field throws a ContentError "FILE: FIELD: what is wrong", a file that cannot be
// opened a RecipeError.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/SynthRecipe.h"
#include "engine/content/ContentError.h"

namespace engine {

class RecordReader;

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
    static SynthRecipe ReadRecipe(const RecordReader& root, const std::string& source,
                                  const std::string& name);
    static void ReadMusic(const RecordReader& root, SynthRecipe& recipe);
    static SynthLayer ReadLayer(const RecordReader& layer, bool instrument, float clipLength, bool looping);
    // One entry of an arrangement: a section, its length and its transposition.
    struct Part {
        std::string path;  // "sections.NAME.tracks", for messages
        int bars = 0;
        int transpose = 0;              // semitones
        const nlohmann::json* section;  // track name -> list of pattern names (not owning)
    };
    static std::vector<Part> ReadArrangement(const RecordReader& root);
    // Plays the list's patterns one after another from `firstStep`; returns the steps played.
    static int PlayPatterns(const nlohmann::json& list, const std::string& path, const RecordReader& patterns,
                            int transpose, int firstStep, std::vector<SynthNote>& notes);
    static SynthTrack ReadTrack(const RecordReader& track, const SynthRecipe& recipe,
                                const std::vector<Part>& arrangement);
    static void ReadPattern(const std::string& text, const std::string& path, int transpose, int firstStep,
                            std::vector<SynthNote>& notes, int& steps);
};

}  // namespace engine
