/*
 * Converts a level section between its JSON text and a LevelFile, checking it strictly on the way
 * in. Load reads the text and gives it to Parse, which fills a fresh LevelFile through ReadLevel
 * and its helpers for the camera, terrain and areas; the first broken rule ends the whole read, so
 * a half-filled level never reaches the caller. Later checks lean on earlier ones: start and
 * finish are compared with the ground line only after the terrain has been read. ToJson goes the
 * other way, writing the fields in a fixed order with rounded numbers, and GroundLine joins the
 * chunks into one line.
 */
#include "run/LevelFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/content/ContentPath.h"
#include "engine/content/JsonText.h"
#include "engine/content/RecordReader.h"
#include "engine/core/Log.h"

namespace game {

using engine::JsonText;
using engine::RecordReader;

namespace {

using engine::Vec2;
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

constexpr float kLimit = LevelFile::kWorldLimit;
// The span from −2000 to 2000, so a box can be at most as wide as the whole allowed world, 4000 m.
constexpr float kMaxSize = 2.0f * LevelFile::kWorldLimit;
// Coordinates are committed to the centimetre; sizes and settings to the millimetre.
constexpr int kPositionDigits = 2;
// Point falls back on kPositionDigits, so a caller that wants millimetres must pass this one.
constexpr int kValueDigits = 3;

// Layer 11 passes, for example, while 15, the put-away layer, does not.
bool IsGroundLayer(int layer) {
    return std::find(std::begin(LevelFile::kGroundLayers), std::end(LevelFile::kGroundLayers), layer) !=
           std::end(LevelFile::kGroundLayers);
}

LevelFile::Area ReadArea(const RecordReader& r) {
    r.OnlyKnown({"center", "size"});
    LevelFile::Area a;
    a.center = r.Vec2("center", kLimit);
    a.size = r.Vec2("size", kMaxSize);
    // Both sides must be positive, so [4, 0] fails. The same reader serves the camera's collector,
    // whose centre is measured from the left wall and not from the world's origin.
    if (a.size.x <= 0.0f || a.size.y <= 0.0f) r.Fail("size", "width and height must be above 0");
    return a;
}

LevelFile::Camera ReadCamera(const RecordReader& r) {
    r.OnlyKnown({"orthographicSize", "offset", "smoothSpeed", "zoomSpeed", "leftWall", "collector",
                 "parallaxSpeed", "firstPictureDiffers"});
    LevelFile::Camera c;
    c.orthographicSize = r.Float("orthographicSize", 0.5f, 100.0f);
    c.offset = r.Vec2("offset", 100.0f);
    // This and zoomSpeed are times in seconds, so a larger number means a slower response; 0 is
    // accepted for both.
    c.smoothSpeed = r.Float("smoothSpeed", 0.0f, 10.0f);
    c.zoomSpeed = r.Float("zoomSpeed", 0.0f, 10.0f);
    const RecordReader wall = r.Object("leftWall");
    wall.OnlyKnown({"offset", "size"});
    c.leftWallOffset = wall.Vec2("offset", 200.0f);
    c.leftWallSize = wall.Vec2("size", kMaxSize);
    if (c.leftWallSize.x <= 0.0f || c.leftWallSize.y <= 0.0f)
        wall.Fail("size", "width and height must be above 0");
    c.collector = ReadArea(r.Object("collector"));
    c.parallaxSpeed = r.Float("parallaxSpeed", 0.0f, 1.0f);
    c.firstPictureDiffers = r.Bool("firstPictureDiffers");
    return c;
}

// Builds the ground in driving direction. Within a chunk x must rise from point to point, and a
// later chunk begins where the one before it ended, so x rises along the whole line. ReadLevel
// depends on that, and on there being at least one chunk, when it takes the first and last points
// as the ends of the ground.
void ReadTerrain(const RecordReader& r, LevelFile& level) {
    r.OnlyKnown({"fillDepth", "chunks"});
    level.fillDepth = r.Float("fillDepth", 1.0f, 500.0f);
    const std::vector<RecordReader> chunks = r.Objects("chunks");
    if (chunks.empty()) r.Fail("chunks", "a level needs at least one chunk of ground");
    for (size_t c = 0; c < chunks.size(); ++c) {
        const RecordReader& cr = chunks[c];
        cr.OnlyKnown({"layer", "points"});
        LevelFile::Chunk chunk;
        chunk.layer = cr.Int("layer", 0, 31);
        // A second, narrower test: 40 has already failed the range above, while 12 is in range but
        // is no ground layer.
        if (!IsGroundLayer(chunk.layer))
            cr.Fail("layer", fmt::format("{} is not a ground layer (9, 11, 20, 22)", chunk.layer));
        const Json& points = cr.Array("points");
        // Two points make the shortest possible edge. This also makes front() and back() valid in
        // the join test after the loop.
        if (points.size() < 2)
            cr.Fail("points", fmt::format("expected at least 2 points, found {}", points.size()));
        for (size_t i = 0; i < points.size(); ++i) {
            const std::string where = fmt::format("{}[{}]", cr.FieldPath("points"), i);
            const Vec2 p = RecordReader::AsVec2(points[i], where, kLimit);
            // A chunk's first point has no neighbour yet; its tie to the previous chunk is tested
            // after the loop.
            if (!chunk.points.empty()) {
                const Vec2 prev = chunk.points.back();
                if (p.x <= prev.x)
                    throw RecordReader::Error{where,
                                              fmt::format("x {} does not run on from {}", p.x, prev.x)};
                // The straight-line distance counts, not x alone. A step of 0.004 m in x at equal
                // height is refused, but with a rise of 0.01 m it measures about 0.0108 m and
                // passes.
                const float gap = Vec2::Distance(p, prev);
                if (gap <= LevelFile::kLinearSlop) {
                    throw RecordReader::Error{
                        where, fmt::format("{} m from the previous point (more than {} needed)", gap,
                                           LevelFile::kLinearSlop)};
                }
            }
            chunk.points.push_back(p);
        }
        // A chunk ending at (5, 1) must be followed by one starting at (5, 1). GroundLine drops
        // the first point of later chunks as a repeat, so a differing point let through here would
        // vanish from the line there.
        if (!level.chunks.empty() && chunk.points.front() != level.chunks.back().points.back()) {
            throw RecordReader::Error{cr.FieldPath("points") + "[0]",
                                      "must be the last point of the previous chunk"};
        }
        level.chunks.push_back(std::move(chunk));
    }
}

void ReadLevel(const RecordReader& r, LevelFile& level) {
    r.OnlyKnown({"format", "name", "level", "section", "record", "sectionLength", "start", "finish", "camera",
                 "terrain", "finishLine", "putAwayAreas", "turboTutorialTrigger", "snowEmitters", "scenery",
                 "objects"});
    const int format = r.Int("format", 0, 1000);
    // Tested before the other values are read, so a file of another format is reported as such and
    // not as a strange value further on.
    if (format != LevelFile::kFormat)
        r.Fail("format", fmt::format("{} is not the known format {}", format, LevelFile::kFormat));
    level.level = r.Int("level", 0, 8);
    level.section = r.Int("section", 0, 3);
    // Either both are 0 or neither is: 0 with 0 and 3 with 2 pass, 0 with 2 and 3 with 0 fail.
    if ((level.level == 0) != (level.section == 0))
        r.Fail("section", "the tutorial has level and section 0, others 1–8 and 1–3");
    level.name = r.String("name");
    // The name repeats the two numbers and must agree with them: level 2, section 3 needs
    // "lvl_2_3". When a file is copied to start a new section, all three have to change together.
    if (level.name != LevelFile::SceneName(level.level, level.section)) {
        r.Fail("name", fmt::format("\"{}\" does not match level {} section {}", level.name, level.level,
                                   level.section));
    }
    level.record = r.String("record");
    level.sectionLength = r.Float("sectionLength", 1.0f, kMaxSize);
    level.start = r.Vec2("start", kLimit);
    level.finish = r.Vec2("finish", kLimit);
    // Compared as floats without a tolerance: a start x of 10, a finish x of 260 and a length of
    // 250 pass. Moving either marker along x means changing the length as well.
    if (level.finish.x - level.start.x != level.sectionLength) {
        r.Fail("finish", fmt::format("finish x − start x is {}, the section is {} m",
                                     level.finish.x - level.start.x, level.sectionLength));
    }
    level.camera = ReadCamera(r.Object("camera"));
    ReadTerrain(r.Object("terrain"), level);
    // ReadTerrain has refused empty levels and chunks, so front() and back() are valid, and
    // because x rises along the line these are its lowest and highest x. The tests below exclude
    // the ends: on ground from 0 to 300 a start at 0 fails and one at 0.5 passes. Heights are not
    // compared with the ground.
    const float minX = level.chunks.front().points.front().x, maxX = level.chunks.back().points.back().x;
    if (level.start.x <= minX || level.start.x >= maxX) r.Fail("start", "must lie over the ground line");
    if (level.finish.x <= minX || level.finish.x >= maxX) r.Fail("finish", "must lie over the ground line");
    level.finishLine = ReadArea(r.Object("finishLine"));
    for (const RecordReader& a : r.Objects("putAwayAreas")) level.putAwayAreas.push_back(ReadArea(a));
    // Absence is a normal case and leaves the optional empty; ToJson then omits the key too.
    if (r.Has("turboTutorialTrigger"))
        level.turboTutorialTrigger = ReadArea(r.Object("turboTutorialTrigger"));
    for (const RecordReader& s : r.Objects("snowEmitters")) {
        s.OnlyKnown({"offset", "width", "rate"});
        // The braces fill SnowEmitter by position, so these must follow the order of its members.
        // Width and rate are both floats, and swapping them would still compile.
        level.snowEmitters.push_back(
            {s.Vec2("offset", 200.0f), s.Float("width", 0.1f, 500.0f), s.Float("rate", 0.0f, 10000.0f)});
    }
    for (const RecordReader& s : r.Objects("scenery")) {
        s.OnlyKnown({"sprite", "position", "scale", "rotation", "flipX", "order"});
        LevelFile::Scenery item;
        item.sprite = s.String("sprite");
        item.position = s.Vec2("position", kLimit);
        // The remaining fields may be missing. The values used then equal the defaults in Scenery,
        // and ToJson relies on this for rotation and flipX, which it omits at 0 and false.
        item.scale = s.FloatOr("scale", 1.0f, 0.01f, 100.0f);
        item.rotation = s.FloatOr("rotation", 0.0f, -360.0f, 360.0f);
        item.flipX = s.BoolOr("flipX", false);
        item.order = s.IntOr("order", -10, -10000, 10000);
        level.scenery.push_back(std::move(item));
    }
    for (const RecordReader& o : r.Objects("objects")) {
        o.OnlyKnown({"kind", "position", "rotation", "settings"});
        LevelFile::Object item;
        item.kind = o.String("kind");
        item.position = o.Vec2("position", kLimit);
        item.rotation = o.FloatOr("rotation", 0.0f, -360.0f, 360.0f);
        // Without this key the settings stay an empty object. Neither their contents nor the
        // kind's name is checked here, as both have meaning only to the builder of that kind.
        if (o.Has("settings")) item.settings = o.Object("settings").Node();
        level.objects.push_back(std::move(item));
    }
}

OrderedJson Number(float v, int digits) { return JsonText::Round(v, digits); }

OrderedJson Point(Vec2 p, int digits = kPositionDigits) {
    return OrderedJson::array({Number(p.x, digits), Number(p.y, digits)});
}

// Both pairs use Point's default of two decimals, so 1.234 is written as 1.23.
OrderedJson AreaJson(const LevelFile::Area& a) {
    OrderedJson j;
    j["center"] = Point(a.center);
    j["size"] = Point(a.size);
    return j;
}

}  // namespace

// The section is ignored for level 0.
std::string LevelFile::SceneName(int level, int section) {
    return level == 0 ? std::string("lvl_tutorial") : fmt::format("lvl_{}_{}", level, section);
}

std::string LevelFile::FileFor(const std::string& sceneName) { return "levels/" + sceneName + ".json"; }

std::vector<engine::Vec2> LevelFile::GroundLine() const {
    std::vector<Vec2> line;
    for (const Chunk& c : chunks) {
        // Index 0 is used only while the line is still empty. Chunks (0, 0), (5, 1) and (5, 1),
        // (9, 0) give three points, not four with the shared one doubled.
        for (size_t i = line.empty() ? 0 : 1; i < c.points.size(); ++i) line.push_back(c.points[i]);
    }
    return line;
}

std::optional<LevelFile> LevelFile::Parse(std::string_view text, std::string_view source,
                                          std::string& error) {
    return RecordReader::ParseText(text, source, error, [](const RecordReader& r) {
        LevelFile level;
        ReadLevel(r, level);
        return level;
    });
}

std::optional<LevelFile> LevelFile::Load(const std::string& relative) {
    std::optional<std::string> text = engine::ContentPath::ReadText(relative);
    if (!text) return std::nullopt;
    std::string error;
    std::optional<LevelFile> level = Parse(*text, relative, error);
    if (!level) engine::Log::Error("{}", error);
    return level;
}

// An ordered_json keeps its keys in the order they are first assigned, so the order of these
// statements is the order in the file. Moving one changes the bytes of the written levels but not
// their meaning.
std::string LevelFile::ToJson() const {
    OrderedJson j;
    j["format"] = kFormat;
    j["name"] = name;
    j["level"] = level;
    j["section"] = section;
    j["record"] = record;
    j["sectionLength"] = Number(sectionLength, kPositionDigits);
    j["start"] = Point(start);
    j["finish"] = Point(finish);

    OrderedJson cam;
    cam["orthographicSize"] = Number(camera.orthographicSize, kValueDigits);
    cam["offset"] = Point(camera.offset, kValueDigits);
    cam["smoothSpeed"] = Number(camera.smoothSpeed, kValueDigits);
    cam["zoomSpeed"] = Number(camera.zoomSpeed, kValueDigits);
    // Indexing the missing "leftWall" key creates the nested object; the next line adds to it.
    cam["leftWall"]["offset"] = Point(camera.leftWallOffset, kValueDigits);
    cam["leftWall"]["size"] = Point(camera.leftWallSize, kValueDigits);
    cam["collector"] = AreaJson(camera.collector);
    cam["parallaxSpeed"] = Number(camera.parallaxSpeed, kValueDigits);
    cam["firstPictureDiffers"] = camera.firstPictureDiffers;
    j["camera"] = cam;

    OrderedJson terrain;
    terrain["fillDepth"] = Number(fillDepth, kValueDigits);
    // Starting from array() makes an empty list come out as []; a default-constructed value that
    // nothing was pushed to would be null. The other lists below do the same.
    terrain["chunks"] = OrderedJson::array();
    for (const Chunk& c : chunks) {
        OrderedJson cj;
        cj["layer"] = c.layer;
        cj["points"] = OrderedJson::array();
        for (Vec2 p : c.points) cj["points"].push_back(Point(p));
        terrain["chunks"].push_back(cj);
    }
    j["terrain"] = terrain;

    j["finishLine"] = AreaJson(finishLine);
    j["putAwayAreas"] = OrderedJson::array();
    for (const Area& a : putAwayAreas) j["putAwayAreas"].push_back(AreaJson(a));
    if (turboTutorialTrigger) j["turboTutorialTrigger"] = AreaJson(*turboTutorialTrigger);
    j["snowEmitters"] = OrderedJson::array();
    for (const SnowEmitter& s : snowEmitters) {
        OrderedJson sj;
        sj["offset"] = Point(s.offset, kValueDigits);
        sj["width"] = Number(s.width, kValueDigits);
        sj["rate"] = Number(s.rate, kValueDigits);
        j["snowEmitters"].push_back(sj);
    }
    j["scenery"] = OrderedJson::array();
    for (const Scenery& s : scenery) {
        OrderedJson sj;
        sj["sprite"] = s.sprite;
        sj["position"] = Point(s.position);
        sj["scale"] = Number(s.scale, kValueDigits);
        // Rotation and flipX appear only when they differ from what the reader assumes; scale and
        // order are written even at their defaults.
        if (s.rotation != 0.0f) sj["rotation"] = Number(s.rotation, kValueDigits);
        if (s.flipX) sj["flipX"] = true;
        sj["order"] = s.order;
        j["scenery"].push_back(sj);
    }
    j["objects"] = OrderedJson::array();
    for (const Object& o : objects) {
        OrderedJson oj;
        oj["kind"] = o.kind;
        oj["position"] = Point(o.position);
        if (o.rotation != 0.0f) oj["rotation"] = Number(o.rotation, kValueDigits);
        // The settings are held in a plain json object, which sorts its keys, so they come out
        // alphabetically whatever order the source had. Their numbers do not pass through Number
        // and keep their full precision up to this point.
        oj["settings"] = OrderedJson(o.settings);
        j["objects"].push_back(oj);
    }
    return JsonText::Write(j);
}

}  // namespace game
