// Audio: what one mixed voice costs per buffer, and how long the synth takes to build clips.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"

namespace {

std::shared_ptr<const engine::AudioClip> Tone() {
    std::vector<float> s(engine::AudioClip::kSampleRate);
    for (size_t i = 0; i < s.size(); ++i) {
        s[i] = 0.2f * std::sin(2.0f * std::numbers::pi_v<float> * 220.0f * static_cast<float>(i) / 44100.0f);
    }
    return std::make_shared<const engine::AudioClip>("tone", std::move(s));
}

// One SDL buffer (512 stereo frames, 11.6 ms of sound) with N looping voices at different pitches;
// the per-voice figure is the time divided by N.
void BM_MixBuffer(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    engine::Mixer mixer;
    auto clip = Tone();
    for (int i = 0; i < voices; ++i) {
        engine::VoiceHandle v = mixer.CreateVoice();
        mixer.SetClip(v, clip);
        mixer.SetLoop(v, true);
        mixer.SetPitch(v, 0.8f + 0.01f * static_cast<float>(i));
        mixer.Play(v);
    }
    std::vector<float> out(512 * 2);
    for (auto _ : state) {
        mixer.Mix(out.data(), 512, 2);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voice_frames/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 512.0 * voices, benchmark::Counter::kIsRate);
    // Seconds per voice per buffer.
    state.counters["per_voice"] = benchmark::Counter(
        voices, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixBuffer)->Arg(1)->Arg(8)->Arg(32)->Arg(64);

void BM_BuildClip(benchmark::State& state, const char* name) {
    std::string path =
        (std::filesystem::path(DFR_SOURCE_CONTENT_DIR) / "audio" / (std::string(name) + ".json")).string();
    for (auto _ : state) {
        engine::AudioClip clip = engine::Synth::BuildFile(path, path);
        benchmark::DoNotOptimize(clip.Samples().data());
    }
}
BENCHMARK_CAPTURE(BM_BuildClip, engine, "engine")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildClip, zombie_roar1, "zombie_roar1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildClip, music_level_road, "music_level_road")->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
