#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/content/ContentCache.h"
#include "engine/content/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem::AudioSystem(Engine& e)
    // Until a test asks (KeepRecording), the null device keeps nothing of what it renders: a minute of
    // stereo is 23 MB that a headless run never reads.
    : engine(e), clips(ContentPath::Root()), out(std::make_unique<NullAudioDevice>(mix, 2, 0.0)) {
    if (!ContentCache::EngineFolder().empty())
        clips.UseCache(AudioLibrary::CacheIn(ContentCache::EngineFolder()));
    // The null device renders in step with real time; the SDL device keeps its own clock.
    hook =
        engine.AddStageHook(Engine::Stage::EndOfFrame, [this] { out->Advance(Time::unscaledDeltaTime()); });
}

AudioSystem::~AudioSystem() {
    engine.RemoveStageHook(hook);
    out.reset();  // the SDL callback stops before the mixer goes
}

AudioSystem& AudioSystem::Get() { return Engine::Current().Module<AudioSystem>(); }

bool AudioSystem::OpenDevice() {
    auto device = AudioDevice::Open(mix);
    if (!device) return false;
    Log::Info("Audio: {}", device->Describe());
    out = std::move(device);
    return true;
}

}  // namespace engine
