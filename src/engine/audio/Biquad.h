#pragma once
// Biquad: second-order filter (low-pass, high-pass, band-pass, low and high shelf) after the well-known
// cookbook formulas.
namespace engine {

class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass, LowShelf, HighShelf };

    // freq in Hz (kept below the Nyquist frequency), q the resonance (0.707 is flat); the shelves lift
    // or cut what lies below (LowShelf) or above (HighShelf) freq by gainDb and leave the rest.
    void Set(Kind kind, float freq, float q, float sampleRate, float gainDb = 0.0f);
    float Process(float x) {
        float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
    void Reset() { x1 = x2 = y1 = y2 = 0.0f; }

private:
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
};

}  // namespace engine
