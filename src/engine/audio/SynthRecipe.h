#pragma once
// SynthRecipe: the typed form of one sound recipe from content/audio (see content/audio/README.md).
// Plain structs with their defaults; SynthRecipeReader fills and checks them, Synth renders them.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A value over time in seconds: one point is a constant; between points the value moves linearly, or
// exponentially when `exponential` (frequencies, so a sweep sounds even); before the first and after
// the last point it holds.
struct SynthCurve {
    std::vector<std::pair<float, float>> points;  // (seconds, value), times rising
    bool exponential = false;

    static SynthCurve Constant(float value, bool exponential = false) {
        return {{{0.0f, value}}, exponential};
    }
    bool IsConstant() const { return points.size() <= 1; }
    float At(float seconds) const;
    float Max() const;
};

enum class SynthWave { Sine, Square, Saw, Triangle, Noise, PinkNoise, BrownNoise };

// Attack (linear rise to 1), hold, decay (to sustain), sustain while the gate is open, release (to 0),
// all in seconds. Decay and release follow (1 - t/T)^curve. With sustain 0 the sound is percussive: it
// plays its whole attack, hold and decay however short the gate is.
struct SynthEnvelope {
    float attack = 0.002f;
    float hold = 0.0f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.01f;
    float curve = 3.0f;
};

// Periodic or random modulation: rate in Hz; depth in semitones (vibrato, jitter) or 0..1 (tremolo).
struct SynthModulation {
    float rate = 0.0f;
    float depth = 0.0f;
};

// Plays a layer several times: each copy starts `every` seconds after the previous, its gain times
// `gain` and its pitch `pitch` semitones up from the previous.
struct SynthRepeat {
    int count = 1;
    float every = 0.1f;
    float gain = 1.0f;
    float pitch = 0.0f;
};

enum class SynthEffectType {
    LowPass,
    HighPass,
    BandPass,
    LowPass1,
    HighPass1,
    Formants,
    Drive,
    Bitcrush,
    Delay,
    Reverb,
    LowShelf,
    HighShelf
};

struct SynthFormant {
    float freq = 700.0f;  // Hz
    float q = 8.0f;
    float gain = 1.0f;
};

// One stage of an effect chain; only the fields of its type are read.
struct SynthEffect {
    SynthEffectType type = SynthEffectType::LowPass;
    SynthCurve cutoff = SynthCurve::Constant(1000.0f, true);  // filters: Hz over time
    float q = 0.707f;                                         // biquad filters
    float gainDb = 0.0f;                                      // shelves: dB below / above the cutoff
    std::vector<SynthFormant> formants;                       // formants: parallel band-passes
    float amount = 2.0f;                                      // drive: gain into tanh
    int bits = 8;                                             // bitcrush
    int downsample = 1;                                       // bitcrush: hold every sample this many times
    float time = 0.25f;                                       // delay: seconds
    float feedback = 0.3f;                                    // delay
    float mix = 0.3f;                                         // delay and reverb: wet level
    float room = 0.5f;                                        // reverb: 0..1
    float damping = 0.5f;                                     // reverb: 0..1
};

// One oscillator with its envelope, modulation and effects.
struct SynthLayer {
    SynthWave wave = SynthWave::Sine;
    float duty = 0.5f;                                     // square: high part of the period
    SynthCurve freq = SynthCurve::Constant(440.0f, true);  // Hz; instruments: only with fixedFreq
    bool fixedFreq = false;                                // instruments: ignore the played note
    float ratio = 1.0f;                                    // instruments: frequency times the note's
    float detune = 0.0f;                                   // cents
    SynthCurve pitch = SynthCurve::Constant(0.0f);         // semitones added over time
    float noiseRate = 0.0f;   // noise: new value this often (Hz), 0 = every sample
    SynthModulation vibrato;  // sine, semitones
    SynthModulation tremolo;  // sine, 0..1 of the level
    SynthModulation jitter;   // smooth random, semitones
    SynthEnvelope envelope;
    float gain = 1.0f;
    float start = 0.0f;      // effects: seconds from the clip start
    float duration = -1.0f;  // effects: gate seconds; < 0 = to the clip end
    SynthRepeat repeat;
    std::vector<SynthEffect> effects;
};

struct SynthInstrument {
    std::vector<SynthLayer> layers;
    float gain = 1.0f;
};

struct SynthNote {
    int step = 0;              // first step
    int steps = 1;             // length in steps
    std::vector<float> freqs;  // Hz, one per chord tone
    float velocity = 1.0f;
};

struct SynthTrack {
    std::string name;
    std::string instrument;
    float gain = 1.0f;
    float legato = 1.0f;  // gate = steps x step length x legato
    std::vector<SynthNote> notes;
    std::vector<SynthEffect> effects;
};

enum class SynthLoop {
    None,       // a one-shot: the end fades out over a few milliseconds
    Crossfade,  // a steady loop: the sound past the end fades into the start
    Wrap,       // music: the sound past the end (releases, echoes) is added onto the start
};

struct SynthRecipe {
    std::string source;   // file name, for messages
    std::string name;     // clip name (the file's stem)
    uint32_t seed = 1;    // noise and jitter
    float length = 0.0f;  // seconds; one-shots: 0 = until the last layer has died away
    float peak = 0.9f;    // the rendered sound is scaled to this peak
    SynthLoop loop = SynthLoop::None;
    float crossfade = 0.1f;  // seconds (Crossfade)
    std::vector<SynthLayer> layers;
    std::vector<SynthEffect> effects;

    // Music (tracks instead of layers).
    bool music = false;
    float tempo = 120.0f;  // beats a minute
    int beatsPerBar = 4;
    int stepsPerBeat = 4;
    int bars = 8;
    float swing = 0.0f;  // 0..0.5 of a step: every second step starts this much later
    std::map<std::string, SynthInstrument> instruments;
    std::vector<SynthTrack> tracks;

    float StepSeconds() const { return 60.0f / tempo / static_cast<float>(stepsPerBeat); }
    int TotalSteps() const { return bars * beatsPerBar * stepsPerBeat; }
};

}  // namespace engine
