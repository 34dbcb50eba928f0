#pragma once
// NullAudioDevice: headless output; renders the mixer in step with game time into a recorder tests read.
// Nobody hears it, so what it would not keep it does not mix either: past the recording's end the mixer
// only moves its voices on (Mixer::Skip), and every voice still plays and ends on time.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/Mixer.h"

namespace engine {

class NullAudioDevice : public AudioOutput {
public:
    // Keeps the first maxRecordSeconds of what it renders (interleaved frames); rendering goes on
    // past that, only the recording stops growing, so a long headless run stays small.
    explicit NullAudioDevice(Mixer& mixer, int channels = 2, double maxRecordSeconds = 60.0);

    int SampleRate() const override { return mixer.OutputRate(); }
    int Channels() const override { return channels; }
    // Renders the frames that fall into the next `seconds`; fractions of a frame carry over, so many
    // small steps render as many frames as one large one.
    void Advance(double seconds) override;
    const char* Describe() const override { return "null"; }

    // Renders exactly this many frames.
    void RenderFrames(int64_t frames);

    const std::vector<float>& Recording() const { return recording; }
    // From now on keeps up to this many seconds more of what it renders, after what it has kept.
    void KeepRecording(double seconds);
    // Frames of the recording (samples / channels).
    int64_t RecordedFrames() const { return static_cast<int64_t>(recording.size()) / channels; }
    void ClearRecording() { recording.clear(); }
    // Frames the mixer moved on by, mixed or skipped.
    int64_t FramesRendered() const { return framesRendered; }
    // Frames actually mixed (those in a block the recording keeps any of).
    int64_t FramesMixed() const { return framesMixed; }
    // Largest absolute sample mixed since start.
    float Peak() const { return peak; }

private:
    Mixer& mixer;  // not owning: the application owns the mixer and outlives its devices
    int channels;
    int64_t maxRecordSamples;
    double pendingFrames = 0.0;
    int64_t framesRendered = 0;
    int64_t framesMixed = 0;
    float peak = 0.0f;
    std::vector<float> recording;
    std::vector<float> buffer;
};

}  // namespace engine
