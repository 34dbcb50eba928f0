#pragma once
// AudioOutput: where the mixer's sound goes: the SDL audio device or, headless, the null device.
namespace engine {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    virtual int SampleRate() const = 0;
    virtual int Channels() const = 0;
    // The frame loop calls this once per frame with the real (unscaled) seconds that passed. A device
    // with its own clock (SDL) ignores it; the null device renders exactly that much sound.
    virtual void Advance(double seconds) = 0;
    // A short description for the log ("SDL pulseaudio 44100 Hz stereo", "null").
    virtual const char* Describe() const = 0;
};

}  // namespace engine
