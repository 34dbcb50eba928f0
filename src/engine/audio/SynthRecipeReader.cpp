/*
 * Turns the JSON of one sound recipe into a filled SynthRecipe, checking names, ranges and the
 * relations between fields on the way. The public entry points differ in where the JSON comes from
 * and meet in ReadRecipe, which treats a recipe with "tracks" as music and any other as a set of
 * layers. Both kinds share ReadLayer, ReadEffects and the curve readers. For music the order of
 * reading matters: the timing and arrangement come first, then the instruments, then the tracks,
 * which are checked against both. The code after a Fail, FailAt or FailHere call counts on that
 * call not returning.
 */
#include "engine/audio/SynthRecipeReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/RecipeError.h"
#include "engine/content/RecordReader.h"

namespace engine {

using nlohmann::json;

namespace {

// Seconds: no recipe plays longer than its 120 s loop.
constexpr float kLongest = 3600.0f;

// Keeps error messages short: a value whose JSON text is longer than 40 characters is cut to 37
// plus three dots, so the result is at most 40 long.
std::string Shown(const json& value) {
    std::string text = value.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

struct WaveName {
    const char* name;
    SynthWave wave;
};
// ReadLayer looks the "wave" text up here, with exact, case-sensitive matching. Its error message
// lists the names by hand, so a new entry has to be added there as well.
constexpr WaveName kWaves[] = {{"sine", SynthWave::Sine},       {"square", SynthWave::Square},
                               {"saw", SynthWave::Saw},         {"triangle", SynthWave::Triangle},
                               {"noise", SynthWave::Noise},     {"pink", SynthWave::PinkNoise},
                               {"brown", SynthWave::BrownNoise}};

struct EffectName {
    const char* name;
    SynthEffectType type;
};
// A new effect needs an entry here, a case in the switch of ReadEffect and its name in the error
// text there. The reader takes the type from this table, so a type without an entry cannot be used
// from a recipe.
constexpr EffectName kEffects[] = {
    {"lowpass", SynthEffectType::LowPass},     {"highpass", SynthEffectType::HighPass},
    {"bandpass", SynthEffectType::BandPass},   {"lowpass1", SynthEffectType::LowPass1},
    {"highpass1", SynthEffectType::HighPass1}, {"formants", SynthEffectType::Formants},
    {"drive", SynthEffectType::Drive},         {"bitcrush", SynthEffectType::Bitcrush},
    {"delay", SynthEffectType::Delay},         {"reverb", SynthEffectType::Reverb},
    {"lowshelf", SynthEffectType::LowShelf},   {"highshelf", SynthEffectType::HighShelf}};

// Noise waves need no frequency, so ReadLayer lets them leave out "freq".
bool IsNoise(SynthWave w) {
    return w == SynthWave::Noise || w == SynthWave::PinkNoise || w == SynthWave::BrownNoise;
}

// A number, or a list of [seconds, value] points (frequencies glide exponentially).
SynthCurve ReadCurve(const json& value, const std::string& path, bool frequency, float min, float max) {
    // A plain number becomes a one-point curve. It still carries the exponential flag, so constant
    // and gliding frequencies are marked alike.
    if (value.is_number())
        return SynthCurve::Constant(RecordReader::AsFloat(value, path, min, max), frequency);
    if (!value.is_array() || value.empty()) {
        RecordReader::FailAt(
            path, fmt::format("must be a number or a list of [seconds, value] points, got {}", Shown(value)));
    }
    // Callers that pass `frequency` also pass a minimum above 0 (1 or 10 Hz). An exponential glide
    // works with the ratio of two values and could not start from or reach 0.
    SynthCurve curve;
    curve.exponential = frequency;
    for (size_t i = 0; i < value.size(); ++i) {
        const std::string where = RecordReader::Index(path, i);
        const json& p = value[i];
        if (!p.is_array() || p.size() != 2)
            RecordReader::FailAt(where, fmt::format("must be [seconds, value], got {}", Shown(p)));
        const float t = RecordReader::AsFloat(p[0], RecordReader::Index(where, 0), 0.0f, kLongest);
        // Compares with the point stored last, so the list must already be in time order; it is
        // not sorted here. Two points at the same time are accepted, while [[0, 200], [0.5, 400],
        // [0.3, 300]] fails at its third point.
        if (!curve.points.empty() && t < curve.points.back().first)
            RecordReader::FailAt(where, "times must not go back");
        curve.points.emplace_back(t, RecordReader::AsFloat(p[1], RecordReader::Index(where, 1), min, max));
    }
    return curve;
}

// The defaults come from SynthEnvelope itself, so a field left out keeps the value the struct
// declares and there is no second set of numbers to keep in step.
SynthEnvelope ReadEnvelope(const RecordReader& r) {
    r.OnlyKnown({"attack", "hold", "decay", "sustain", "release", "curve"});
    SynthEnvelope e;
    e.attack = r.FloatOr("attack", e.attack, 0.0f, 30.0f);
    e.hold = r.FloatOr("hold", e.hold, 0.0f, 30.0f);
    e.decay = r.FloatOr("decay", e.decay, 0.0f, 30.0f);
    e.sustain = r.FloatOr("sustain", e.sustain, 0.0f, 1.0f);
    e.release = r.FloatOr("release", e.release, 0.0f, 30.0f);
    e.curve = r.FloatOr("curve", e.curve, 0.25f, 8.0f);
    // With sustain 0 the gate does not lengthen the sound, so attack, hold and decay are all there
    // is. {"sustain": 0} alone fails because hold and decay both default to 0; adding "decay": 0.2
    // makes it pass.
    if (e.sustain <= 0.0f && e.hold + e.decay <= 0.0f)
        r.Fail("decay", "with sustain 0 the sound lasts attack + hold + decay: give a decay or hold");
    return e;
}

// The unit of depth depends on the caller, hence the limit as a parameter: 24 semitones for
// vibrato and jitter, 1 for tremolo. Rate and depth have no fallback here, because a modulation
// that is written out should say both.
SynthModulation ReadModulation(const RecordReader& r, float maxDepth) {
    r.OnlyKnown({"rate", "depth"});
    SynthModulation m;
    m.rate = r.Float("rate", 0.0f, 5000.0f);
    m.depth = r.Float("depth", 0.0f, maxDepth);
    return m;
}

// Each case first names the fields its type accepts and then reads them. A field that belongs to
// another type, such as "room" on a delay, is therefore reported instead of being silently
// ignored.
SynthEffect ReadEffect(const RecordReader& r) {
    const std::string type = r.Text("type");
    auto found = std::find_if(std::begin(kEffects), std::end(kEffects),
                              [&](const EffectName& e) { return type == e.name; });
    if (found == std::end(kEffects)) {
        r.Fail("type", fmt::format("unknown effect \"{}\" (lowpass, highpass, bandpass, lowpass1, highpass1, "
                                   "formants, drive, bitcrush, delay, reverb, lowshelf, highshelf)",
                                   type));
    }
    SynthEffect e;
    e.type = found->type;
    switch (e.type) {
        case SynthEffectType::LowShelf:
        case SynthEffectType::HighShelf:
            r.OnlyKnown({"type", "cutoff", "gain", "q"});
            // "gain" has no fallback, unlike q: a shelf at 0 dB would change nothing, so the
            // recipe has to say how much it cuts or boosts.
            e.gainDb = r.Float("gain", -24.0f, 24.0f);
            e.q = r.FloatOr("q", 0.707f, 0.1f, 4.0f);
            if (!r.Has("cutoff")) r.Fail("cutoff", "missing (Hz, or a list of [seconds, Hz] points)");
            e.cutoff = ReadCurve(r.Field("cutoff"), r.FieldPath("cutoff"), true, 10.0f, 20000.0f);
            break;
        case SynthEffectType::LowPass:
        case SynthEffectType::HighPass:
        case SynthEffectType::BandPass:
            r.OnlyKnown({"type", "cutoff", "q"});
            // These three types accept "q" and then share the cutoff reading below. Their
            // OnlyKnown call has to stay above the fallthrough, because the shared part checks
            // fields for the other two types only.
            e.q = r.FloatOr("q", 0.707f, 0.1f, 40.0f);
            [[fallthrough]];
        case SynthEffectType::LowPass1:
        case SynthEffectType::HighPass1:
            // Reached both directly and by falling through from the types above. Without this
            // condition the shorter field list would also be applied to them and would reject
            // their "q".
            if (e.type == SynthEffectType::LowPass1 || e.type == SynthEffectType::HighPass1)
                r.OnlyKnown({"type", "cutoff"});
            // SynthEffect has a default cutoff of 1000 Hz, but a recipe may not lean on it: a
            // filter without a stated cutoff is an error.
            if (!r.Has("cutoff")) r.Fail("cutoff", "missing (Hz, or a list of [seconds, Hz] points)");
            e.cutoff = ReadCurve(r.Field("cutoff"), r.FieldPath("cutoff"), true, 10.0f, 20000.0f);
            break;
        case SynthEffectType::Formants: {
            r.OnlyKnown({"type", "bands"});
            if (!r.Has("bands")) r.Fail("bands", "missing (a list of [Hz, q, gain])");
            const json& bands = r.Field("bands");
            if (!bands.is_array() || bands.empty())
                r.Fail("bands", "must be a non-empty list of [Hz, q, gain]");
            for (size_t i = 0; i < bands.size(); ++i) {
                const json& b = bands[i];
                const std::string at = RecordReader::Index(r.FieldPath("bands"), i);
                if (!b.is_array() || b.size() != 3)
                    RecordReader::FailAt(at, fmt::format("must be [Hz, q, gain], got {}", Shown(b)));
                // The braces fill SynthFormant by position, so the order here has to stay
                // frequency, q, gain as in the struct. A band such as [700, 8, 1] becomes freq
                // 700, q 8, gain 1.
                e.formants.push_back(
                    {RecordReader::AsFloat(b[0], RecordReader::Index(at, 0), 20.0f, 20000.0f),
                     RecordReader::AsFloat(b[1], RecordReader::Index(at, 1), 0.1f, 100.0f),
                     RecordReader::AsFloat(b[2], RecordReader::Index(at, 2), 0.0f, 10.0f)});
            }
            break;
        }
        case SynthEffectType::Drive:
            r.OnlyKnown({"type", "amount"});
            e.amount = r.Float("amount", 0.1f, 100.0f);
            break;
        case SynthEffectType::Bitcrush:
            r.OnlyKnown({"type", "bits", "downsample"});
            e.bits = r.IntOr("bits", 8, 1, 16);
            e.downsample = r.IntOr("downsample", 1, 1, 64);
            break;
        case SynthEffectType::Delay:
            r.OnlyKnown({"type", "time", "feedback", "mix"});
            e.time = r.Float("time", 0.001f, 2.0f);
            // The limit stays below 1 so that the echoes die away; at 1 or more a feedback loop
            // would never fall silent.
            e.feedback = r.FloatOr("feedback", 0.3f, 0.0f, 0.95f);
            e.mix = r.FloatOr("mix", 0.3f, 0.0f, 1.0f);
            break;
        case SynthEffectType::Reverb:
            r.OnlyKnown({"type", "room", "damping", "mix"});
            e.room = r.FloatOr("room", 0.5f, 0.0f, 1.0f);
            e.damping = r.FloatOr("damping", 0.5f, 0.0f, 1.0f);
            e.mix = r.FloatOr("mix", 0.3f, 0.0f, 1.0f);
            break;
    }
    return e;
}

// "name", "name+N" or "name-N": moved N semitones.
void SplitTransposition(const std::string& entry, const std::string& path, std::string& name,
                        int& transpose) {
    // Set before the early return, so an entry without a sign leaves with its whole text as the
    // name and a shift of 0.
    transpose = 0;
    name = entry;
    // Searches from the end, so only the last sign counts: "a-b+5" is the name "a-b" moved up 5. A
    // sign at the very start does not split the entry, since no name would be left. A name with an
    // inner sign, such as "low-end", is taken as a transposition and fails because "end" is not a
    // number.
    const size_t sign = entry.find_last_of("+-");
    if (sign == std::string::npos || sign == 0) return;
    const std::string amount = entry.substr(sign + 1);
    const bool digits =
        !amount.empty() && amount.size() <= 2 && std::all_of(amount.begin(), amount.end(), ::isdigit);
    if (!digits)
        RecordReader::FailAt(path,
                             fmt::format("\"{}\": a transposition is + or - and whole semitones", entry));
    // The check above allows at most two digits, so stoi cannot fail or overflow and the shift
    // stays within -99 to 99. "riff-2" gives the name "riff" and -2.
    transpose = std::stoi(amount) * (entry[sign] == '-' ? -1 : 1);
    name = entry.substr(0, sign);
}

// Used alike for a recipe, a layer and a track. No "effects" field means an empty chain, and the
// stages keep the order of the list because that is the order they are run in.
std::vector<SynthEffect> ReadEffects(const RecordReader& parent) {
    std::vector<SynthEffect> effects;
    if (!parent.Has("effects")) return effects;
    for (const RecordReader& e : parent.Objects("effects")) effects.push_back(ReadEffect(e));
    return effects;
}

}  // namespace

// ---- recipe ---------------------------------------------------------------------------------------

SynthRecipe SynthRecipeReader::Read(const json& root, const std::string& source, const std::string& name) {
    return RecordReader::ReadNode(root, source,
                                  [&](const RecordReader& r) { return ReadRecipe(r, source, name); });
}

SynthRecipe SynthRecipeReader::ReadText(const std::string& text, const std::string& source, const std::string& name) {
    return RecordReader::ReadText(text, source,
                                  [&](const RecordReader& r) { return ReadRecipe(r, source, name); });
}

// Opened in binary so the text arrives as stored, without newline conversion. The clip is named
// after the file without folder and extension, so "audio/door.json" gives "door". Messages use
// `source` and not the path.
SynthRecipe SynthRecipeReader::ReadFile(const std::string& path, const std::string& source) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RecipeError(fmt::format("{}: cannot open the file", source));
    std::ostringstream text;
    text << in.rdbuf();
    return ReadText(text.str(), source, std::filesystem::path(path).stem().string());
}

SynthRecipe SynthRecipeReader::ReadRecipe(const RecordReader& root, const std::string& source,
                                          const std::string& name) {
    SynthRecipe recipe;
    recipe.source = source;
    recipe.name = name;
    // The presence of "tracks" alone decides the kind of recipe. The two lists below differ, so
    // "layers" or "length" next to "tracks" is refused as unknown, and so is "tempo" in a recipe
    // without tracks.
    const bool music = root.Has("tracks");
    if (music) {
        root.OnlyKnown({"description", "seed", "peak", "loop", "effects", "tempo", "beatsPerBar",
                        "stepsPerBeat", "bars", "swing", "instruments", "tracks", "sections", "arrangement"});
    } else {
        root.OnlyKnown({"description", "seed", "length", "peak", "loop", "crossfade", "layers", "effects"});
    }
    root.TextOr("description", "");
    recipe.music = music;
    // The range is that of a non-negative int, so the conversion to an unsigned seed cannot change
    // the value.
    recipe.seed = static_cast<uint32_t>(root.IntOr("seed", 1, 0, 2147483647));
    recipe.peak = root.FloatOr("peak", 0.9f, 0.01f, 0.99f);

    // The default depends on the kind: music wraps round unless told otherwise, a layered sound
    // plays once. This has to be settled before ReadMusic and the length checks below, which both
    // look at it.
    recipe.loop = music ? SynthLoop::Wrap : SynthLoop::None;
    if (const json* loop = root.Find("loop")) {
        if (loop->is_boolean()) {
            // `true` means the usual loop for the kind of recipe, Wrap for music and Crossfade for
            // layers. The text forms choose one directly, and ReadMusic later refuses "crossfade".
            recipe.loop = !loop->get<bool>() ? SynthLoop::None
                          : music            ? SynthLoop::Wrap
                                             : SynthLoop::Crossfade;
        } else if (*loop == "none") {
            recipe.loop = SynthLoop::None;
        } else if (*loop == "crossfade") {
            recipe.loop = SynthLoop::Crossfade;
        } else if (*loop == "wrap") {
            recipe.loop = SynthLoop::Wrap;
        } else {
            root.Fail("loop", fmt::format("must be true, false, \"none\", \"crossfade\" or \"wrap\", got {}",
                                          Shown(*loop)));
        }
    }
    recipe.effects = ReadEffects(root);
    if (music) {
        ReadMusic(root, recipe);
        return recipe;
    }

    // Length 0 is allowed for a one-shot and means that it lasts until its last layer has died
    // away. A loop has no such natural end, so it must state its length.
    recipe.length = root.FloatOr("length", 0.0f, 0.0f, 60.0f);
    const bool looping = recipe.loop != SynthLoop::None;
    if (looping && recipe.length <= 0.0f) root.Fail("length", "a looping sound needs its length in seconds");
    recipe.crossfade = root.FloatOr("crossfade", 0.1f, 0.001f, 5.0f);
    // The test also applies to the default of 0.1 s. A crossfading loop of 0.15 s allows at most
    // 0.075 s, so it fails until the recipe gives a shorter crossfade itself.
    if (recipe.loop == SynthLoop::Crossfade && recipe.crossfade > recipe.length * 0.5f)
        root.Fail("crossfade", "must be at most half the length");
    if (!root.Has("layers")) root.Fail("layers", "missing (a sound needs layers, music needs tracks)");
    const std::vector<RecordReader> layers = root.Objects("layers");
    if (layers.empty()) root.Fail("layers", "must be a non-empty list of layers");
    // The layers are read after the length and loop mode, because ReadLayer checks each layer's
    // start and duration against both.
    for (const RecordReader& layer : layers)
        recipe.layers.push_back(ReadLayer(layer, false, recipe.length, looping));
    return recipe;
}

// ---- layers ---------------------------------------------------------------------------------------

SynthLayer SynthRecipeReader::ReadLayer(const RecordReader& r, bool instrument, float clipLength,
                                        bool looping) {
    // Serves sound layers and instrument layers. The field list is the same for both, and the
    // checks on `instrument` below then refuse what a played note decides, with a message that
    // says why.
    r.OnlyKnown({"description", "wave", "duty", "freq", "fixed", "ratio", "detune", "pitch", "noiseRate",
                 "vibrato", "tremolo", "jitter", "envelope", "gain", "start", "duration", "repeat",
                 "effects"});
    SynthLayer layer;
    const std::string wave = r.Text("wave");
    auto found = std::find_if(std::begin(kWaves), std::end(kWaves), [&](const WaveName& w) { return wave == w.name; });
    if (found == std::end(kWaves))
        r.Fail("wave",
               fmt::format("unknown wave \"{}\" (sine, square, saw, triangle, noise, pink, brown)", wave));
    layer.wave = found->wave;
    layer.duty = r.FloatOr("duty", 0.5f, 0.02f, 0.98f);
    layer.fixedFreq = r.BoolOr("fixed", false);
    // A tuned wave needs a frequency unless the played note supplies it. So a sine in a plain
    // sound needs "freq", a sine in an instrument needs it only with "fixed": true, and noise does
    // not need it in either.
    const bool needsFreq = !IsNoise(layer.wave) && (!instrument || layer.fixedFreq);
    if (r.Has("freq")) {
        if (instrument && !layer.fixedFreq)
            r.Fail("freq", "an instrument layer plays the note; add \"fixed\": true");
        layer.freq = ReadCurve(r.Field("freq"), r.FieldPath("freq"), true, 1.0f, 20000.0f);
    } else if (needsFreq) {
        r.Fail("freq", "missing (Hz, or a list of [seconds, Hz] points)");
    }
    layer.ratio = r.FloatOr("ratio", 1.0f, 0.01f, 32.0f);
    layer.detune = r.FloatOr("detune", 0.0f, -1200.0f, 1200.0f);
    if (r.Has("pitch")) layer.pitch = ReadCurve(r.Field("pitch"), r.FieldPath("pitch"), false, -96.0f, 96.0f);
    layer.noiseRate = r.FloatOr("noiseRate", 0.0f, 0.0f, 44100.0f);
    if (r.Has("vibrato")) layer.vibrato = ReadModulation(r.Object("vibrato"), 24.0f);
    if (r.Has("tremolo")) layer.tremolo = ReadModulation(r.Object("tremolo"), 1.0f);
    if (r.Has("jitter")) layer.jitter = ReadModulation(r.Object("jitter"), 24.0f);
    if (r.Has("envelope")) layer.envelope = ReadEnvelope(r.Object("envelope"));
    layer.gain = r.FloatOr("gain", 1.0f, 0.0f, 4.0f);
    if (instrument && (r.Has("start") || r.Has("duration") || r.Has("repeat")))
        r.FailHere(
            "an instrument layer takes its start and length from the note (no start, duration, repeat)");
    layer.start = r.FloatOr("start", 0.0f, 0.0f, 60.0f);
    // Zero is the smallest duration a recipe can write, so -1 is free to mean that the field was
    // left out and the gate stays open to the end of the clip.
    layer.duration = r.FloatOr("duration", -1.0f, 0.0f, 60.0f);
    // Uses the envelope read above. A layer without "envelope" has sustain 1 from the struct, so
    // it counts as held.
    const bool percussive = layer.envelope.sustain <= 0.0f;
    // A held layer without a duration lasts to the end of the clip, and a clip without a length
    // lasts until its layers end, so neither would settle the other. A percussive layer ends by
    // itself and needs no duration.
    if (!instrument && !percussive && layer.duration < 0.0f && clipLength <= 0.0f)
        r.Fail("duration", "missing: a held layer needs a duration when the recipe has no length");
    // In a one-shot of 2 s, a layer starting at 2 s would never be heard. Loops are let through,
    // because sound past their end is brought back into the start.
    if (!instrument && clipLength > 0.0f && layer.start >= clipLength && !looping)
        r.Fail("start", fmt::format("starts at {} s, after the clip's end at {} s", layer.start, clipLength));
    if (r.Has("repeat")) {
        const RecordReader repeat = r.Object("repeat");
        repeat.OnlyKnown({"count", "every", "gain", "pitch"});
        layer.repeat.count = repeat.IntOr("count", 1, 1, 256);
        // "every" must be given whenever "repeat" is written, even for a count of 1; the other
        // three fields fall back to a single, unchanged copy.
        layer.repeat.every = repeat.Float("every", 0.001f, 10.0f);
        layer.repeat.gain = repeat.FloatOr("gain", 1.0f, 0.0f, 2.0f);
        layer.repeat.pitch = repeat.FloatOr("pitch", 0.0f, -24.0f, 24.0f);
    }
    layer.effects = ReadEffects(r);
    return layer;
}

// ---- music ----------------------------------------------------------------------------------------

void SynthRecipeReader::ReadMusic(const RecordReader& root, SynthRecipe& recipe) {
    // The bars are counted first, then the length in seconds, then instruments and tracks.
    // ReadTrack needs the first two steps to check how many steps a track plays, and the
    // instruments to check the name it asks for.
    if (recipe.loop == SynthLoop::Crossfade) root.Fail("loop", "music loops \"wrap\" (or not at all)");
    recipe.tempo = root.Float("tempo", 30.0f, 300.0f);
    recipe.beatsPerBar = root.IntOr("beatsPerBar", 4, 1, 16);
    recipe.stepsPerBeat = root.IntOr("stepsPerBeat", 4, 1, 16);
    recipe.swing = root.FloatOr("swing", 0.0f, 0.0f, 0.5f);
    std::vector<Part> arrangement;
    if (root.Has("arrangement")) {
        if (root.Has("bars")) root.Fail("bars", "an arrangement's length is the sum of its sections' bars");
        arrangement = ReadArrangement(root);
        // The struct starts with 8 bars, which would be added to the sum if this were not cleared.
        // Sections of 4, 4 and 8 bars give 16, with a section counted again each time it is
        // played.
        recipe.bars = 0;
        for (const Part& part : arrangement) recipe.bars += part.bars;
    } else {
        if (root.Has("sections")) root.Fail("sections", "sections need an \"arrangement\" that plays them");
        recipe.bars = root.IntOr("bars", 8, 1, 256);
    }
    // The steps times the length of one step. At tempo 120 with 4 beats a bar, 4 steps a beat and
    // 8 bars, that is 128 steps of 0.125 s, so 16 s.
    recipe.length = static_cast<float>(recipe.TotalSteps()) * recipe.StepSeconds();
    if (recipe.length > kMaxMusicSeconds) {
        // ReadArrangement does not return an empty list, so an empty one here means there is no
        // arrangement, and the error points at the field that set the length.
        root.Fail(arrangement.empty() ? "bars" : "arrangement",
                  fmt::format("the loop would last {:.1f} s; keep it under {:.0f} s", recipe.length,
                              kMaxMusicSeconds));
    }

    const RecordReader instruments = root.Object("instruments");
    if (instruments.Node().empty()) root.Fail("instruments", "must be an object of named instruments");
    for (const auto& [name, value] : instruments.Node().items()) {
        const RecordReader node = instruments.Object(name.c_str());
        node.OnlyKnown({"description", "layers", "gain"});
        SynthInstrument instrument;
        instrument.gain = node.FloatOr("gain", 1.0f, 0.0f, 4.0f);
        const std::vector<RecordReader> layers =
            node.Has("layers") ? node.Objects("layers") : std::vector<RecordReader>{};
        if (layers.empty()) node.Fail("layers", "must be a non-empty list of layers");
        // The 0 and false stand for a clip length and loop mode that instrument layers do not
        // have; the checks that use them are skipped for instruments.
        for (const RecordReader& layer : layers)
            instrument.layers.push_back(ReadLayer(layer, true, 0.0f, false));
        recipe.instruments.emplace(name, std::move(instrument));
    }

    const std::vector<RecordReader> tracks = root.Objects("tracks");
    if (tracks.empty()) root.Fail("tracks", "must be a non-empty list of tracks");
    for (const RecordReader& track : tracks) recipe.tracks.push_back(ReadTrack(track, recipe, arrangement));
    // A section naming a track that does not exist is a typo that would silently leave it out.
    for (const Part& part : arrangement) {
        for (const auto& item : part.section->items()) {
            const bool known = std::any_of(recipe.tracks.begin(), recipe.tracks.end(),
                                           [&](const SynthTrack& t) { return t.name == item.key(); });
            if (!known)
                RecordReader::FailAt(RecordReader::Join(part.path, item.key()),
                                     "no track of this name in tracks");
        }
    }
}

// Works in two passes. The first checks the shape of all sections, including ones that are not
// played; the second turns the list of names into parts in playing order, so one section can
// appear several times with different transpositions.
std::vector<SynthRecipeReader::Part> SynthRecipeReader::ReadArrangement(const RecordReader& root) {
    if (!root.Has("sections")) root.Fail("sections", "missing (the arrangement plays named sections)");
    const RecordReader sections = root.Object("sections");
    if (sections.Node().empty()) root.Fail("sections", "must be an object of named sections");
    for (const auto& [name, value] : sections.Node().items()) {
        const RecordReader section = sections.Object(name.c_str());
        section.OnlyKnown({"description", "bars", "tracks"});
        // The number is dropped here and read again when a part is made; this call is for the
        // range check alone.
        section.Int("bars", 1, 256);
        const json* tracks = section.Find("tracks");
        if (!tracks || !tracks->is_object())
            section.Fail("tracks", "must be an object: track name -> list of its patterns");
    }
    const json& list = root.Field("arrangement");
    if (!list.is_array() || list.empty())
        root.Fail("arrangement", "must be a non-empty list of section names");
    std::vector<Part> parts;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = RecordReader::Index("arrangement", i);
        if (!list[i].is_string())
            RecordReader::FailAt(at, "must be a section name, optionally with a transposition (\"a+5\")");
        std::string name;
        int transpose = 0;
        SplitTransposition(list[i].get<std::string>(), at, name, transpose);
        if (!sections.Has(name.c_str()))
            RecordReader::FailAt(at, fmt::format("no section \"{}\" in sections", name));
        const RecordReader section = sections.Object(name.c_str());
        // A part points at the section's "tracks" object instead of copying it, so the parsed JSON
        // must stay alive and unchanged until ReadMusic has finished with the arrangement.
        parts.push_back(
            {section.FieldPath("tracks"), section.Int("bars", 1, 256), transpose, &section.Field("tracks")});
    }
    return parts;
}

// Plays the named patterns one after the other from `firstStep`, appends their notes and returns
// how many steps they took. Callers compare that number with the room they have.
int SynthRecipeReader::PlayPatterns(const json& list, const std::string& path, const RecordReader& patterns,
                                    int transpose, int firstStep, std::vector<SynthNote>& notes) {
    if (!list.is_array() || list.empty())
        RecordReader::FailAt(path, "must be a non-empty list of pattern names");
    int step = firstStep;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = RecordReader::Index(path, i);
        if (!list[i].is_string())
            RecordReader::FailAt(at, "must be a pattern name, optionally with a transposition (\"a+5\")");
        std::string name;
        int moved = 0;
        SplitTransposition(list[i].get<std::string>(), at, name, moved);
        if (!patterns.Has(name.c_str()))
            RecordReader::FailAt(at, fmt::format("no pattern \"{}\" in {}", name, patterns.Path()));
        int steps = 0;
        // The two shifts add up: in a section played as "a+5", the entry "riff-2" sounds 3
        // semitones higher than written. ReadPattern reports its length through `steps`, which
        // moves the start of the next pattern.
        ReadPattern(patterns.Text(name.c_str()), patterns.FieldPath(name), transpose + moved, step, notes,
                    steps);
        step += steps;
    }
    return step - firstStep;
}

SynthTrack SynthRecipeReader::ReadTrack(const RecordReader& r, const SynthRecipe& recipe,
                                        const std::vector<Part>& arrangement) {
    r.OnlyKnown({"name", "description", "instrument", "gain", "legato", "patterns", "sequence", "effects"});
    SynthTrack track;
    // Sections refer to a track by this name. A track without one takes its path in the recipe,
    // and tracks that share a name all follow the same section entry, each with its own patterns.
    track.name = r.TextOr("name", r.Path());
    track.instrument = r.Text("instrument");
    if (!recipe.instruments.contains(track.instrument))
        r.Fail("instrument", fmt::format("no instrument \"{}\" in instruments", track.instrument));
    track.gain = r.FloatOr("gain", 1.0f, 0.0f, 4.0f);
    track.legato = r.FloatOr("legato", 1.0f, 0.05f, 4.0f);
    track.effects = ReadEffects(r);

    const RecordReader patterns = r.Object("patterns");
    if (patterns.Node().empty()) r.Fail("patterns", "must be an object of named note strings");
    for (const auto& [name, value] : patterns.Node().items()) {
        if (!value.is_string()) patterns.Fail(name, "must be a string of steps");
    }
    if (!arrangement.empty()) {
        if (r.Has("sequence")) r.Fail("sequence", "with an arrangement the sections choose the patterns");
        int step = 0;
        for (const Part& part : arrangement) {
            // A section of 4 bars with 4 beats of 4 steps has 64 steps.
            const int sectionSteps = part.bars * recipe.beatsPerBar * recipe.stepsPerBeat;
            // A track a section leaves out rests through it; its list plays round until the section is full.
            if (part.section->contains(track.name)) {
                const std::string listPath = RecordReader::Join(part.path, track.name);
                int played = 0;
                // Repeats the whole list until the section is full. Patterns adding up to 32 steps
                // fill 64 in two rounds; with 24 the third round ends at 72 and the check below
                // fails. The loop ends because ReadPattern refuses a pattern without steps, so
                // every round moves forward.
                while (played < sectionSteps) {
                    played += PlayPatterns((*part.section)[track.name], listPath, patterns, part.transpose,
                                           step + played, track.notes);
                }
                if (played != sectionSteps) {
                    RecordReader::FailAt(
                        listPath, fmt::format("plays {} steps, more than the section's {} ({} bars); its "
                                              "patterns must fill the section exactly, once or several "
                                              "times round",
                                              played, sectionSteps, part.bars));
                }
            }
            // Added whether or not the track plays in this section, so that its next notes stay in
            // time with the other tracks.
            step += sectionSteps;
        }
        return track;
    }
    // Without an arrangement there is one list for the whole loop. It is not repeated to fill up:
    // its steps must come to exactly the total.
    const int step = PlayPatterns(r.Field("sequence"), r.FieldPath("sequence"), patterns, 0, 0, track.notes);
    if (step != recipe.TotalSteps()) {
        r.Fail("sequence",
               fmt::format("plays {} steps but the loop has {} ({} bars x {} beats x {} steps)", step,
                           recipe.TotalSteps(), recipe.bars, recipe.beatsPerBar, recipe.stepsPerBeat));
    }
    return track;
}

// Reads tokens separated by spaces, each a note, chord, hit, rest or hold of one step. "C4 - . E4"
// takes 4 steps and adds two notes: C4 at step 0 lasting 2, and E4 at step 3 lasting 1.
void SynthRecipeReader::ReadPattern(const std::string& text, const std::string& path, int transpose,
                                    int firstStep, std::vector<SynthNote>& notes, int& steps) {
    std::istringstream tokens(text);
    std::string token;
    steps = 0;
    // The note a "-" lengthens: only one that started in this pattern run or just before it.
    bool holding = !notes.empty() && notes.back().step + notes.back().steps == firstStep;
    while (tokens >> token) {
        // Bar lines are for the eye: they take no step and are not checked against the bar length.
        // They need spaces around them to be a token of their own.
        if (token == "|") continue;
        int step = firstStep + steps;
        // Counted before the token is looked at, so rests and holds take time too. `step` keeps
        // the position from 0, while messages use `steps` and so count from 1.
        ++steps;
        if (token == ".") {
            holding = false;
            continue;
        }
        if (token == "-") {
            // Reaches back into the last stored note, which may come from the pattern before if it
            // lasts right up to this one. A "-" after a rest, or with no note before it, is simply
            // a silent step.
            if (holding) ++notes.back().steps;
            continue;
        }
        SynthNote note;
        note.step = step;
        std::string body = token;
        size_t at = token.find('@');
        if (at != std::string::npos) {
            body = token.substr(0, at);
            std::string v = token.substr(at + 1);
            char* end = nullptr;
            float velocity = std::strtof(v.c_str(), &end);
            // The empty test is needed because strtof also stops at the end of an empty text,
            // which would look like a full match. The range is written as a negated condition so
            // that "nan", which strtof accepts, fails too.
            if (v.empty() || *end != '\0' || !(velocity > 0.0f && velocity <= 2.0f)) {
                RecordReader::FailAt(
                    path, fmt::format("step {}: \"{}\": velocity after @ must be a number above 0, up to 2",
                                      steps, token));
            }
            note.velocity = velocity;
        }
        if (body == "x" || body == "X") {
            if (at == std::string::npos) note.velocity = body == "X" ? 1.0f : 0.6f;
            float freq = 0.0f;
            // A hit plays C4, about 261.6 Hz, moved by the transposition like any note. The result
            // needs no check because "C4" is a valid note.
            NoteFrequency("C4", transpose, freq);
            note.freqs.push_back(freq);
        } else {
            size_t from = 0;
            // The `<=` lets the loop run once more when the text ends in "+". For "C4+" the last
            // part is then empty, NoteFrequency rejects it and the slip is reported. An empty
            // body, as in "@0.5", fails the same way.
            while (from <= body.size()) {
                size_t plus = body.find('+', from);
                std::string part = body.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
                float freq = 0.0f;
                if (!NoteFrequency(part, transpose, freq)) {
                    RecordReader::FailAt(
                        path,
                        fmt::format("step {}: \"{}\" is not a step (a note like C4, F#3, Bb2, chords C4+E4, "
                                    "x or X for a hit, . for a rest, - to hold, @0.5 for velocity)",
                                    steps, token));
                }
                note.freqs.push_back(freq);
                if (plus == std::string::npos) break;
                from = plus + 1;
            }
        }
        notes.push_back(std::move(note));
        holding = true;
    }
    // Catches a text that is empty or holds nothing but bar lines.
    if (steps == 0) RecordReader::FailAt(path, "has no steps");
}

// Reads a capital letter, an optional # or b, and an octave from -1 to 9, and returns false for
// anything else without touching `freq`. The caller words the error, since it knows the step and
// the whole token.
bool SynthRecipeReader::NoteFrequency(const std::string& text, int transpose, float& freq) {
    if (text.size() < 2) return false;
    static constexpr int kOffsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    char letter = text[0];
    if (letter < 'A' || letter > 'G') return false;
    // The table is indexed from A, but its values count from C, because octave numbers change at
    // C. An accidental may step outside 0 to 11, which works out in the sum below: Cb4 becomes
    // note 59, the same as B3.
    int semitone = kOffsets[letter - 'A'];
    size_t i = 1;
    if (text[i] == '#') {
        ++semitone;
        ++i;
    } else if (text[i] == 'b') {
        --semitone;
        ++i;
    }
    // An accidental may have used up the text, as in "C#", so there must still be something left
    // for the octave.
    if (i >= text.size()) return false;
    bool negative = text[i] == '-';
    if (negative) ++i;
    // Exactly one character may remain and it must be a digit. The length is tested first, so for
    // "C-" the digit test is not reached.
    if (i + 1 != text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    if (negative && text[i] != '1') return false;  // octave -1 is the lowest MIDI octave
    int octave = (text[i] - '0') * (negative ? -1 : 1);
    // MIDI numbering, where C4 is 60 and A4 is 69. A4 gives (4 + 1) * 12 + 9 = 69 and so 440 Hz;
    // F#3 gives 4 * 12 + 6 = 54, 15 semitones lower, about 185 Hz.
    int midi = (octave + 1) * 12 + semitone + transpose;
    freq = 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
    return true;
}

}  // namespace engine
