#pragma once
// AudioClip: one sound as mono float PCM (samples in -1..1) at a fixed sample rate, shared read-only.
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;  // Hz; every clip the synth builds uses it

    AudioClip() = default;
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kSampleRate);

    const std::string& Name() const { return name; }
    const std::vector<float>& Samples() const { return samples; }
    int SampleRate() const { return sampleRate; }
    int FrameCount() const { return static_cast<int>(samples.size()); }
    // Seconds.
    double Length() const;
    // Largest absolute sample value.
    float Peak() const;

private:
    std::string name;
    std::vector<float> samples;
    int sampleRate = kSampleRate;
};

}  // namespace engine
