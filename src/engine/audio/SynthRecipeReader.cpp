#include "engine/audio/SynthRecipeReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

using nlohmann::json;

namespace {

std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}
std::string Index(const std::string& path, size_t i) { return fmt::format("{}[{}]", path, i); }

std::string Shown(const json& value) {
    std::string text = value.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

struct WaveName {
    const char* name;
    SynthWave wave;
};
constexpr WaveName kWaves[] = {{"sine", SynthWave::Sine},       {"square", SynthWave::Square},
                               {"saw", SynthWave::Saw},         {"triangle", SynthWave::Triangle},
                               {"noise", SynthWave::Noise},     {"pink", SynthWave::PinkNoise},
                               {"brown", SynthWave::BrownNoise}};

struct EffectName {
    const char* name;
    SynthEffectType type;
};
constexpr EffectName kEffects[] = {
    {"lowpass", SynthEffectType::LowPass},     {"highpass", SynthEffectType::HighPass},
    {"bandpass", SynthEffectType::BandPass},   {"lowpass1", SynthEffectType::LowPass1},
    {"highpass1", SynthEffectType::HighPass1}, {"formants", SynthEffectType::Formants},
    {"drive", SynthEffectType::Drive},         {"bitcrush", SynthEffectType::Bitcrush},
    {"delay", SynthEffectType::Delay},         {"reverb", SynthEffectType::Reverb},
    {"lowshelf", SynthEffectType::LowShelf},   {"highshelf", SynthEffectType::HighShelf}};

bool IsNoise(SynthWave w) {
    return w == SynthWave::Noise || w == SynthWave::PinkNoise || w == SynthWave::BrownNoise;
}

}  // namespace

// ---- plumbing -------------------------------------------------------------------------------------

void SynthRecipeReader::Fail(const std::string& path, const std::string& problem) const {
    throw RecipeError(fmt::format("{}: {}: {}", source, path.empty() ? "(top)" : path, problem));
}

void SynthRecipeReader::CheckKeys(const json& node, const std::string& path,
                                  std::initializer_list<const char*> allowed) const {
    if (!node.is_object()) Fail(path, fmt::format("must be an object, got {}", Shown(node)));
    for (const auto& item : node.items()) {
        bool known =
            std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return item.key() == k; });
        if (!known) {
            std::string list;
            for (const char* k : allowed) list += (list.empty() ? "" : ", ") + std::string(k);
            Fail(Join(path, item.key()), fmt::format("unknown field (known here: {})", list));
        }
    }
}

float SynthRecipeReader::Number(const json& node, const char* key, const std::string& path, float fallback,
                                float min, float max) const {
    if (!node.contains(key)) return fallback;
    return RequiredNumber(node, key, path, min, max);
}

float SynthRecipeReader::RequiredNumber(const json& node, const char* key, const std::string& path, float min,
                                        float max) const {
    std::string field = Join(path, key);
    if (!node.contains(key)) Fail(field, "missing");
    const json& v = node.at(key);
    if (!v.is_number()) Fail(field, fmt::format("must be a number, got {}", Shown(v)));
    double d = v.get<double>();
    if (!std::isfinite(d) || d < min || d > max)
        Fail(field, fmt::format("must be from {} to {}, got {}", min, max, d));
    return static_cast<float>(d);
}

int SynthRecipeReader::Integer(const json& node, const char* key, const std::string& path, int fallback,
                               int min, int max) const {
    if (!node.contains(key)) return fallback;
    std::string field = Join(path, key);
    const json& v = node.at(key);
    if (!v.is_number_integer()) Fail(field, fmt::format("must be a whole number, got {}", Shown(v)));
    int64_t i = v.get<int64_t>();
    if (i < min || i > max) Fail(field, fmt::format("must be from {} to {}, got {}", min, max, i));
    return static_cast<int>(i);
}

bool SynthRecipeReader::Bool(const json& node, const char* key, const std::string& path,
                             bool fallback) const {
    if (!node.contains(key)) return fallback;
    const json& v = node.at(key);
    if (!v.is_boolean()) Fail(Join(path, key), fmt::format("must be true or false, got {}", Shown(v)));
    return v.get<bool>();
}

std::string SynthRecipeReader::String(const json& node, const char* key, const std::string& path) const {
    std::string field = Join(path, key);
    if (!node.contains(key)) Fail(field, "missing");
    const json& v = node.at(key);
    if (!v.is_string()) Fail(field, fmt::format("must be text, got {}", Shown(v)));
    return v.get<std::string>();
}

SynthCurve SynthRecipeReader::Curve(const json& value, const std::string& path, bool frequency, float min,
                                    float max) const {
    auto check = [&](const json& v, const std::string& where) {
        if (!v.is_number()) Fail(where, fmt::format("must be a number, got {}", Shown(v)));
        double d = v.get<double>();
        if (!std::isfinite(d) || d < min || d > max)
            Fail(where, fmt::format("must be from {} to {}, got {}", min, max, d));
        return static_cast<float>(d);
    };
    if (value.is_number()) return SynthCurve::Constant(check(value, path), frequency);
    if (!value.is_array() || value.empty()) {
        Fail(path,
             fmt::format("must be a number or a list of [seconds, value] points, got {}", Shown(value)));
    }
    SynthCurve curve;
    curve.exponential = frequency;
    for (size_t i = 0; i < value.size(); ++i) {
        std::string where = Index(path, i);
        const json& p = value[i];
        if (!p.is_array() || p.size() != 2)
            Fail(where, fmt::format("must be [seconds, value], got {}", Shown(p)));
        if (!p[0].is_number() || p[0].get<double>() < 0.0)
            Fail(where, "time must be a number of seconds >= 0");
        float t = static_cast<float>(p[0].get<double>());
        if (!curve.points.empty() && t < curve.points.back().first) Fail(where, "times must not go back");
        curve.points.emplace_back(t, check(p[1], where));
    }
    return curve;
}

// ---- recipe ---------------------------------------------------------------------------------------

SynthRecipe SynthRecipeReader::Read(const json& root, const std::string& source, const std::string& name) {
    SynthRecipeReader reader(source);
    SynthRecipe recipe;
    recipe.source = source;
    recipe.name = name;
    reader.ReadTop(root, recipe);
    return recipe;
}

SynthRecipe SynthRecipeReader::ReadText(const std::string& text, const std::string& source,
                                        const std::string& name) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        throw RecipeError(fmt::format("{}: not valid JSON: {}", source, e.what()));
    }
    return Read(root, source, name);
}

SynthRecipe SynthRecipeReader::ReadFile(const std::string& path, const std::string& source) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RecipeError(fmt::format("{}: cannot open the file", source));
    std::ostringstream text;
    text << in.rdbuf();
    return ReadText(text.str(), source, std::filesystem::path(path).stem().string());
}

void SynthRecipeReader::ReadTop(const json& root, SynthRecipe& recipe) const {
    if (!root.is_object()) Fail("", "a recipe must be a JSON object");
    bool music = root.contains("tracks");
    if (music) {
        CheckKeys(root, "",
                  {"description", "seed", "peak", "loop", "effects", "tempo", "beatsPerBar", "stepsPerBeat",
                   "bars", "swing", "instruments", "tracks", "sections", "arrangement"});
    } else {
        CheckKeys(root, "",
                  {"description", "seed", "length", "peak", "loop", "crossfade", "layers", "effects"});
    }
    if (root.contains("description") && !root["description"].is_string()) Fail("description", "must be text");
    recipe.music = music;
    recipe.seed = static_cast<uint32_t>(Integer(root, "seed", "", 1, 0, 2147483647));
    recipe.peak = Number(root, "peak", "", 0.9f, 0.01f, 0.99f);

    recipe.loop = music ? SynthLoop::Wrap : SynthLoop::None;
    if (root.contains("loop")) {
        const json& loop = root["loop"];
        if (loop.is_boolean()) {
            recipe.loop = !loop.get<bool>() ? SynthLoop::None
                          : music           ? SynthLoop::Wrap
                                            : SynthLoop::Crossfade;
        } else if (loop == "none") {
            recipe.loop = SynthLoop::None;
        } else if (loop == "crossfade") {
            recipe.loop = SynthLoop::Crossfade;
        } else if (loop == "wrap") {
            recipe.loop = SynthLoop::Wrap;
        } else {
            Fail("loop", fmt::format("must be true, false, \"none\", \"crossfade\" or \"wrap\", got {}",
                                     Shown(loop)));
        }
    }
    recipe.effects = ReadEffects(root, "");
    if (music) {
        ReadMusic(root, recipe);
        return;
    }

    recipe.length = Number(root, "length", "", 0.0f, 0.0f, 60.0f);
    bool looping = recipe.loop != SynthLoop::None;
    if (looping && recipe.length <= 0.0f) Fail("length", "a looping sound needs its length in seconds");
    recipe.crossfade = Number(root, "crossfade", "", 0.1f, 0.001f, 5.0f);
    if (recipe.loop == SynthLoop::Crossfade && recipe.crossfade > recipe.length * 0.5f) {
        Fail("crossfade", "must be at most half the length");
    }
    if (!root.contains("layers")) Fail("layers", "missing (a sound needs layers, music needs tracks)");
    const json& layers = root["layers"];
    if (!layers.is_array() || layers.empty()) Fail("layers", "must be a non-empty list of layers");
    for (size_t i = 0; i < layers.size(); ++i) {
        recipe.layers.push_back(ReadLayer(layers[i], Index("layers", i), false, recipe.length, looping));
    }
}

// ---- layers ---------------------------------------------------------------------------------------

SynthLayer SynthRecipeReader::ReadLayer(const json& node, const std::string& path, bool instrument,
                                        float clipLength, bool looping) const {
    CheckKeys(node, path,
              {"description", "wave", "duty", "freq", "fixed", "ratio", "detune", "pitch", "noiseRate",
               "vibrato", "tremolo", "jitter", "envelope", "gain", "start", "duration", "repeat", "effects"});
    SynthLayer layer;
    std::string wave = String(node, "wave", path);
    auto found =
        std::find_if(std::begin(kWaves), std::end(kWaves), [&](const WaveName& w) { return wave == w.name; });
    if (found == std::end(kWaves)) {
        Fail(Join(path, "wave"),
             fmt::format("unknown wave \"{}\" (sine, square, saw, triangle, noise, pink, brown)", wave));
    }
    layer.wave = found->wave;
    layer.duty = Number(node, "duty", path, 0.5f, 0.02f, 0.98f);
    layer.fixedFreq = Bool(node, "fixed", path, false);
    bool needsFreq = !IsNoise(layer.wave) && (!instrument || layer.fixedFreq);
    if (node.contains("freq")) {
        if (instrument && !layer.fixedFreq)
            Fail(Join(path, "freq"), "an instrument layer plays the note; add \"fixed\": true");
        layer.freq = Curve(node["freq"], Join(path, "freq"), true, 1.0f, 20000.0f);
    } else if (needsFreq) {
        Fail(Join(path, "freq"), "missing (Hz, or a list of [seconds, Hz] points)");
    }
    layer.ratio = Number(node, "ratio", path, 1.0f, 0.01f, 32.0f);
    layer.detune = Number(node, "detune", path, 0.0f, -1200.0f, 1200.0f);
    if (node.contains("pitch")) layer.pitch = Curve(node["pitch"], Join(path, "pitch"), false, -96.0f, 96.0f);
    layer.noiseRate = Number(node, "noiseRate", path, 0.0f, 0.0f, 44100.0f);
    if (node.contains("vibrato"))
        layer.vibrato = ReadModulation(node["vibrato"], Join(path, "vibrato"), 24.0f);
    if (node.contains("tremolo"))
        layer.tremolo = ReadModulation(node["tremolo"], Join(path, "tremolo"), 1.0f);
    if (node.contains("jitter")) layer.jitter = ReadModulation(node["jitter"], Join(path, "jitter"), 24.0f);
    if (node.contains("envelope")) layer.envelope = ReadEnvelope(node["envelope"], Join(path, "envelope"));
    layer.gain = Number(node, "gain", path, 1.0f, 0.0f, 4.0f);
    if (instrument && (node.contains("start") || node.contains("duration") || node.contains("repeat"))) {
        Fail(path,
             "an instrument layer takes its start and length from the note (no start, duration, repeat)");
    }
    layer.start = Number(node, "start", path, 0.0f, 0.0f, 60.0f);
    layer.duration = Number(node, "duration", path, -1.0f, 0.0f, 60.0f);
    bool percussive = layer.envelope.sustain <= 0.0f;
    if (!instrument && !percussive && layer.duration < 0.0f && clipLength <= 0.0f) {
        Fail(Join(path, "duration"), "missing: a held layer needs a duration when the recipe has no length");
    }
    if (!instrument && clipLength > 0.0f && layer.start >= clipLength && !looping) {
        Fail(Join(path, "start"),
             fmt::format("starts at {} s, after the clip's end at {} s", layer.start, clipLength));
    }
    if (node.contains("repeat")) {
        const json& r = node["repeat"];
        std::string rp = Join(path, "repeat");
        CheckKeys(r, rp, {"count", "every", "gain", "pitch"});
        layer.repeat.count = Integer(r, "count", rp, 1, 1, 256);
        layer.repeat.every = RequiredNumber(r, "every", rp, 0.001f, 10.0f);
        layer.repeat.gain = Number(r, "gain", rp, 1.0f, 0.0f, 2.0f);
        layer.repeat.pitch = Number(r, "pitch", rp, 0.0f, -24.0f, 24.0f);
    }
    layer.effects = ReadEffects(node, path);
    return layer;
}

SynthEnvelope SynthRecipeReader::ReadEnvelope(const json& node, const std::string& path) const {
    CheckKeys(node, path, {"attack", "hold", "decay", "sustain", "release", "curve"});
    SynthEnvelope e;
    e.attack = Number(node, "attack", path, e.attack, 0.0f, 30.0f);
    e.hold = Number(node, "hold", path, e.hold, 0.0f, 30.0f);
    e.decay = Number(node, "decay", path, e.decay, 0.0f, 30.0f);
    e.sustain = Number(node, "sustain", path, e.sustain, 0.0f, 1.0f);
    e.release = Number(node, "release", path, e.release, 0.0f, 30.0f);
    e.curve = Number(node, "curve", path, e.curve, 0.25f, 8.0f);
    if (e.sustain <= 0.0f && e.hold + e.decay <= 0.0f) {
        Fail(Join(path, "decay"),
             "with sustain 0 the sound lasts attack + hold + decay: give a decay or hold");
    }
    return e;
}

SynthModulation SynthRecipeReader::ReadModulation(const json& node, const std::string& path,
                                                  float maxDepth) const {
    CheckKeys(node, path, {"rate", "depth"});
    SynthModulation m;
    m.rate = RequiredNumber(node, "rate", path, 0.0f, 5000.0f);
    m.depth = RequiredNumber(node, "depth", path, 0.0f, maxDepth);
    return m;
}

// ---- effects --------------------------------------------------------------------------------------

std::vector<SynthEffect> SynthRecipeReader::ReadEffects(const json& parent, const std::string& path) const {
    std::vector<SynthEffect> effects;
    if (!parent.contains("effects")) return effects;
    std::string where = Join(path, "effects");
    const json& list = parent["effects"];
    if (!list.is_array()) Fail(where, "must be a list of effects");
    for (size_t i = 0; i < list.size(); ++i) effects.push_back(ReadEffect(list[i], Index(where, i)));
    return effects;
}

SynthEffect SynthRecipeReader::ReadEffect(const json& node, const std::string& path) const {
    if (!node.is_object()) Fail(path, fmt::format("must be an object, got {}", Shown(node)));
    std::string type = String(node, "type", path);
    auto found = std::find_if(std::begin(kEffects), std::end(kEffects),
                              [&](const EffectName& e) { return type == e.name; });
    if (found == std::end(kEffects)) {
        Fail(Join(path, "type"),
             fmt::format("unknown effect \"{}\" (lowpass, highpass, bandpass, lowpass1, highpass1, "
                         "formants, drive, bitcrush, delay, reverb, lowshelf, highshelf)",
                         type));
    }
    SynthEffect e;
    e.type = found->type;
    switch (e.type) {
        case SynthEffectType::LowShelf:
        case SynthEffectType::HighShelf:
            CheckKeys(node, path, {"type", "cutoff", "gain", "q"});
            e.gainDb = RequiredNumber(node, "gain", path, -24.0f, 24.0f);
            e.q = Number(node, "q", path, 0.707f, 0.1f, 4.0f);
            if (!node.contains("cutoff"))
                Fail(Join(path, "cutoff"), "missing (Hz, or a list of [seconds, Hz] points)");
            e.cutoff = Curve(node["cutoff"], Join(path, "cutoff"), true, 10.0f, 20000.0f);
            break;
        case SynthEffectType::LowPass:
        case SynthEffectType::HighPass:
        case SynthEffectType::BandPass:
            CheckKeys(node, path, {"type", "cutoff", "q"});
            e.q = Number(node, "q", path, 0.707f, 0.1f, 40.0f);
            [[fallthrough]];
        case SynthEffectType::LowPass1:
        case SynthEffectType::HighPass1:
            if (e.type == SynthEffectType::LowPass1 || e.type == SynthEffectType::HighPass1) {
                CheckKeys(node, path, {"type", "cutoff"});
            }
            if (!node.contains("cutoff"))
                Fail(Join(path, "cutoff"), "missing (Hz, or a list of [seconds, Hz] points)");
            e.cutoff = Curve(node["cutoff"], Join(path, "cutoff"), true, 10.0f, 20000.0f);
            break;
        case SynthEffectType::Formants: {
            CheckKeys(node, path, {"type", "bands"});
            std::string where = Join(path, "bands");
            if (!node.contains("bands")) Fail(where, "missing (a list of [Hz, q, gain])");
            const json& bands = node["bands"];
            if (!bands.is_array() || bands.empty()) Fail(where, "must be a non-empty list of [Hz, q, gain]");
            for (size_t i = 0; i < bands.size(); ++i) {
                const json& b = bands[i];
                std::string at = Index(where, i);
                if (!b.is_array() || b.size() != 3 || !b[0].is_number() || !b[1].is_number() ||
                    !b[2].is_number()) {
                    Fail(at, fmt::format("must be [Hz, q, gain], got {}", Shown(b)));
                }
                SynthFormant f{b[0].get<float>(), b[1].get<float>(), b[2].get<float>()};
                if (!(f.freq >= 20.0f && f.freq <= 20000.0f)) Fail(at, "Hz must be from 20 to 20000");
                if (!(f.q >= 0.1f && f.q <= 100.0f)) Fail(at, "q must be from 0.1 to 100");
                if (!(f.gain >= 0.0f && f.gain <= 10.0f)) Fail(at, "gain must be from 0 to 10");
                e.formants.push_back(f);
            }
            break;
        }
        case SynthEffectType::Drive:
            CheckKeys(node, path, {"type", "amount"});
            e.amount = RequiredNumber(node, "amount", path, 0.1f, 100.0f);
            break;
        case SynthEffectType::Bitcrush:
            CheckKeys(node, path, {"type", "bits", "downsample"});
            e.bits = Integer(node, "bits", path, 8, 1, 16);
            e.downsample = Integer(node, "downsample", path, 1, 1, 64);
            break;
        case SynthEffectType::Delay:
            CheckKeys(node, path, {"type", "time", "feedback", "mix"});
            e.time = RequiredNumber(node, "time", path, 0.001f, 2.0f);
            e.feedback = Number(node, "feedback", path, 0.3f, 0.0f, 0.95f);
            e.mix = Number(node, "mix", path, 0.3f, 0.0f, 1.0f);
            break;
        case SynthEffectType::Reverb:
            CheckKeys(node, path, {"type", "room", "damping", "mix"});
            e.room = Number(node, "room", path, 0.5f, 0.0f, 1.0f);
            e.damping = Number(node, "damping", path, 0.5f, 0.0f, 1.0f);
            e.mix = Number(node, "mix", path, 0.3f, 0.0f, 1.0f);
            break;
    }
    return e;
}

// ---- music ----------------------------------------------------------------------------------------

void SynthRecipeReader::ReadMusic(const json& root, SynthRecipe& recipe) const {
    if (recipe.loop == SynthLoop::Crossfade) Fail("loop", "music loops \"wrap\" (or not at all)");
    recipe.tempo = RequiredNumber(root, "tempo", "", 30.0f, 300.0f);
    recipe.beatsPerBar = Integer(root, "beatsPerBar", "", 4, 1, 16);
    recipe.stepsPerBeat = Integer(root, "stepsPerBeat", "", 4, 1, 16);
    recipe.swing = Number(root, "swing", "", 0.0f, 0.0f, 0.5f);
    std::vector<Part> arrangement;
    if (root.contains("arrangement")) {
        if (root.contains("bars")) Fail("bars", "an arrangement's length is the sum of its sections' bars");
        arrangement = ReadArrangement(root);
        recipe.bars = 0;
        for (const Part& part : arrangement) recipe.bars += part.bars;
    } else {
        if (root.contains("sections")) Fail("sections", "sections need an \"arrangement\" that plays them");
        recipe.bars = Integer(root, "bars", "", 8, 1, 256);
    }
    recipe.length = static_cast<float>(recipe.TotalSteps()) * recipe.StepSeconds();
    if (recipe.length > kMaxMusicSeconds) {
        Fail(arrangement.empty() ? "bars" : "arrangement",
             fmt::format("the loop would last {:.1f} s; keep it under {:.0f} s", recipe.length,
                         kMaxMusicSeconds));
    }

    if (!root.contains("instruments")) Fail("instruments", "missing");
    const json& instruments = root["instruments"];
    if (!instruments.is_object() || instruments.empty())
        Fail("instruments", "must be an object of named instruments");
    for (const auto& item : instruments.items()) {
        std::string path = Join("instruments", item.key());
        const json& node = item.value();
        CheckKeys(node, path, {"description", "layers", "gain"});
        SynthInstrument instrument;
        instrument.gain = Number(node, "gain", path, 1.0f, 0.0f, 4.0f);
        if (!node.contains("layers") || !node["layers"].is_array() || node["layers"].empty()) {
            Fail(Join(path, "layers"), "must be a non-empty list of layers");
        }
        const json& layers = node["layers"];
        for (size_t i = 0; i < layers.size(); ++i) {
            instrument.layers.push_back(
                ReadLayer(layers[i], Index(Join(path, "layers"), i), true, 0.0f, false));
        }
        recipe.instruments.emplace(item.key(), std::move(instrument));
    }

    const json& tracks = root["tracks"];
    if (!tracks.is_array() || tracks.empty()) Fail("tracks", "must be a non-empty list of tracks");
    for (size_t i = 0; i < tracks.size(); ++i) {
        recipe.tracks.push_back(ReadTrack(tracks[i], Index("tracks", i), recipe, arrangement));
    }
    // A section naming a track that does not exist is a typo that would silently leave it out.
    for (const Part& part : arrangement) {
        for (const auto& item : part.section->items()) {
            bool known = std::any_of(recipe.tracks.begin(), recipe.tracks.end(),
                                     [&](const SynthTrack& t) { return t.name == item.key(); });
            if (!known) Fail(Join(part.path, item.key()), "no track of this name in tracks");
        }
    }
}

std::vector<SynthRecipeReader::Part> SynthRecipeReader::ReadArrangement(const json& root) const {
    if (!root.contains("sections")) Fail("sections", "missing (the arrangement plays named sections)");
    const json& sections = root["sections"];
    if (!sections.is_object() || sections.empty()) Fail("sections", "must be an object of named sections");
    for (const auto& item : sections.items()) {
        std::string path = Join("sections", item.key());
        CheckKeys(item.value(), path, {"description", "bars", "tracks"});
        Integer(item.value(), "bars", path, 0, 1, 256);
        if (!item.value().contains("bars")) Fail(Join(path, "bars"), "missing");
        if (!item.value().contains("tracks") || !item.value()["tracks"].is_object()) {
            Fail(Join(path, "tracks"), "must be an object: track name -> list of its patterns");
        }
    }
    const json& list = root["arrangement"];
    if (!list.is_array() || list.empty()) Fail("arrangement", "must be a non-empty list of section names");
    std::vector<Part> parts;
    for (size_t i = 0; i < list.size(); ++i) {
        std::string at = Index("arrangement", i);
        if (!list[i].is_string())
            Fail(at, "must be a section name, optionally with a transposition (\"a+5\")");
        std::string name;
        int transpose = 0;
        SplitTransposition(list[i].get<std::string>(), at, name, transpose);
        if (!sections.contains(name)) Fail(at, fmt::format("no section \"{}\" in sections", name));
        const json& section = sections[name];
        parts.push_back(
            {Join("sections", name) + ".tracks", section["bars"].get<int>(), transpose, &section["tracks"]});
    }
    return parts;
}

void SynthRecipeReader::SplitTransposition(const std::string& entry, const std::string& path,
                                           std::string& name, int& transpose) const {
    // "name", "name+N" or "name-N": moved N semitones.
    transpose = 0;
    name = entry;
    size_t sign = entry.find_last_of("+-");
    if (sign == std::string::npos || sign == 0) return;
    std::string amount = entry.substr(sign + 1);
    bool digits =
        !amount.empty() && std::all_of(amount.begin(), amount.end(), ::isdigit) && amount.size() <= 2;
    if (!digits) Fail(path, fmt::format("\"{}\": a transposition is + or - and whole semitones", entry));
    transpose = std::stoi(amount) * (entry[sign] == '-' ? -1 : 1);
    name = entry.substr(0, sign);
}

int SynthRecipeReader::PlayPatterns(const json& list, const std::string& path, const json& patterns,
                                    const std::string& patternsPath, int transpose, int firstStep,
                                    std::vector<SynthNote>& notes) const {
    if (!list.is_array() || list.empty()) Fail(path, "must be a non-empty list of pattern names");
    int step = firstStep;
    for (size_t i = 0; i < list.size(); ++i) {
        std::string at = Index(path, i);
        if (!list[i].is_string())
            Fail(at, "must be a pattern name, optionally with a transposition (\"a+5\")");
        std::string name;
        int moved = 0;
        SplitTransposition(list[i].get<std::string>(), at, name, moved);
        if (!patterns.contains(name)) Fail(at, fmt::format("no pattern \"{}\" in {}", name, patternsPath));
        int steps = 0;
        ReadPattern(patterns[name].get<std::string>(), Join(patternsPath, name), transpose + moved, step,
                    notes, steps);
        step += steps;
    }
    return step - firstStep;
}

SynthTrack SynthRecipeReader::ReadTrack(const json& node, const std::string& path, const SynthRecipe& recipe,
                                        const std::vector<Part>& arrangement) const {
    CheckKeys(node, path,
              {"name", "description", "instrument", "gain", "legato", "patterns", "sequence", "effects"});
    SynthTrack track;
    track.name = node.contains("name") ? String(node, "name", path) : path;
    track.instrument = String(node, "instrument", path);
    if (!recipe.instruments.contains(track.instrument)) {
        Fail(Join(path, "instrument"), fmt::format("no instrument \"{}\" in instruments", track.instrument));
    }
    track.gain = Number(node, "gain", path, 1.0f, 0.0f, 4.0f);
    track.legato = Number(node, "legato", path, 1.0f, 0.05f, 4.0f);
    track.effects = ReadEffects(node, path);

    std::string patternsPath = Join(path, "patterns");
    if (!node.contains("patterns")) Fail(patternsPath, "missing");
    const json& patterns = node["patterns"];
    if (!patterns.is_object() || patterns.empty())
        Fail(patternsPath, "must be an object of named note strings");
    for (const auto& item : patterns.items()) {
        if (!item.value().is_string()) Fail(Join(patternsPath, item.key()), "must be a string of steps");
    }
    std::string sequencePath = Join(path, "sequence");
    if (!arrangement.empty()) {
        if (node.contains("sequence"))
            Fail(sequencePath, "with an arrangement the sections choose the patterns");
        int step = 0;
        for (const Part& part : arrangement) {
            const int sectionSteps = part.bars * recipe.beatsPerBar * recipe.stepsPerBeat;
            // A track a section leaves out rests through it; its list plays round until the section is full.
            if (part.section->contains(track.name)) {
                std::string listPath = Join(part.path, track.name);
                int played = 0;
                while (played < sectionSteps) {
                    played += PlayPatterns((*part.section)[track.name], listPath, patterns, patternsPath,
                                           part.transpose, step + played, track.notes);
                }
                if (played != sectionSteps) {
                    Fail(listPath,
                         fmt::format("plays {} steps, more than the section's {} ({} bars); its patterns "
                                     "must fill the section exactly, once or several times round",
                                     played, sectionSteps, part.bars));
                }
            }
            step += sectionSteps;
        }
        return track;
    }
    if (!node.contains("sequence")) Fail(sequencePath, "missing");
    int step = PlayPatterns(node["sequence"], sequencePath, patterns, patternsPath, 0, 0, track.notes);
    if (step != recipe.TotalSteps()) {
        Fail(sequencePath,
             fmt::format("plays {} steps but the loop has {} ({} bars x {} beats x {} steps)", step,
                         recipe.TotalSteps(), recipe.bars, recipe.beatsPerBar, recipe.stepsPerBeat));
    }
    return track;
}

void SynthRecipeReader::ReadPattern(const std::string& text, const std::string& path, int transpose,
                                    int firstStep, std::vector<SynthNote>& notes, int& steps) const {
    std::istringstream tokens(text);
    std::string token;
    steps = 0;
    // The note a "-" lengthens: only one that started in this pattern run or just before it.
    bool holding = !notes.empty() && notes.back().step + notes.back().steps == firstStep;
    while (tokens >> token) {
        if (token == "|") continue;
        int step = firstStep + steps;
        ++steps;
        if (token == ".") {
            holding = false;
            continue;
        }
        if (token == "-") {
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
            if (v.empty() || *end != '\0' || !(velocity > 0.0f && velocity <= 2.0f)) {
                Fail(path, fmt::format("step {}: \"{}\": velocity after @ must be a number above 0, up to 2",
                                       steps, token));
            }
            note.velocity = velocity;
        }
        if (body == "x" || body == "X") {
            if (at == std::string::npos) note.velocity = body == "X" ? 1.0f : 0.6f;
            float freq = 0.0f;
            NoteFrequency("C4", transpose, freq);
            note.freqs.push_back(freq);
        } else {
            size_t from = 0;
            while (from <= body.size()) {
                size_t plus = body.find('+', from);
                std::string part =
                    body.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
                float freq = 0.0f;
                if (!NoteFrequency(part, transpose, freq)) {
                    Fail(path,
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
    if (steps == 0) Fail(path, "has no steps");
}

bool SynthRecipeReader::NoteFrequency(const std::string& text, int transpose, float& freq) {
    if (text.size() < 2) return false;
    static constexpr int kOffsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    char letter = text[0];
    if (letter < 'A' || letter > 'G') return false;
    int semitone = kOffsets[letter - 'A'];
    size_t i = 1;
    if (text[i] == '#') {
        ++semitone;
        ++i;
    } else if (text[i] == 'b') {
        --semitone;
        ++i;
    }
    if (i >= text.size()) return false;
    bool negative = text[i] == '-';
    if (negative) ++i;
    if (i + 1 != text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    if (negative && text[i] != '1') return false;  // octave -1 is the lowest MIDI octave
    int octave = (text[i] - '0') * (negative ? -1 : 1);
    int midi = (octave + 1) * 12 + semitone + transpose;
    freq = 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
    return true;
}

}  // namespace engine
