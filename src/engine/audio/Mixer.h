#pragma once
// Mixer: sums the playing voices into the output buffer, each voice resampled by its own pitch.
//
// Threading: the main thread changes voices, the audio device's callback thread calls Mix. One mutex
// guards all voice state; Mix holds it for one buffer (a few hundred microseconds at most) and the
// main thread's calls hold it for a few field writes. The audio thread never allocates or frees: a
// finished one-shot is only marked done there and erased by the main thread on its next call.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceHandle.h"

namespace engine {

class Mixer {
public:
    static constexpr float kMinPitch = 0.01f;  // lower values would hold the waveform still
    static constexpr float kMaxPitch = 4.0f;
    // Sounds started on one voice with PlayOneShot that may ring at once; the oldest is cut beyond it.
    static constexpr int kMaxOneShotsPerVoice = 32;
    // Volume changes are ramped over this many seconds (from silence to full) so that changing the
    // volume every frame (fades) does not click.
    static constexpr float kVolumeRampSeconds = 0.005f;
    // The limiter holds the sum at this level; above it a soft clip bends what gets through toward
    // kCeiling, which no output sample passes, so the device never clips.
    static constexpr float kLimiterThreshold = 0.9f;
    static constexpr float kCeiling = 0.98f;

    explicit Mixer(int outputRate = AudioClip::kSampleRate);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int OutputRate() const { return outputRate; }

    // A voice is what an audio source owns: one main clip with volume, pitch and loop, plus the
    // one-shots started on it, which follow its volume and pitch.
    VoiceHandle CreateVoice();
    // Stops everything on the voice; the handle and its copies go dead.
    void DestroyVoice(VoiceHandle voice);
    bool IsAlive(VoiceHandle voice) const;

    // Changing the clip stops the main clip and rewinds it; one-shots go on.
    void SetClip(VoiceHandle voice, std::shared_ptr<const AudioClip> clip);
    std::shared_ptr<const AudioClip> Clip(VoiceHandle voice) const;
    // 0..1; values outside are clamped (a fade that aims past 1 holds at full volume).
    void SetVolume(VoiceHandle voice, float volume);
    float Volume(VoiceHandle voice) const;
    // Playback rate factor: 1 plays as recorded, 0.5 an octave lower at half speed. Clamped to
    // kMinPitch..kMaxPitch.
    void SetPitch(VoiceHandle voice, float pitch);
    float Pitch(VoiceHandle voice) const;
    void SetLoop(VoiceHandle voice, bool loop);
    bool Loop(VoiceHandle voice) const;

    // Plays the main clip from the start (again, if it was playing).
    void Play(VoiceHandle voice);
    // Stops the main clip (rewinding it) and every one-shot of the voice.
    void Stop(VoiceHandle voice);
    // Holds the main clip where it is; Resume goes on from there.
    void Pause(VoiceHandle voice);
    void Resume(VoiceHandle voice);
    // True while the main clip or any one-shot of the voice sounds.
    bool IsPlaying(VoiceHandle voice) const;
    // Position of the main clip in seconds of the clip.
    double Time(VoiceHandle voice) const;
    void SetTime(VoiceHandle voice, double seconds);

    // Plays the clip once on the voice at volume x volumeScale; a scale above 1 plays at full volume.
    void PlayOneShot(VoiceHandle voice, std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // The same on the mixer's own voice (volume 1, pitch 1), for sounds that belong to no source.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    // 0..1, applied to the sum before the limiter.
    void SetMasterVolume(float volume);
    float MasterVolume() const;
    // A muted mixer writes silence while its voices go on playing (so unmuting resumes in step); it
    // moves them on without mixing them (Skip).
    void SetMuted(bool muted);
    bool Muted() const;

    // Voices whose main clip or a one-shot sounds.
    int PlayingVoiceCount() const;

    // Audio thread: writes `frames` frames of `channels` interleaved floats (1 or 2 channels; every
    // voice is mono and sounds equally on both sides).
    void Mix(float* out, int frames, int channels);
    // Moves every voice on by `frames` output frames as Mix would (positions, loops, ends of clips and
    // one-shots, volume ramps) without computing a sample: for output nobody hears (a muted mixer, a
    // headless device that keeps no recording). Positions agree with mixing to rounding.
    void Skip(int64_t frames);

private:
    static constexpr int kChunkFrames = 256;

    struct OneShot {
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;  // samples of the clip
        float scale = 1.0f;
        bool done = false;
    };

    struct Voice {
        uint32_t generation = 1;
        bool alive = false;
        std::shared_ptr<const AudioClip> clip;
        float volume = 1.0f;  // target, 0..1
        float gain = 1.0f;    // ramped toward volume while mixing
        float pitch = 1.0f;
        bool loop = false;
        bool playing = false;
        double position = 0.0;  // samples of the clip
        std::vector<OneShot> oneShots;
    };

    Voice* Find(VoiceHandle voice);
    const Voice* Find(VoiceHandle voice) const;
    void PlayOneShotLocked(Voice& voice, std::shared_ptr<const AudioClip> clip, float volumeScale);
    void MixChunk(float* mono, int frames);
    void MixVoice(Voice& voice, float* mono, int frames);
    void SkipLocked(int64_t frames);
    void SkipVoice(Voice& voice, int64_t frames);
    // Moves a clip's position on by `frames` at `step` samples per frame; false once a clip that does
    // not loop has ended (the test Render makes after each frame).
    static bool Advance(const AudioClip& clip, double& position, double step, bool loop, int64_t frames);
    // Adds clip samples from `position` on at `step` samples per frame, times `scale` and, when given,
    // the gain of each frame; returns false once a clip that does not loop has ended.
    static bool Render(const AudioClip& clip, double& position, double step, bool loop,
                       const float* gainPerFrame, float scale, float* mono, int frames);
    template <bool kRamped>
    static bool RenderWith(const AudioClip& clip, double& position, double step, bool loop,
                           const float* gainPerFrame, float scale, float* mono, int frames);
    void Limit(float* mono, int frames);

    mutable std::mutex lock;
    int outputRate;
    std::vector<Voice> voices;
    std::vector<uint32_t> freeSlots;
    VoiceHandle ownVoice;
    float masterVolume = 1.0f;
    bool muted = false;
    float limiterEnvelope = 0.0f;
    float limiterAttack;  // per-sample coefficients of the level follower
    float limiterRelease;
    std::array<float, kChunkFrames> scratch{};
    std::array<float, kChunkFrames> gains{};  // per-frame gain of the voice being mixed
};

}  // namespace engine
