#pragma once
// AudioDevice: the SDL audio output; SDL's callback thread pulls each buffer from the mixer.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/Mixer.h"

namespace engine {

class AudioDevice : public AudioOutput {
public:
    // Opens the default output as float stereo at the mixer's rate (SDL converts if the hardware
    // differs). Returns null, with a warning in the log, when there is no usable device; the caller
    // then uses a NullAudioDevice.
    static std::unique_ptr<AudioDevice> Open(Mixer& mixer, int bufferFrames = 512);
    // A closed device; Start opens it.
    explicit AudioDevice(Mixer& mixer);
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    int SampleRate() const override { return sampleRate; }
    int Channels() const override { return channels; }
    void Advance(double) override {}
    const char* Describe() const override { return description.c_str(); }
    int BufferFrames() const { return bufferFrames; }
    bool IsOpen() const { return id != 0; }
    // Opens the device and starts the callback; false (logged) when no device can be had.
    bool Start(int bufferFrames);

private:
    static void Callback(void* userdata, Uint8* stream, int length);

    Mixer& mixer;  // not owning: the application owns the mixer and outlives its devices
    SDL_AudioDeviceID id = 0;
    int sampleRate = 0;
    int channels = 0;
    int bufferFrames = 0;
    std::string description;
};

}  // namespace engine
