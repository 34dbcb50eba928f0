/*
 * Connects a Mixer to an SDL output device. Open creates and starts the device, giving null on
 * failure so that the caller can go on without sound. Once started, SDL calls Callback from its
 * own audio thread whenever it needs more samples, and the mixer fills the buffer there. An id of
 * 0 means no device is open.
 */
#include "engine/audio/AudioDevice.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<AudioDevice> AudioDevice::Open(Mixer& mixer, int bufferFrames) {
    auto device = std::make_unique<AudioDevice>(mixer);
    if (!device->Start(bufferFrames)) return nullptr;
    return device;
}

AudioDevice::AudioDevice(Mixer& mixer) : mixer(mixer) {}

bool AudioDevice::Start(int frames) {
    if (id != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("Audio: no audio subsystem ({}), playing silently", SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = mixer.OutputRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // A request outside 1 to 8192 frames falls back to 512, which also keeps the value within
    // Uint16.
    want.samples = static_cast<Uint16>(frames > 0 && frames <= 8192 ? frames : 512);
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts rate, format and channel count to what the hardware takes, so
    // the callback always sees the mixer's own format.
    SDL_AudioDeviceID opened = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (opened == 0) {
        Log::Warning("Audio: cannot open the audio device ({}), playing silently", SDL_GetError());
        // Undoes the init above; the destructor skips it because id is still 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    sampleRate = have.freq;
    channels = have.channels;
    bufferFrames = have.samples;
    const char* driver = SDL_GetCurrentAudioDriver();
    description = fmt::format("SDL {} {} Hz {}", driver ? driver : "?", sampleRate, channels == 1 ? "mono" : "stereo");
    id = opened;
    // SDL opens devices paused, so no callback runs before this call. The fields above, channels
    // above all, must be set by then because Callback reads them.
    SDL_PauseAudioDevice(id, 0);
    Log::Info("Audio: {} ({} frames a buffer)", description, bufferFrames);
    return true;
}

AudioDevice::~AudioDevice() {
    if (id != 0) {
        // Closing comes before the subsystem is released, and before the members the callback uses
        // are destroyed.
        SDL_CloseAudioDevice(id);  // waits for a running callback to return
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioDevice::Callback(void* userdata, Uint8* stream, int length) {
    auto* self = static_cast<AudioDevice*>(userdata);
    // The length is in bytes: 4096 bytes of stereo float is 4096 / (4 × 2) = 512 frames.
    int frames = length / static_cast<int>(sizeof(float) * self->channels);
    self->mixer.Mix(reinterpret_cast<float*>(stream), frames, self->channels);
}

}  // namespace engine
