/*
 * Turns the JSON of a picture into a VectorArt, refusing whatever the rasteriser could not draw
 * sensibly. Read and ReadText both hand ReadArt to RecordReader, and ReadArt also serves callers
 * that already hold a reader. It checks the picture's own fields, then passes each entry of
 * "shapes" to ShapeValue, which uses Points for coordinates and PaintValue and StrokeValue for
 * colours. No state is kept between calls, and the first failed check throws, so a caller gets a
 * complete picture or none.
 */
#include "engine/render/VectorArtReader.h"

#include <algorithm>
#include <initializer_list>

#include "engine/content/RecordReader.h"

namespace engine {
namespace {

using nlohmann::json;

// Coordinates of art are world units or view-box units: far beyond any picture.
constexpr float kLimit = 1e6f;

Vec2 Point(const json& value, const std::string& path) { return RecordReader::AsVec2(value, path, kLimit); }

// The minimum counts entries, not distinct positions: three equal points pass here, and
// StrokeContours drops the repeats later.
std::vector<Vec2> Points(const json& value, const std::string& path, size_t minimum) {
    if (!value.is_array()) RecordReader::FailAt(path, "must be an array of [x, y] points");
    if (value.size() < minimum)
        RecordReader::FailAt(path, "needs at least " + std::to_string(minimum) + " points");
    std::vector<Vec2> out;
    for (size_t i = 0; i < value.size(); ++i) out.push_back(Point(value[i], RecordReader::Index(path, i)));
    return out;
}

// One of a few words, `fallback` when the field is left out.
std::string Choice(const RecordReader& r, const char* key, const char* fallback,
                   std::initializer_list<const char*> choices) {
    if (!r.Has(key)) return fallback;
    // Built before the checks because both failure messages quote it, for instance "round, miter".
    std::string list;
    for (const char* c : choices) list += (list.empty() ? "" : ", ") + std::string(c);
    const json& v = r.Field(key);
    if (!v.is_string()) r.Fail(key, "must be one of " + list);
    std::string text = v.get<std::string>();
    // The match is exact, so "Round" is refused where "round" is a choice.
    if (std::none_of(choices.begin(), choices.end(), [&](const char* c) { return text == c; }))
        r.Fail(key, "must be one of " + list + " (is \"" + text + "\")");
    return text;
}

VectorArt::Paint PaintValue(const json& value, const std::string& path) {
    VectorArt::Paint p;
    if (value.is_string()) {
        // Leaves the default kind None, so "none" has the same effect as leaving the field out.
        if (value.get<std::string>() == "none") return p;
        p.kind = VectorArt::Paint::Kind::Solid;
        p.color = RecordReader::AsColor(value, path);
        return p;
    }
    if (!value.is_object()) RecordReader::FailAt(path, "must be a colour, \"none\" or a gradient object");
    const RecordReader r(value, path);
    r.OnlyKnown({"gradient", "from", "to", "stops"});
    // Called only for its check: a missing "gradient" counts as linear, and another word fails.
    Choice(r, "gradient", "linear", {"linear"});
    p.kind = VectorArt::Paint::Kind::Linear;
    p.from = r.Vec2("from", kLimit);
    p.to = r.Vec2("to", kLimit);
    // With both ends in one place there would be no direction along which to measure offsets.
    if (p.from == p.to) r.Fail("to", "must differ from \"from\"");
    const json& stops = r.Field("stops");
    const std::string stopsPath = r.FieldPath("stops");
    if (!stops.is_array() || stops.size() < 2)
        RecordReader::FailAt(stopsPath, "needs at least two [offset, colour] stops");
    for (size_t i = 0; i < stops.size(); ++i) {
        const std::string sp = RecordReader::Index(stopsPath, i);
        if (!stops[i].is_array() || stops[i].size() != 2)
            RecordReader::FailAt(sp, "must be [offset, colour]");
        float offset = RecordReader::AsFloat(stops[i][0], RecordReader::Index(sp, 0), 0.0f, 1.0f);
        // Keeps the sorted order that Paint::stops promises; comparing with the last stop is
        // enough. Equal offsets pass: 0, 0.5, 0.5, 1 is accepted, while 0, 0.6, 0.5 fails at the
        // third stop.
        if (!p.stops.empty() && offset < p.stops.back().offset)
            RecordReader::FailAt(RecordReader::Index(sp, 0), "offsets must not decrease");
        p.stops.push_back({offset, RecordReader::AsColor(stops[i][1], RecordReader::Index(sp, 1))});
    }
    return p;
}

VectorArt::Stroke StrokeValue(const RecordReader& r) {
    r.OnlyKnown({"color", "width", "join", "cap"});
    VectorArt::Stroke s;
    // The same reader as for fills, so an outline may be a gradient too, or "none", which
    // ShapeValue counts as no outline.
    s.paint = PaintValue(r.Field("color"), r.FieldPath("color"));
    s.width = r.Float("width", 0.0f, 1e5f);
    // Rasterize skips strokes without a positive width, so a zero here would silently draw
    // nothing.
    if (s.width <= 0.0f) r.Fail("width", "must be greater than 0");
    s.roundJoins = Choice(r, "join", "round", {"round", "miter"}) == "round";
    s.roundCaps = Choice(r, "cap", "butt", {"butt", "round"}) == "round";
    return s;
}

// Each type lists its own known fields before reading them, so a field belonging to another type,
// such as "radius" on a polygon, is an error rather than ignored. A new field must be added to the
// list of every type that takes it.
VectorArt::Shape ShapeValue(const RecordReader& r) {
    using Kind = VectorArt::Shape::Kind;
    const std::string type = RecordReader::AsText(r.Field("type"), r.FieldPath("type"));
    VectorArt::Shape s;
    if (type == "polygon") {
        r.OnlyKnown({"type", "points", "fill", "stroke", "opacity", "fillRule", "name"});
        s.kind = Kind::Polygon;
        s.points = Points(r.Field("points"), r.FieldPath("points"), 3);
    } else if (type == "path") {
        r.OnlyKnown({"type", "points", "closed", "fill", "stroke", "opacity", "fillRule", "name"});
        s.kind = Kind::Path;
        s.points = Points(r.Field("points"), r.FieldPath("points"), 2);
        // A path is open unless the file says otherwise, although Shape::closed itself starts out
        // true; the other types keep that true.
        s.closed = r.BoolOr("closed", false);
    } else if (type == "circle") {
        r.OnlyKnown({"type", "center", "radius", "fill", "stroke", "opacity", "name"});
        s.kind = Kind::Circle;
        s.center = r.Vec2("center", kLimit);
        const float radius = r.Float("radius", 0.0f, kLimit);
        if (radius <= 0.0f) r.Fail("radius", "must be greater than 0");
        // Stored as an ellipse with equal radii, so ShapeOutline draws both the same way.
        s.radii = {radius, radius};
    } else if (type == "ellipse") {
        r.OnlyKnown({"type", "center", "radii", "rotation", "fill", "stroke", "opacity", "name"});
        s.kind = Kind::Ellipse;
        s.center = r.Vec2("center", kLimit);
        s.radii = r.Vec2("radii", kLimit);
        if (s.radii.x <= 0.0f || s.radii.y <= 0.0f) r.Fail("radii", "must both be greater than 0");
        s.rotation = r.FloatOr("rotation", 0.0f, -360.0f, 360.0f);
    } else if (type == "rect") {
        r.OnlyKnown({"type", "min", "size", "radius", "rotation", "fill", "stroke", "opacity", "name"});
        s.kind = Kind::RoundedRect;
        const Vec2 min = r.Vec2("min", kLimit);
        const Vec2 size = r.Vec2("size", kLimit);
        if (size.x <= 0.0f || size.y <= 0.0f) r.Fail("size", "must both be greater than 0");
        s.rect = {min.x, min.y, size.x, size.y};
        s.cornerRadius = r.FloatOr("radius", 0.0f, 0.0f, kLimit);
        // The small slack lets a radius of exactly half the side through despite float rounding.
        // With a shorter side of 2, radius 1 passes and 1.1 fails (2.2 against 2.0001).
        // ShapeOutline cuts the radius to half the side again, so the slack never shows.
        if (s.cornerRadius * 2.0f > std::min(size.x, size.y) + 1e-4f)
            r.Fail("radius", "must be at most half the shorter side");
        s.rotation = r.FloatOr("rotation", 0.0f, -360.0f, 360.0f);
    } else {
        r.Fail("type", "must be polygon, path, circle, ellipse or rect (is \"" + type + "\")");
    }
    // Checked to be text, then dropped: Shape has no place for it.
    if (r.Has("name")) RecordReader::AsText(r.Field("name"), r.FieldPath("name"));
    if (r.Has("fill")) s.fill = PaintValue(r.Field("fill"), r.FieldPath("fill"));
    if (r.Has("stroke")) s.stroke = StrokeValue(r.Object("stroke"));
    s.opacity = r.FloatOr("opacity", 1.0f, 0.0f, 1.0f);
    // Circles, ellipses and rects have already refused "fillRule" above, so they get the non-zero
    // rule here.
    s.evenOdd = Choice(r, "fillRule", "nonzero", {"nonzero", "evenodd"}) == "evenodd";
    // Needs both the fill and `closed` read first. A fill of "none" on an open path is fine.
    if (s.kind == Kind::Path && !s.closed && s.fill.IsVisible())
        r.Fail("fill", "an open path cannot be filled (set \"closed\": true)");
    // Also catches paints written out as "none". An opacity of 0 still passes.
    if (!s.fill.IsVisible() && !s.stroke.paint.IsVisible()) r.FailHere("has neither fill nor stroke");
    return s;
}

}  // namespace

VectorArt VectorArtReader::ReadArt(const RecordReader& r) {
    r.OnlyKnown(
        {"description", "size", "pivot", "pixelsPerUnit", "viewBox", "wrap", "border", "shapes", "image"});
    if (r.Has("description")) RecordReader::AsText(r.Field("description"), r.FieldPath("description"));
    VectorArt art;
    art.size = r.Vec2("size", kLimit);
    if (art.size.x <= 0.0f || art.size.y <= 0.0f) r.Fail("size", "must both be greater than 0 (world units)");
    art.pivot = r.Vec2Or("pivot", art.pivot, kLimit);
    art.pixelsPerUnit = r.FloatOr("pixelsPerUnit", 100.0f, 1.0f, 2048.0f);
    // Without a view box, art coordinates are world units from the bottom-left corner. This needs
    // the size read and checked first.
    art.viewBox = {0, 0, art.size.x, art.size.y};
    if (r.Has("viewBox")) {
        const json& box = r.Field("viewBox");
        if (!box.is_array() || box.size() != 4) r.Fail("viewBox", "must be [x, y, width, height]");
        float v[4];
        for (size_t i = 0; i < 4; ++i)
            v[i] = RecordReader::AsFloat(box[i], RecordReader::Index(r.FieldPath("viewBox"), i), -kLimit,
                                         kLimit);
        // Rasterize divides by both. The proportions need not match the size: a 2 by 1 picture at
        // 100 pixels per unit with a 100 by 100 box is stretched to 2 pixels per art unit across
        // and 1 up.
        if (v[2] <= 0.0f || v[3] <= 0.0f) r.Fail("viewBox", "width and height must be greater than 0");
        art.viewBox = {v[0], v[1], v[2], v[3]};
    }
    const std::string wrap = Choice(r, "wrap", "none", {"none", "x", "y", "xy"});
    art.wrapX = wrap == "x" || wrap == "xy";
    art.wrapY = wrap == "y" || wrap == "xy";
    if (r.Has("border")) {
        const json& border = r.Field("border");
        if (!border.is_array() || border.size() != 4)
            r.Fail("border", "must be [left, bottom, right, top] in pixels");
        float b[4];
        for (size_t i = 0; i < 4; ++i)
            b[i] = RecordReader::AsFloat(border[i], RecordReader::Index(r.FieldPath("border"), i), 0.0f,
                                         4096.0f);
        art.border = {b[0], b[1], b[2], b[3]};
    }
    const bool hasShapes = r.Has("shapes"), hasImage = r.Has("image");
    // Equal means both or neither. With both, the message points at "image" as the one too many;
    // with neither, at "shapes" as the one missing.
    if (hasShapes == hasImage) r.Fail(hasShapes ? "image" : "shapes", "give either \"shapes\" or \"image\"");
    if (hasImage) {
        const json& img = r.Field("image");
        if (!img.is_string() || img.get<std::string>().empty()) r.Fail("image", "must be a file name");
        art.image = img.get<std::string>();
        // The check for an empty name above must come first, since front() needs a character. Two
        // dots are refused anywhere, so "a..b.png" fails as well.
        if (art.image.find("..") != std::string::npos || art.image.front() == '/')
            r.Fail("image", "must name a file in the art folder");
    } else {
        const json& shapes = r.Field("shapes");
        if (!shapes.is_array() || shapes.empty()) r.Fail("shapes", "must be a non-empty array of shapes");
        // File order is kept because it is the drawing order.
        for (const RecordReader& shape : r.Objects("shapes")) art.shapes.push_back(ShapeValue(shape));
    }
    return art;
}

VectorArt VectorArtReader::Read(const json& root, const std::string& file) {
    return RecordReader::ReadNode(root, file, ReadArt);
}

VectorArt VectorArtReader::ReadText(const std::string& text, const std::string& file) {
    return RecordReader::ReadText(text, file, ReadArt);
}

}  // namespace engine
