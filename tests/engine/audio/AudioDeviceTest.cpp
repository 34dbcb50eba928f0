// AudioDevice: the SDL callback thread pulls sound from the mixer while the main thread changes voices.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

namespace engine {
namespace {

TEST(AudioDeviceTest, CallbackThreadAdvancesVoicesStartedOnTheMainThread) {
    Mixer mixer;
    std::unique_ptr<AudioDevice> device = AudioDevice::Open(mixer, 512);
    if (!device) GTEST_SKIP() << "no SDL audio device here (set SDL_AUDIODRIVER=dummy)";
    EXPECT_EQ(device->SampleRate(), mixer.OutputRate());
    EXPECT_EQ(device->Channels(), 2);

    auto clip = std::make_shared<const AudioClip>("tone", std::vector<float>(AudioClip::kSampleRate * 5, 0.2f));
    VoiceHandle v = mixer.CreateVoice();
    mixer.SetClip(v, clip);
    mixer.SetLoop(v, true);
    mixer.Play(v);
    // Change the voice from this thread while the callback mixes it.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (mixer.Time(v) < 0.05 && std::chrono::steady_clock::now() < until) {
        mixer.SetPitch(v, mixer.Pitch(v) > 1.0f ? 0.9f : 1.1f);
        mixer.SetVolume(v, 0.5f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_GE(mixer.Time(v), 0.05) << "the audio callback never ran";
    device.reset();  // closing waits for the callback, after which the mixer is ours alone
    double stopped = mixer.Time(v);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(mixer.Time(v), stopped);
}

}  // namespace
}  // namespace engine
