/*
 * Turns elapsed seconds into whole frames, takes them from the mixer in blocks and stores the
 * samples until a limit is reached; from there the mixer is only skipped forward. The limit is a
 * total in samples, not frames, measured against the recording's present size, so clearing the
 * recording makes room again.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int64_t kBlockFrames = 1024;  // rendered per Mix call
}

NullAudioDevice::NullAudioDevice(Mixer& mixer, int channels, double maxRecordSeconds)
    : mixer(mixer), channels(channels == 1 ? 1 : 2) {
    // Plain `channels` is the argument as passed; the member is already reduced to 1 or 2, and the
    // block buffer must match what Mix writes.
    double samples = std::max(0.0, maxRecordSeconds) * mixer.OutputRate() * this->channels;
    maxRecordSamples = static_cast<int64_t>(samples);
    buffer.resize(static_cast<size_t>(kBlockFrames * this->channels));
}

void NullAudioDevice::KeepRecording(double seconds) {
    const double samples = std::max(0.0, seconds) * mixer.OutputRate() * channels;
    maxRecordSamples = static_cast<int64_t>(recording.size()) + static_cast<int64_t>(samples);
}

void NullAudioDevice::Advance(double seconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0.0)) return;
    pendingFrames += seconds * mixer.OutputRate();
    double whole = std::floor(pendingFrames);
    pendingFrames -= whole;
    RenderFrames(static_cast<int64_t>(whole));
}

void NullAudioDevice::RenderFrames(int64_t frames) {
    while (frames > 0) {
        const int64_t room = maxRecordSamples - static_cast<int64_t>(recording.size());
        if (room <= 0) {
            // Nothing more is kept: the rest is moved on at once, unheard.
            mixer.Skip(frames);
            framesRendered += frames;
            return;
        }
        int64_t n = std::min(frames, kBlockFrames);
        mixer.Mix(buffer.data(), static_cast<int>(n), channels);
        size_t samples = static_cast<size_t>(n * channels);
        for (size_t i = 0; i < samples; ++i) peak = std::max(peak, std::fabs(buffer[i]));
        // The last block may straddle the limit: with room for 100 samples, a stereo block still
        // mixes 2048 and keeps 100.
        size_t keep = static_cast<size_t>(std::min(room, static_cast<int64_t>(samples)));
        recording.insert(recording.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(keep));
        framesRendered += n;
        framesMixed += n;
        frames -= n;
    }
}

}  // namespace engine
