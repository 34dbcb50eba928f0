#pragma once
// AudioSystem: the engine's sound service: one mixer, its output (the SDL device in a window, the null
// device headless) and the clip library. Audio sources make their voices here.
#include <memory>
#include <string>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioSystem : public EngineModule {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;
    static AudioSystem& Get();

    Mixer& mixer() { return mix; }
    AudioLibrary& library() { return clips; }
    AudioOutput& output() { return *out; }
    // Opens the SDL audio device; stays on the null device (logged) when none can be had.
    bool OpenDevice();
    // The clip by name from content/audio (null and logged once when it cannot be built).
    std::shared_ptr<const AudioClip> Clip(const std::string& name) { return clips.Get(name); }

private:
    Engine& engine;
    Mixer mix;
    AudioLibrary clips;
    std::unique_ptr<AudioOutput> out;
    int hook = 0;
};

}  // namespace engine
