#pragma once
// OnePoleFilter: gentle 6 dB/octave low-pass or high-pass, cheap enough to run per sample anywhere.
namespace engine {

class OnePoleFilter {
public:
    void Set(bool highPass, float freq, float sampleRate);
    float Process(float x) {
        lowState += coefficient * (x - lowState);
        return highPass ? x - lowState : lowState;
    }
    void Reset() { lowState = 0.0f; }

private:
    float coefficient = 1.0f;
    float lowState = 0.0f;
    bool highPass = false;
};

}  // namespace engine
