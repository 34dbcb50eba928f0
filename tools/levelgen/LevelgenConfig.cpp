/*
 * Turns one JSON settings file into a LevelgenConfig, checking the ranges of the values and how
 * they depend on each other on the way. ReadFile loads the text and hands it with the bare file
 * name to Parse, which runs ReadConfig on the parsed record through RecordReader. ReadConfig fills
 * the config from top to bottom and calls ReadSection for each section. Some steps use values read
 * earlier, such as the level for the section count, so the order of the reads matters.
 */
#include "levelgen/LevelgenConfig.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/content/RecordReader.h"
#include "run/LevelFile.h"

namespace game {

using engine::RecordReader;

namespace {

using Json = nlohmann::json;

// maxSlope has to be read before steepSlope, because it is the lower bound of that range: with
// maxSlope 20, steepSlope may run from 20 to 45, so a steep climb is never gentler than the
// section's ordinary limit.
LevelgenConfig::Section ReadSection(const RecordReader& r) {
    r.OnlyKnown({"maxSlope", "hillHeight", "roughness", "jumps", "steepClimbs", "steepSlope", "steepHeight",
                 "heightBand"});
    LevelgenConfig::Section s;
    s.maxSlope = r.Float("maxSlope", 2.0f, 40.0f);
    s.hillHeight = r.Range("hillHeight", 0.1f, 60.0f);
    s.roughness = r.Float("roughness", 0.0f, 1.0f);
    s.jumps = r.Int("jumps", 0, 20);
    s.steepClimbs = r.Int("steepClimbs", 0, 20);
    s.steepSlope = r.Float("steepSlope", s.maxSlope, 45.0f);
    s.steepHeight = r.Range("steepHeight", 0.5f, 30.0f);
    s.heightBand = r.Float("heightBand", 1.0f, 500.0f);
    return s;
}

LevelgenConfig ReadConfig(const RecordReader& r, std::string_view source) {
    // The list holds the keys read below plus "comment", which is accepted but not read, leaving
    // room for notes in a settings file. A new setting needs an entry here as well as its read.
    r.OnlyKnown({"comment",
                 "level",
                 "record",
                 "seed",
                 "sampleSpacing",
                 "flatBeforeStart",
                 "flatAfterStart",
                 "flatBeforeFinish",
                 "flatAfterFinish",
                 "endBerm",
                 "chunkLength",
                 "surfaces",
                 "surfaceStretch",
                 "sections",
                 "jump",
                 "features",
                 "roughnessWavelength",
                 "scenery",
                 "snowRate",
                 "objects",
                 "script"});
    LevelgenConfig c;
    // Copied into an owned string because source is only a view; when called from ReadFile it
    // looks into a temporary that is gone once Parse has returned.
    c.source = std::string(source);
    c.level = r.Int("level", 0, 8);
    c.record = r.String("record");
    // The upper bound fits a signed 32-bit int, and the lower bound of 0 keeps the widening cast
    // from turning a negative number into a huge seed.
    c.seed = static_cast<unsigned long long>(r.Int("seed", 0, 2000000000));
    c.sampleSpacing = r.Float("sampleSpacing", 0.25f, 4.0f);
    c.flatBeforeStart = r.Float("flatBeforeStart", 5.0f, 200.0f);
    c.flatAfterStart = r.Float("flatAfterStart", 5.0f, 200.0f);
    c.flatBeforeFinish = r.Float("flatBeforeFinish", 0.0f, 200.0f);
    c.flatAfterFinish = r.Float("flatAfterFinish", 20.0f, 300.0f);
    const engine::Vec2 berm = r.Vec2("endBerm", 100.0f);
    if (berm.x <= 0.0f || berm.y <= 0.0f) r.Fail("endBerm", "height and length must be above 0");
    c.endBerm = berm;
    c.chunkLength = r.Float("chunkLength", 4.0f, 500.0f);
    for (const RecordReader& s : r.Objects("surfaces")) {
        s.OnlyKnown({"layer", "weight"});
        // The weight's lower bound above 0, together with the check for at least one entry after
        // the loop, keeps the sum of the weights positive.
        LevelgenConfig::Surface surface{s.Int("layer", 0, 31), s.Float("weight", 0.001f, 1000.0f)};
        bool ground = false;
        // The accepted layers come from LevelFile::kGroundLayers, while the message below spells
        // them out by hand, so both change together.
        for (int l : LevelFile::kGroundLayers) ground = ground || l == surface.layer;
        if (!ground) s.Fail("layer", fmt::format("{} is not a ground layer (9, 11, 20, 22)", surface.layer));
        c.surfaces.push_back(surface);
    }
    if (c.surfaces.empty()) r.Fail("surfaces", "expected at least 1 entry");
    c.surfaceStretch = r.Range("surfaceStretch", 5.0f, 5000.0f);
    for (const RecordReader& s : r.Objects("sections")) c.sections.push_back(ReadSection(s));
    // Level 0 is the tutorial with its single section; levels 1 to 8 need exactly three, one for
    // each section number.
    const size_t wanted = c.level == 0 ? 1 : 3;
    if (c.sections.size() != wanted) {
        r.Fail("sections", fmt::format("expected {} entries, found {}", wanted, c.sections.size()));
    }
    const RecordReader jump = r.Object("jump");
    jump.OnlyKnown({"kickerHeight", "kickerSlope", "landingSlope", "landingDrop", "runUp"});
    c.jump.kickerHeight = jump.Range("kickerHeight", 0.2f, 10.0f);
    c.jump.kickerSlope = jump.Float("kickerSlope", 5.0f, 35.0f);
    c.jump.landingSlope = jump.Float("landingSlope", 5.0f, 40.0f);
    c.jump.landingDrop = jump.Range("landingDrop", 0.0f, 20.0f);
    c.jump.runUp = jump.Float("runUp", 2.0f, 100.0f);
    // Without this object the weights keep the defaults of LevelgenConfig. When it is given, flat
    // alone has a minimum above 0, so the total stays positive: with the other five at 0 it is
    // still at least 0.001.
    if (r.Has("features")) {
        const RecordReader f = r.Object("features");
        f.OnlyKnown({"hill", "valley", "climb", "descent", "rollers", "flat"});
        c.features.hill = f.Float("hill", 0.0f, 100.0f);
        c.features.valley = f.Float("valley", 0.0f, 100.0f);
        c.features.climb = f.Float("climb", 0.0f, 100.0f);
        c.features.descent = f.Float("descent", 0.0f, 100.0f);
        c.features.rollers = f.Float("rollers", 0.0f, 100.0f);
        c.features.flat = f.Float("flat", 0.001f, 100.0f);
    }
    c.roughnessWavelength = r.Float("roughnessWavelength", 1.0f, 50.0f);
    for (const RecordReader& s : r.Objects("scenery")) {
        s.OnlyKnown({"sprites", "spacing", "scale", "sink", "order", "flip", "maxSlope"});
        LevelgenConfig::SceneryRule rule;
        rule.sprites = s.StringArray("sprites");
        if (rule.sprites.empty()) s.Fail("sprites", "expected at least 1 entry");
        rule.spacing = s.Range("spacing", 0.5f, 1000.0f);
        rule.scale = s.Range("scale", 0.05f, 20.0f);
        rule.sink = s.Float("sink", -10.0f, 10.0f);
        rule.order = s.Int("order", -1000, 1000);
        rule.flip = s.Bool("flip");
        rule.maxSlope = s.Float("maxSlope", 0.0f, 90.0f);
        c.scenery.push_back(std::move(rule));
    }
    // A missing key and an explicit null both leave snowRate unset by this function. Has must come
    // first, since at() throws on a key that is not there.
    if (r.Has("snowRate") && !r.Node().at("snowRate").is_null())
        c.snowRate = r.Float("snowRate", 0.0f, 10000.0f);
    for (const RecordReader& o : r.Objects("objects")) {
        o.OnlyKnown({"kind", "place", "spacing", "fromStart", "beforeFinish", "height", "width", "maxSlope",
                     "clear", "chance", "along", "of", "depth", "sections", "settings"});
        LevelgenConfig::ObjectRule rule;
        rule.kind = o.String("kind");
        using Place = LevelgenConfig::Place;
        // The place is settled before the other keys because it decides further down whether "of"
        // or "depth" is read and whether width has a minimum. A rule that names no place goes on
        // the ground.
        const std::string place = o.StringOr("place", "ground");
        if (place == "ground") {
            rule.place = Place::Ground;
        } else if (place == "jump") {
            rule.place = Place::Jump;
        } else if (place == "before") {
            rule.place = Place::Before;
        } else if (place == "gully") {
            rule.place = Place::Gully;
        } else {
            o.Fail("place", fmt::format("\"{}\" is none of ground, jump, before, gully", place));
        }
        rule.spacing = o.Range("spacing", 1.0f, 5000.0f);
        rule.fromStart = o.Float("fromStart", 0.0f, 5000.0f);
        rule.beforeFinish = o.Float("beforeFinish", 0.0f, 5000.0f);
        rule.height = o.FloatOr("height", 0.0f, -50.0f, 200.0f);
        rule.width = o.FloatOr("width", 0.0f, 0.0f, 100.0f);
        // The default of 90 is the top of the range, as is the default chance of 1 below, so a
        // rule that omits them is not narrowed by either.
        rule.maxSlope = o.FloatOr("maxSlope", 90.0f, 0.0f, 90.0f);
        rule.clear = o.Vec2Or("clear", {0.0f, 0.0f}, 1000.0f);
        if (rule.clear.x < 0.0f || rule.clear.y < 0.0f) o.Fail("clear", "metres before and after, from 0");
        rule.chance = o.FloatOr("chance", 1.0f, 0.0f, 1.0f);
        rule.along = o.RangeOr("along", {0.0f, 0.0f}, -100.0f, 100.0f);
        if (rule.place == Place::Before) rule.of = o.String("of");
        if (rule.place == Place::Gully) {
            rule.depth = o.Float("depth", 0.1f, 20.0f);
            // Width defaults to 0 when omitted, so this check also refuses a gully that gives no
            // width at all.
            if (rule.width < 2.0f) o.Fail("width", "a gully needs a width of 2 m or more");
        }
        // The numbers follow LevelGenerator::Generate: 0 for the tutorial, 1 to 3 for the sections
        // of a level.
        if (o.Has("sections")) rule.sections = o.IntArray("sections", 0, 3);
        // Kept as a raw JSON node; its contents are not checked here.
        if (o.Has("settings")) rule.settings = o.Object("settings").Node();
        c.objects.push_back(std::move(rule));
    }
    if (r.Has("script")) {
        for (const RecordReader& s : r.Objects("script")) {
            s.OnlyKnown({"type", "length", "height"});
            LevelgenConfig::ScriptStep step;
            step.type = s.String("type");
            static const char* kTypes[] = {"flat",    "hill", "valley",      "climb",
                                           "descent", "jump", "turboTrigger"};
            bool known = false;
            for (const char* t : kTypes) known = known || step.type == t;
            if (!known) s.Fail("type", fmt::format("\"{}\" is not a step of a script", step.type));
            // The step type decides which numbers are read: a hill takes length and height, a flat
            // only length, a jump only height and a turboTrigger neither. Values that are not read
            // keep the defaults of ScriptStep.
            const bool needsLength = step.type != "jump" && step.type != "turboTrigger";
            const bool needsHeight = needsLength && step.type != "flat";
            if (needsLength) step.length = s.Float("length", 1.0f, 2000.0f);
            if (needsHeight || step.type == "jump") step.height = s.Float("height", 0.1f, 50.0f);
            c.script.push_back(std::move(step));
        }
    }
    return c;
}

}  // namespace

std::optional<LevelgenConfig> LevelgenConfig::Parse(std::string_view text, std::string_view source,
                                                    std::string& error) {
    return RecordReader::ParseText(text, source, error,
                                   [&](const RecordReader& r) { return ReadConfig(r, source); });
}

std::optional<LevelgenConfig> LevelgenConfig::ReadFile(const std::string& path, std::string& error) {
    // Binary mode passes the bytes on unchanged, without newline translation on Windows.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot be read", path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Only the part after the last '/' becomes the source name, so "content/levelgen/a.json" is
    // stored as "a.json", while a path without a slash is used whole. The open failure above
    // reports the full path instead.
    const size_t slash = path.find_last_of('/');
    return Parse(text.str(), slash == std::string::npos ? path : path.substr(slash + 1), error);
}

}  // namespace game
