/*
 * Mixes the main clips and one-shots of many voices into one mono stream and copies it to each
 * output channel. Control calls and mixing take the same lock, so a change lands between two
 * blocks, never inside one. Voices sit in reused slots, and a handle's generation must match its
 * slot's, so handles of destroyed voices find nothing. Mix works in chunks: voices are added up,
 * scaled by the master volume, then limited. While muted, and in Skip, positions and ramps move on
 * by the same rules without any sound being rendered.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// std::clamp would hand a NaN through, and a single NaN gain would spoil the summed samples and
// then stay in the limiter's level follower. It counts as silence instead.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

// A NaN falls back to the clip's own speed.
float ClampPitch(float v) { return std::isnan(v) ? 1.0f : std::clamp(v, Mixer::kMinPitch, Mixer::kMaxPitch); }

// Above the knee the curve bends smoothly toward the ceiling and never passes it.
float SoftClip(float x) {
    // tanh starts with slope 1, so the curve leaves the straight part without a corner. A level
    // that is kRoom above the knee comes out at kKnee + 0.76 * kRoom.
    constexpr float kKnee = Mixer::kLimiterThreshold;
    constexpr float kRoom = Mixer::kCeiling - kKnee;
    float a = std::fabs(x);
    if (a <= kKnee) return x;
    float bent = kKnee + kRoom * std::tanh((a - kKnee) / kRoom);
    return std::copysign(bent, x);
}

}  // namespace

// The rates below are computed from the member, since the parameter of the same name may be 0 or
// negative. At 44100 Hz the follower covers about 4.4 % of the distance to a louder level per
// frame, and falls to 37 % of its value after 6615 silent frames.
Mixer::Mixer(int outputRate) : outputRate(outputRate > 0 ? outputRate : AudioClip::kSampleRate) {
    // Level follower of the limiter: 0.5 ms attack, 150 ms release (time constants). The short attack
    // lets the first few samples of a sudden pile-up through to the soft clip, which rounds them off.
    limiterAttack = 1.0f - std::exp(-1.0f / (0.0005f * static_cast<float>(this->outputRate)));
    limiterRelease = 1.0f - std::exp(-1.0f / (0.150f * static_cast<float>(this->outputRate)));
    // Carries the one-shots played without a handle; DestroyVoice refuses to remove it.
    ownVoice = CreateVoice();
}

VoiceHandle Mixer::CreateVoice() {
    std::lock_guard guard(lock);
    uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(voices.size());
        voices.emplace_back();
    }
    Voice& v = voices[index];
    // Generation and one-shot storage are taken out before the slot is reset. If the generation
    // started over, a handle from an earlier owner could match the new voice.
    uint32_t generation = v.generation;
    std::vector<OneShot> keep = std::move(v.oneShots);  // keeps its capacity for the next owner
    keep.clear();
    v = Voice{};
    v.generation = generation;
    v.alive = true;
    v.oneShots = std::move(keep);
    return VoiceHandle{index, generation};
}

void Mixer::DestroyVoice(VoiceHandle voice) {
    std::lock_guard guard(lock);
    Voice* v = Find(voice);
    if (!v || voice == ownVoice) return;
    v->alive = false;
    v->playing = false;
    v->clip.reset();
    v->oneShots.clear();
    // Makes all existing handles to this slot stale before it is offered again. A counter that
    // would wrap to 0 goes on at 1.
    v->generation = v->generation + 1 == 0 ? 1 : v->generation + 1;
    freeSlots.push_back(voice.index);
}

bool Mixer::IsAlive(VoiceHandle voice) const {
    std::lock_guard guard(lock);
    return Find(voice) != nullptr;
}

// The caller must hold the lock and drop the pointer before releasing it: CreateVoice can grow the
// vector and move the voices.
Mixer::Voice* Mixer::Find(VoiceHandle voice) {
    if (!voice.IsValid() || voice.index >= voices.size()) return nullptr;
    Voice& v = voices[voice.index];
    return v.alive && v.generation == voice.generation ? &v : nullptr;
}

// The cast only shares the lookup, which changes nothing; the result is const again.
const Mixer::Voice* Mixer::Find(VoiceHandle voice) const { return const_cast<Mixer*>(this)->Find(voice); }

void Mixer::SetClip(VoiceHandle voice, std::shared_ptr<const AudioClip> clip) {
    std::lock_guard guard(lock);
    if (Voice* v = Find(voice)) {
        v->clip = std::move(clip);
        // A new clip does not play by itself, and the old position could lie beyond its end.
        // One-shots on the voice carry on.
        v->playing = false;
        v->position = 0.0;
    }
}

std::shared_ptr<const AudioClip> Mixer::Clip(VoiceHandle voice) const {
    std::lock_guard guard(lock);
    const Voice* v = Find(voice);
    return v ? v->clip : nullptr;
}

void Mixer::SetVolume(VoiceHandle voice, float volume) {
    std::lock_guard guard(lock);
    if (Voice* v = Find(voice)) v->volume = Clamp01(volume);
}

float Mixer::Volume(VoiceHandle voice) const {
    std::lock_guard guard(lock);
    const Voice* v = Find(voice);
    return v ? v->volume : 0.0f;
}

void Mixer::SetPitch(VoiceHandle voice, float pitch) {
    std::lock_guard guard(lock);
    if (Voice* v = Find(voice)) v->pitch = ClampPitch(pitch);
}

float Mixer::Pitch(VoiceHandle voice) const {
    std::lock_guard guard(lock);
    const Voice* v = Find(voice);
    return v ? v->pitch : 1.0f;
}

void Mixer::SetLoop(VoiceHandle voice, bool loop) {
    std::lock_guard guard(lock);
    if (Voice* v = Find(voice)) v->loop = loop;
}

bool Mixer::Loop(VoiceHandle voice) const {
    std::lock_guard guard(lock);
    const Voice* v = Find(voice);
    return v && v->loop;
}

void Mixer::Play(VoiceHandle voice) {
    std::lock_guard guard(lock);
    Voice* v = Find(voice);
    if (!v || !v->clip || v->clip->FrameCount() == 0) return;
    // Play on a voice that is already playing starts the clip over, but leaves its gain alone so
    // that a volume ramp under way continues without a jump.
    v->position = 0.0;
    // A voice that was silent starts at its volume at once; the clip's own attack shapes the start.
    if (!v->playing) v->gain = v->volume;
    v->playing = true;
}

void Mixer::Stop(VoiceHandle voice) {
    std::lock_guard guard(lock);
    if (Voice* v = Find(voice)) {
        v->playing = false;
        v->position = 0.0;
        // Stop ends the one-shots as well, unlike Pause.
        v->oneShots.clear();
    }
}

void Mixer::Pause(VoiceHandle voice) {
    std::lock_guard guard(lock);
    // The position stays for Resume. One-shots keep sounding, so IsPlaying can still be true after
    // a pause.
    if (Voice* v = Find(voice)) v->playing = false;
}

void Mixer::Resume(VoiceHandle voice) {
    std::lock_guard guard(lock);
    Voice* v = Find(voice);
    // A voice that is already playing is left alone, as setting its gain would cut a running ramp
    // short.
    if (!v || v->playing || !v->clip || v->clip->FrameCount() == 0) return;
    v->gain = v->volume;
    v->playing = true;
}

bool Mixer::IsPlaying(VoiceHandle voice) const {
    std::lock_guard guard(lock);
    const Voice* v = Find(voice);
    if (!v) return false;
    if (v->playing) return true;
    return std::any_of(v->oneShots.begin(), v->oneShots.end(), [](const OneShot& s) { return !s.done; });
}

double Mixer::Time(VoiceHandle voice) const {
    std::lock_guard guard(lock);
    const Voice* v = Find(voice);
    if (!v || !v->clip) return 0.0;
    // Time within the clip, not time heard: at pitch 2 it runs twice as fast as the clock.
    return v->position / v->clip->SampleRate();
}

void Mixer::SetTime(VoiceHandle voice, double seconds) {
    std::lock_guard guard(lock);
    Voice* v = Find(voice);
    if (!v || !v->clip || std::isnan(seconds)) return;
    double frames = static_cast<double>(v->clip->FrameCount());
    // Ends at the last frame: 5 s into a one-second clip of 44100 frames gives position 44099. The
    // inner max keeps the upper bound from falling below 0 for an empty clip.
    v->position = std::clamp(seconds * v->clip->SampleRate(), 0.0, std::max(0.0, frames - 1.0));
}

void Mixer::PlayOneShot(VoiceHandle voice, std::shared_ptr<const AudioClip> clip, float volumeScale) {
    std::lock_guard guard(lock);
    if (Voice* v = Find(voice)) PlayOneShotLocked(*v, std::move(clip), volumeScale);
}

void Mixer::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    std::lock_guard guard(lock);
    if (Voice* v = Find(ownVoice)) PlayOneShotLocked(*v, std::move(clip), volumeScale);
}

// The caller holds the lock, which is not recursive.
void Mixer::PlayOneShotLocked(Voice& voice, std::shared_ptr<const AudioClip> clip, float volumeScale) {
    // Finished one-shots are erased here, on the main thread, so the audio thread never frees a clip.
    std::erase_if(voice.oneShots, [](const OneShot& s) { return s.done; });
    if (!clip || clip->FrameCount() == 0) return;
    // Only unfinished one-shots are left to count, so a full voice gives up its oldest one even
    // though it is still sounding.
    if (static_cast<int>(voice.oneShots.size()) >= kMaxOneShotsPerVoice)
        voice.oneShots.erase(voice.oneShots.begin());
    // The gain may jump to the volume only while the voice is silent; otherwise the sounds already
    // running would click.
    if (voice.oneShots.empty() && !voice.playing) voice.gain = voice.volume;
    voice.oneShots.push_back(OneShot{std::move(clip), 0.0, Clamp01(volumeScale), false});
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard guard(lock);
    masterVolume = Clamp01(volume);
}

float Mixer::MasterVolume() const {
    std::lock_guard guard(lock);
    return masterVolume;
}

void Mixer::SetMuted(bool value) {
    std::lock_guard guard(lock);
    muted = value;
}

bool Mixer::Muted() const {
    std::lock_guard guard(lock);
    return muted;
}

int Mixer::PlayingVoiceCount() const {
    std::lock_guard guard(lock);
    int count = 0;
    for (const Voice& v : voices) {
        if (!v.alive) continue;
        bool sounding = v.playing || std::any_of(v.oneShots.begin(), v.oneShots.end(),
                                                 [](const OneShot& s) { return !s.done; });
        count += sounding ? 1 : 0;
    }
    return count;
}

void Mixer::Mix(float* out, int frames, int channels) {
    if (!out || frames <= 0 || channels <= 0) return;
    std::lock_guard guard(lock);
    // Positions advance under the mute, so after unmuting each sound is where it would have been.
    if (muted) {
        std::fill(out, out + static_cast<size_t>(frames) * channels, 0.0f);
        SkipLocked(frames);
        return;
    }
    int done = 0;
    while (done < frames) {
        // The scratch and gain buffers are reused for each chunk, so a request longer than
        // kChunkFrames takes several rounds.
        int n = std::min(kChunkFrames, frames - done);
        float* mono = scratch.data();
        std::fill(mono, mono + n, 0.0f);
        MixChunk(mono, n);
        float* dst = out + static_cast<size_t>(done) * channels;
        for (int f = 0; f < n; ++f) {
            for (int c = 0; c < channels; ++c) dst[f * channels + c] = mono[f];
        }
        done += n;
    }
}

void Mixer::Skip(int64_t frames) {
    if (frames <= 0) return;
    std::lock_guard guard(lock);
    SkipLocked(frames);
}

void Mixer::SkipLocked(int64_t frames) {
    for (Voice& v : voices) {
        if (v.alive) SkipVoice(v, frames);
    }
    // The limiter heard silence: its level follower relaxes as it would over silent frames.
    limiterEnvelope *= std::pow(1.0f - limiterRelease, static_cast<float>(frames));
}

// Has to follow MixVoice step by step, or a voice would come out of a mute at another gain or
// position than if it had been mixed.
void Mixer::SkipVoice(Voice& voice, int64_t frames) {
    bool anyOneShot = false;
    for (const OneShot& s : voice.oneShots) anyOneShot = anyOneShot || !s.done;
    if (!voice.playing && !anyOneShot) {
        voice.gain = voice.volume;
        return;
    }
    if (voice.gain != voice.volume) {
        const float ramped =
            static_cast<float>(frames) / (kVolumeRampSeconds * static_cast<float>(outputRate));
        // The ramp moves by the same amount per frame as in MixVoice, multiplied by the frames
        // skipped, and stops at the target.
        voice.gain = voice.gain < voice.volume ? std::min(voice.volume, voice.gain + ramped)
                                               : std::max(voice.volume, voice.gain - ramped);
    }
    if (voice.playing && voice.clip) {
        double step = voice.pitch * voice.clip->SampleRate() / static_cast<double>(outputRate);
        voice.playing = Advance(*voice.clip, voice.position, step, voice.loop, frames);
        if (!voice.playing) voice.position = 0.0;
    }
    for (OneShot& s : voice.oneShots) {
        if (s.done) continue;
        double step = voice.pitch * s.clip->SampleRate() / static_cast<double>(outputRate);
        s.done = !Advance(*s.clip, s.position, step, false, frames);
    }
}

// Returns false once the clip has ended. With 100 samples, position 90, step 2 and 10 frames, the
// position reaches 110: a looping clip goes on at 10, any other ends and is set back to 0.
bool Mixer::Advance(const AudioClip& clip, double& position, double step, bool loop, int64_t frames) {
    const double length = static_cast<double>(clip.Samples().size());
    if (length == 0.0) return false;
    double pos = position + step * static_cast<double>(frames);
    if (pos >= length) {
        if (!loop) {
            position = 0.0;
            return false;
        }
        pos = std::fmod(pos, length);
    }
    position = pos;
    return true;
}

void Mixer::MixChunk(float* mono, int frames) {
    for (Voice& v : voices) {
        if (v.alive) MixVoice(v, mono, frames);
    }
    // Applied before the limiter, which therefore judges the level that really goes out.
    for (int f = 0; f < frames; ++f) mono[f] *= masterVolume;
    Limit(mono, frames);
}

void Mixer::MixVoice(Voice& voice, float* mono, int frames) {
    bool anyOneShot = false;
    for (const OneShot& s : voice.oneShots) anyOneShot = anyOneShot || !s.done;
    if (!voice.playing && !anyOneShot) {
        // Nothing is heard, so a volume change needs no ramp and is taken over at once.
        voice.gain = voice.volume;
        return;
    }
    // Gain per frame, ramped toward the target volume; a voice already at its volume (nearly always)
    // is mixed at that one gain.
    const float* ramp = nullptr;
    float steady = voice.gain;
    if (voice.gain != voice.volume) {
        const float rampStep = 1.0f / (kVolumeRampSeconds * static_cast<float>(outputRate));
        float g = voice.gain;
        for (int f = 0; f < frames; ++f) {
            if (g < voice.volume)
                g = std::min(voice.volume, g + rampStep);
            else if (g > voice.volume)
                g = std::max(voice.volume, g - rampStep);
            gains[f] = g;
        }
        // The next chunk takes the ramp up from here.
        voice.gain = g;
        ramp = gains.data();
        // The ramp already holds the voice's whole gain; a second factor would apply it twice.
        // One-shots still multiply their own scale in.
        steady = 1.0f;
    }

    if (voice.playing && voice.clip) {
        // Clip frames per output frame: a 22050 Hz clip at pitch 1.5 on a 44100 Hz output moves
        // 0.75 frames each time.
        double step = voice.pitch * voice.clip->SampleRate() / static_cast<double>(outputRate);
        voice.playing = Render(*voice.clip, voice.position, step, voice.loop, ramp, steady, mono, frames);
        if (!voice.playing) voice.position = 0.0;
    }
    for (OneShot& s : voice.oneShots) {
        if (s.done) continue;
        double step = voice.pitch * s.clip->SampleRate() / static_cast<double>(outputRate);
        s.done = !Render(*s.clip, s.position, step, false, ramp, steady * s.scale, mono, frames);
    }
}

bool Mixer::Render(const AudioClip& clip, double& position, double step, bool loop, const float* gainPerFrame,
                   float scale, float* mono, int frames) {
    // The choice is made once per call, so the inner loop carries no test for a ramp.
    return gainPerFrame ? RenderWith<true>(clip, position, step, loop, gainPerFrame, scale, mono, frames)
                        : RenderWith<false>(clip, position, step, loop, nullptr, scale, mono, frames);
}

template <bool kRamped>
bool Mixer::RenderWith(const AudioClip& clip, double& position, double step, bool loop,
                       const float* gainPerFrame, float scale, float* mono, int frames) {
    const std::vector<float>& s = clip.Samples();
    const size_t n = s.size();
    if (n == 0) return false;
    const double length = static_cast<double>(n);
    double pos = position;
    // Adds a value interpolated between sample i and its successor b: at position 2.25, between
    // 0.4 and 0.8, it is 0.5. Adding rather than storing lets voices pile up in the same buffer.
    auto add = [&](int f, size_t i, float b) {
        const float frac = static_cast<float>(pos - static_cast<double>(i));
        const float a = s[i];
        if constexpr (kRamped) {
            mono[f] += (a + (b - a) * frac) * gainPerFrame[f] * scale;
        } else {
            mono[f] += (a + (b - a) * frac) * scale;
        }
    };
    for (int f = 0; f < frames;) {
        // The frames that surely read two samples inside the clip need no end test (one frame of
        // margin keeps the rounding of the running position on the safe side).
        const double room = (length - 1.0 - pos) / step - 1.0;
        // With 100 samples, position 90 and step 2, room is 3.5, so 3 frames (90, 92, 94) run
        // without a test. Those at 96 and 98 take the checked path below, which handles one frame
        // per round.
        const int run = room > 0.0 ? static_cast<int>(std::min(room, static_cast<double>(frames - f))) : 0;
        for (const int stop = f + run; f < stop; ++f) {
            const size_t i = static_cast<size_t>(pos);
            add(f, i, s[i + 1]);
            pos += step;
        }
        // The fast run filled the buffer; the position is kept for the next call.
        if (f == frames) break;
        const size_t i = static_cast<size_t>(pos);
        // Past the last sample a looping clip continues with its first, any other with silence.
        add(f, i, i + 1 < n ? s[i + 1] : (loop ? s[0] : 0.0f));
        ++f;
        pos += step;
        if (pos >= length) {
            if (!loop) {
                position = 0.0;
                return false;
            }
            // The fraction survives the wrap, so the loop point keeps its timing: 101.5 in 100
            // samples becomes 1.5. fmod also copes with a step longer than the whole clip.
            pos = std::fmod(pos, length);
        }
    }
    position = pos;
    return true;
}

void Mixer::Limit(float* mono, int frames) {
    float env = limiterEnvelope;
    for (int f = 0; f < frames; ++f) {
        float level = std::fabs(mono[f]);
        // The follower rises quickly and falls slowly, so the gain does not flutter with each
        // swing of the wave.
        env += (level > env ? limiterAttack : limiterRelease) * (level - env);
        // A followed level of twice the threshold halves the sample; at or below the threshold the
        // gain is 1.
        float gain = env > kLimiterThreshold ? kLimiterThreshold / env : 1.0f;
        mono[f] = SoftClip(mono[f] * gain);
    }
    // Carried over to the next chunk and the next Mix call, so the gain has no step at their
    // borders.
    limiterEnvelope = env;
}

}  // namespace engine
