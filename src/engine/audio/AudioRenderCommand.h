#pragma once
// AudioRenderCommand: `dustfang-rally audio render NAME out.wav`: builds one clip from its recipe and
// writes it as a 16-bit WAV, printing its length and peak.
#include <string>

namespace engine {

// 0 when written; 1 when the recipe is missing or bad; 2 when the file cannot be written.
int RunAudioRender(const std::string& contentDir, const std::string& name, const std::string& outPath);

}  // namespace engine
