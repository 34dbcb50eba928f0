/*
 * Builds one clip straight from its recipe file, writes it as a WAV and prints its measurements.
 * The steps run in a fixed order and each failure returns at once, so the output path is touched
 * only after the recipe has rendered.
 */
#include "engine/audio/AudioRenderCommand.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/RecipeError.h"
#include "engine/audio/Synth.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Log.h"

namespace engine {

int RunAudioRender(const std::string& contentDir, const std::string& name, const std::string& outPath) {
    if (!AudioLibrary::IsValidName(name)) {
        Log::Error("audio render: \"{}\" is no clip name (lower-case letters, digits, _)", name);
        return 1;
    }
    AudioLibrary library(contentDir);
    std::string recipe = library.RecipePath(name);
    AudioClip clip;
    try {
        clip = Synth::BuildFile(recipe, recipe);
    } catch (const std::runtime_error& e) {  // a recipe that cannot be read (ContentError) or rendered
        Log::Error("audio render: {}", e.what());
        return 1;
    }
    std::string error;
    if (!WavWriter::Write(outPath, clip, &error)) {
        Log::Error("audio render: cannot write {}: {}", outPath, error);
        return 2;
    }
    double sum = 0.0;
    // Summed in double: a long clip adds so many small squares that a float total would lose the
    // later ones.
    for (float s : clip.Samples()) sum += static_cast<double>(s) * s;
    // A clip without frames reports 0 here rather than dividing by zero.
    double rms = clip.FrameCount() > 0 ? std::sqrt(sum / clip.FrameCount()) : 0.0;
    fmt::print("{}: {:.3f} s, {} Hz mono, peak {:.3f}, rms {:.3f} -> {}\n", name, clip.Length(), clip.SampleRate(),
               clip.Peak(), rms, outPath);
    return 0;
}

}  // namespace engine
