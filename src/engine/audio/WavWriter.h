#pragma once
// WavWriter: writes float PCM as a 16-bit PCM WAV file (RIFF, little-endian, interleaved channels).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class WavWriter {
public:
    // The whole file's bytes; samples outside -1..1 are clamped.
    static std::vector<uint8_t> Encode(const std::vector<float>& samples, int sampleRate, int channels);
    // False, with the reason in `error` when given, when the file cannot be written.
    static bool Write(const std::string& path, const std::vector<float>& samples, int sampleRate, int channels,
                      std::string* error = nullptr);
    static bool Write(const std::string& path, const AudioClip& clip, std::string* error = nullptr);
};

}  // namespace engine
