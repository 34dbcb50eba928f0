/*
 * Turns float samples into the bytes of a WAV file and saves them. Encode builds the whole file in
 * memory, a 44-byte header followed by the samples, through helpers that append little-endian
 * values. Both Write overloads end in the same path, which encodes first and then opens the file.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}

// Low half first, so 0x00010002 is stored as 02 00 01 00.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> WavWriter::Encode(const std::vector<float>& samples, int sampleRate, int channels) {
    const uint32_t ch = static_cast<uint32_t>(std::max(1, channels));
    const uint32_t rate = static_cast<uint32_t>(std::max(1, sampleRate));
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, hence 36 rather than 44: 100 samples
    // give 200 data bytes, 236 here and a 244-byte file.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);            // size of the format block
    Put16(out, 1);             // integer PCM
    Put16(out, ch);
    Put32(out, rate);
    Put32(out, rate * ch * 2); // bytes a second
    Put16(out, ch * 2);        // bytes a frame
    Put16(out, 16);            // bits a sample
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : samples) {
        // NaN needs its own test because clamp would pass it through, and lround has no defined
        // result for it.
        float clamped = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends in range: 1 becomes 32767, -1 becomes -32767.
        auto v = static_cast<int16_t>(std::lround(clamped * 32767.0f));
        Put16(out, static_cast<uint16_t>(v));
    }
    return out;
}

bool WavWriter::Write(const std::string& path, const std::vector<float>& samples, int sampleRate, int channels,
                      std::string* error) {
    std::vector<uint8_t> bytes = Encode(samples, sampleRate, channels);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late failure such as a full disk still shows in the check
    // below.
    if (out) out.close();
    if (!out) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    return true;
}

bool WavWriter::Write(const std::string& path, const AudioClip& clip, std::string* error) {
    return Write(path, clip.Samples(), clip.SampleRate(), 1, error);
}

}  // namespace engine
