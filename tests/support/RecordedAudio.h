#pragma once
// RecordedAudio: what the headless audio device plays, for tests of sounds: short sine tones to stand in for
// the shipped clips, and the loudest sample of what the next frames play.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"

namespace testing_support {

// A sine tone of this length and loudness.
inline std::shared_ptr<const engine::AudioClip> Tone(const char* name, float seconds, float amplitude) {
    std::vector<float> s(static_cast<size_t>(seconds * engine::AudioClip::kSampleRate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = amplitude * std::sin(static_cast<float>(i) * 0.05f);
    return std::make_shared<engine::AudioClip>(name, std::move(s));
}

inline engine::NullAudioDevice& RecordingDevice() {
    return dynamic_cast<engine::NullAudioDevice&>(engine::AudioSystem::Get().output());
}

// Loudest sample the device plays while `frames(n)` runs n frames of 1/60 s.
inline float PeakOfNextFrames(int n, const std::function<void(int)>& frames) {
    engine::NullAudioDevice& device = RecordingDevice();
    device.KeepRecording(n / 60.0 + 1.0);
    const size_t from = device.Recording().size();
    frames(n);
    const auto& r = device.Recording();
    float peak = 0.0f;
    for (size_t i = from; i < r.size(); ++i) peak = std::max(peak, std::fabs(r[i]));
    return peak;
}

}  // namespace testing_support
