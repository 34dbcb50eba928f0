/*
 * Turns JSON text into a VectorArt, checking each field as it is read and stopping at the first
 * problem with an ArtError that names the file and the field. ReadText parses and passes the tree
 * to Read, which handles the top-level fields and sends the shapes through ShapeList to
 * ShapeValue, then PaintValue and StrokeValue; ReadShapes enters at ShapeList for shapes held
 * elsewhere. Each step is given the path of its node and extends it with Join or Index, so a
 * message can say where it arose. The reader object holds the file name for those messages, and
 * results are built in local values, so a failure leaves nothing half filled with the caller.
 */
#include "engine/render/VectorArtReader.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
using nlohmann::json;

// Builds the field paths shown in errors: "shapes[2]" and "fill" give "shapes[2].fill", while a
// top-level key stands alone without a leading dot.
std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}
std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// Always throws. Callers rely on that and carry on after a failed check as if it had passed, with
// no return of their own, so this must never come back to them.
void VectorArtReader::Fail(const std::string& path, const std::string& problem) const {
    throw ArtError(file, path.empty() ? "(top)" : path, problem);
}

// Without this check a misspelt optional field would be ignored and its default used with no word
// to the artist. A field newly read by the code must also be added to the list its caller passes.
void VectorArtReader::CheckKeys(const json& node, const std::string& path,
                                std::initializer_list<const char*> allowed) const {
    if (!node.is_object()) Fail(path, "must be an object");
    for (auto it = node.begin(); it != node.end(); ++it) {
        bool known =
            std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; });
        if (!known) {
            std::string list;
            for (const char* k : allowed) list += (list.empty() ? "" : ", ") + std::string(k);
            Fail(Join(path, it.key()), "unknown field (known here: " + list + ")");
        }
    }
}

// The reference points into node, so it is good only while the parsed tree lives.
const json& VectorArtReader::Required(const json& node, const char* key, const std::string& path) const {
    auto it = node.find(key);
    if (it == node.end()) Fail(Join(path, key), "is missing");
    return *it;
}

float VectorArtReader::Number(const json& value, const std::string& path, float min, float max) const {
    if (!value.is_number()) Fail(path, "must be a number");
    double v = value.get<double>();
    // Both limits are allowed values. The test is made on the double, before narrowing, so a
    // number too large for a float is refused rather than converted.
    if (!std::isfinite(v) || v < min || v > max) {
        Fail(path, "must be between " + json(min).dump() + " and " + json(max).dump() + " (is " +
                       value.dump() + ")");
    }
    return static_cast<float>(v);
}

// The fallback stands for an absent key only and is not range-checked. A key present with the
// value null goes to Number and fails.
float VectorArtReader::OptionalNumber(const json& node, const char* key, const std::string& path,
                                      float fallback, float min, float max) const {
    auto it = node.find(key);
    return it == node.end() ? fallback : Number(*it, Join(path, key), min, max);
}

bool VectorArtReader::OptionalBool(const json& node, const char* key, const std::string& path,
                                   bool fallback) const {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    if (!it->is_boolean()) Fail(Join(path, key), "must be true or false");
    return it->get<bool>();
}

std::string VectorArtReader::OptionalString(const json& node, const char* key, const std::string& path,
                                            std::string fallback,
                                            std::initializer_list<const char*> choices) const {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    std::string list;
    for (const char* c : choices) list += (list.empty() ? "" : ", ") + std::string(c);
    if (!it->is_string()) Fail(Join(path, key), "must be one of " + list);
    std::string v = it->get<std::string>();
    if (choices.size() > 0 &&
        std::none_of(choices.begin(), choices.end(), [&](const char* c) { return v == c; })) {
        // Refusing other spellings here lets callers compare the result with a single word and
        // treat the rest as the other choice, as StrokeValue does for "round".
        Fail(Join(path, key), "must be one of " + list + " (is \"" + v + "\")");
    }
    return v;
}

Vec2 VectorArtReader::Point(const json& value, const std::string& path) const {
    // Points may be negative, so callers that need positive sizes or radii check that themselves.
    constexpr float kLimit = 1e6f;
    if (!value.is_array() || value.size() != 2) Fail(path, "must be a pair of numbers [x, y]");
    return {Number(value[0], Index(path, 0), -kLimit, kLimit),
            Number(value[1], Index(path, 1), -kLimit, kLimit)};
}

std::vector<Vec2> VectorArtReader::Points(const json& value, const std::string& path, size_t minimum) const {
    if (!value.is_array()) Fail(path, "must be an array of [x, y] points");
    if (value.size() < minimum) Fail(path, "needs at least " + std::to_string(minimum) + " points");
    std::vector<Vec2> out;
    for (size_t i = 0; i < value.size(); ++i) out.push_back(Point(value[i], Index(path, i)));
    return out;
}

// Returns false with out untouched when the text is malformed. "#ff8000" fills bytes 255, 128 and
// 0 while alpha keeps its 255; "#ff800080" takes a fourth turn of the loop and sets alpha to 128.
bool VectorArtReader::ParseColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    int bytes[4] = {0, 0, 0, 255};
    // i steps over digit pairs that begin one place later, after the '#'. For seven characters it
    // takes 0, 2 and 4, and i / 2 picks the channel.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        bytes[i / 2] = hi * 16 + lo;
    }
    out = {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
    return true;
}

Color VectorArtReader::ColorValue(const json& value, const std::string& path) const {
    Color c;
    if (!value.is_string() || !ParseColor(value.get<std::string>(), c)) {
        Fail(path, "must be a colour \"#rrggbb\" or \"#rrggbbaa\" (is " + value.dump() + ")");
    }
    return c;
}

VectorArt::Paint VectorArtReader::PaintValue(const json& value, const std::string& path) const {
    VectorArt::Paint p;
    if (value.is_string()) {
        // "none" must be caught before ColorValue, which would reject it. The default paint has
        // Kind::None, the same as when the field is left out.
        if (value.get<std::string>() == "none") return p;
        p.kind = VectorArt::Paint::Kind::Solid;
        p.color = ColorValue(value, path);
        return p;
    }
    if (!value.is_object()) Fail(path, "must be a colour, \"none\" or a gradient object");
    CheckKeys(value, path, {"gradient", "from", "to", "stops"});
    // Called for its check alone: the field may be left out, but any value other than "linear" is
    // an error, so the result is not needed.
    OptionalString(value, "gradient", path, "linear", {"linear"});
    p.kind = VectorArt::Paint::Kind::Linear;
    p.from = Point(Required(value, "from", path), Join(path, "from"));
    p.to = Point(Required(value, "to", path), Join(path, "to"));
    // Equal points would leave the gradient without a direction, and OffsetAt would give 0
    // everywhere.
    if (p.from == p.to) Fail(Join(path, "to"), "must differ from \"from\"");
    const json& stops = Required(value, "stops", path);
    const std::string stopsPath = Join(path, "stops");
    if (!stops.is_array() || stops.size() < 2) Fail(stopsPath, "needs at least two [offset, colour] stops");
    for (size_t i = 0; i < stops.size(); ++i) {
        const std::string sp = Index(stopsPath, i);
        if (!stops[i].is_array() || stops[i].size() != 2) Fail(sp, "must be [offset, colour]");
        float offset = Number(stops[i][0], Index(sp, 0), 0.0f, 1.0f);
        // AtOffset searches the stops in order and needs them sorted. Equal offsets are allowed
        // and make a hard edge: with two stops at 0.5, the first colour holds up to 0.5 and the
        // second starts just after it.
        if (!p.stops.empty() && offset < p.stops.back().offset)
            Fail(Index(sp, 0), "offsets must not decrease");
        p.stops.push_back({offset, ColorValue(stops[i][1], Index(sp, 1))});
    }
    return p;
}

VectorArt::Stroke VectorArtReader::StrokeValue(const json& value, const std::string& path) const {
    CheckKeys(value, path, {"color", "width", "join", "cap"});
    VectorArt::Stroke s;
    s.paint = PaintValue(Required(value, "color", path), Join(path, "color"));
    s.width = Number(Required(value, "width", path), Join(path, "width"), 0.0f, 1e5f);
    // Number accepts its lower limit, so zero needs this extra test. The radius of a circle is
    // handled the same way.
    if (s.width <= 0.0f) Fail(Join(path, "width"), "must be greater than 0");
    s.roundJoins = OptionalString(value, "join", path, "round", {"round", "miter"}) == "round";
    s.roundCaps = OptionalString(value, "cap", path, "butt", {"butt", "round"}) == "round";
    return s;
}

VectorArt::Shape VectorArtReader::ShapeValue(const json& node, const std::string& path) const {
    using Kind = VectorArt::Shape::Kind;
    if (!node.is_object()) Fail(path, "must be an object");
    // The type is read before CheckKeys because it decides which fields are allowed: "radius" is
    // fine on a circle but unknown on a polygon.
    const json& typeNode = Required(node, "type", path);
    if (!typeNode.is_string()) Fail(Join(path, "type"), "must be a string");
    const std::string type = typeNode.get<std::string>();
    VectorArt::Shape s;
    if (type == "polygon") {
        CheckKeys(node, path, {"type", "points", "fill", "stroke", "opacity", "fillRule", "name"});
        s.kind = Kind::Polygon;
        s.points = Points(Required(node, "points", path), Join(path, "points"), 3);
    } else if (type == "path") {
        CheckKeys(node, path, {"type", "points", "closed", "fill", "stroke", "opacity", "fillRule", "name"});
        s.kind = Kind::Path;
        s.points = Points(Required(node, "points", path), Join(path, "points"), 2);
        // A path is open unless the file says otherwise, although the Shape field itself defaults
        // to true.
        s.closed = OptionalBool(node, "closed", path, false);
    } else if (type == "circle") {
        CheckKeys(node, path, {"type", "center", "radius", "fill", "stroke", "opacity", "name"});
        s.kind = Kind::Circle;
        s.center = Point(Required(node, "center", path), Join(path, "center"));
        float r = Number(Required(node, "radius", path), Join(path, "radius"), 0.0f, 1e6f);
        if (r <= 0.0f) Fail(Join(path, "radius"), "must be greater than 0");
        s.radii = {r, r};
    } else if (type == "ellipse") {
        CheckKeys(node, path, {"type", "center", "radii", "rotation", "fill", "stroke", "opacity", "name"});
        s.kind = Kind::Ellipse;
        s.center = Point(Required(node, "center", path), Join(path, "center"));
        s.radii = Point(Required(node, "radii", path), Join(path, "radii"));
        if (s.radii.x <= 0.0f || s.radii.y <= 0.0f) Fail(Join(path, "radii"), "must both be greater than 0");
        s.rotation = OptionalNumber(node, "rotation", path, 0.0f, -360.0f, 360.0f);
    } else if (type == "rect") {
        CheckKeys(node, path,
                  {"type", "min", "size", "radius", "rotation", "fill", "stroke", "opacity", "name"});
        s.kind = Kind::RoundedRect;
        Vec2 min = Point(Required(node, "min", path), Join(path, "min"));
        Vec2 size = Point(Required(node, "size", path), Join(path, "size"));
        if (size.x <= 0.0f || size.y <= 0.0f) Fail(Join(path, "size"), "must both be greater than 0");
        s.rect = {min.x, min.y, size.x, size.y};
        s.cornerRadius = OptionalNumber(node, "radius", path, 0.0f, 0.0f, 1e6f);
        // Opposite corners may meet but not overlap: a 4 by 2 rect takes a radius up to 1, while
        // 1.2 gives 2.4 and fails. The small allowance keeps rounding from refusing an exact half.
        if (s.cornerRadius * 2.0f > std::min(size.x, size.y) + 1e-4f) {
            Fail(Join(path, "radius"), "must be at most half the shorter side");
        }
        s.rotation = OptionalNumber(node, "rotation", path, 0.0f, -360.0f, 360.0f);
    } else {
        Fail(Join(path, "type"), "must be polygon, path, circle, ellipse or rect (is \"" + type + "\")");
    }
    // The name is checked but not stored; it serves only readers of the JSON file.
    if (node.contains("name") && !node["name"].is_string()) Fail(Join(path, "name"), "must be a string");
    if (auto it = node.find("fill"); it != node.end()) s.fill = PaintValue(*it, Join(path, "fill"));
    if (auto it = node.find("stroke"); it != node.end()) s.stroke = StrokeValue(*it, Join(path, "stroke"));
    s.opacity = OptionalNumber(node, "opacity", path, 1.0f, 0.0f, 1.0f);
    // For circles, ellipses and rects CheckKeys has already refused "fillRule", so they get the
    // non-zero default here.
    s.evenOdd = OptionalString(node, "fillRule", path, "nonzero", {"nonzero", "evenodd"}) == "evenodd";
    // An explicit "none" passes, since what counts is whether the paint is visible and not whether
    // the field is there.
    if (s.kind == Kind::Path && !s.closed && s.fill.IsVisible()) {
        Fail(Join(path, "fill"), "an open path cannot be filled (set \"closed\": true)");
    }
    if (!s.fill.IsVisible() && !s.stroke.paint.IsVisible()) Fail(path, "has neither fill nor stroke");
    return s;
}

// Keeps the order of the file, which is also the drawing order, with later shapes over earlier
// ones.
std::vector<VectorArt::Shape> VectorArtReader::ShapeList(const json& node, const std::string& path) const {
    if (!node.is_array() || node.empty()) Fail(path, "must be a non-empty array of shapes");
    std::vector<VectorArt::Shape> out;
    for (size_t i = 0; i < node.size(); ++i) out.push_back(ShapeValue(node[i], Index(path, i)));
    return out;
}

// For shape arrays inside other JSON documents: path is where the array sits there, so errors
// point into that document and not at a bare "shapes".
std::vector<VectorArt::Shape> VectorArtReader::ReadShapes(const json& shapes, const std::string& file,
                                                          const std::string& path) {
    return VectorArtReader(file).ShapeList(shapes, path);
}

VectorArt VectorArtReader::Read(const json& root, const std::string& file) {
    VectorArtReader r(file);
    // This comes first so that the lookups below can count on an object; any other kind of root
    // fails as "(top)".
    r.CheckKeys(
        root, "",
        {"description", "size", "pivot", "pixelsPerUnit", "viewBox", "wrap", "border", "shapes", "image"});
    if (root.contains("description") && !root["description"].is_string())
        r.Fail("description", "must be a string");
    VectorArt art;
    art.size = r.Point(r.Required(root, "size", ""), "size");
    if (art.size.x <= 0.0f || art.size.y <= 0.0f) r.Fail("size", "must both be greater than 0 (world units)");
    // The pivot is not limited to 0–1, so it may lie outside the picture.
    if (auto it = root.find("pivot"); it != root.end()) art.pivot = r.Point(*it, "pivot");
    art.pixelsPerUnit = r.OptionalNumber(root, "pixelsPerUnit", "", 100.0f, 1.0f, 2048.0f);
    // Without a viewBox, one art unit is one world unit: a size of [2, 1] gives the box 0, 0, 2,
    // 1.
    art.viewBox = {0, 0, art.size.x, art.size.y};
    if (auto it = root.find("viewBox"); it != root.end()) {
        if (!it->is_array() || it->size() != 4) r.Fail("viewBox", "must be [x, y, width, height]");
        float v[4];
        for (size_t i = 0; i < 4; ++i) v[i] = r.Number((*it)[i], Index("viewBox", i), -1e6f, 1e6f);
        if (v[2] <= 0.0f || v[3] <= 0.0f) r.Fail("viewBox", "width and height must be greater than 0");
        art.viewBox = {v[0], v[1], v[2], v[3]};
    }
    std::string wrap = r.OptionalString(root, "wrap", "", "none", {"none", "x", "y", "xy"});
    art.wrapX = wrap == "x" || wrap == "xy";
    art.wrapY = wrap == "y" || wrap == "xy";
    if (auto it = root.find("border"); it != root.end()) {
        if (!it->is_array() || it->size() != 4)
            r.Fail("border", "must be [left, bottom, right, top] in pixels");
        art.border = {r.Number((*it)[0], "border[0]", 0, 4096), r.Number((*it)[1], "border[1]", 0, 4096),
                      r.Number((*it)[2], "border[2]", 0, 4096), r.Number((*it)[3], "border[3]", 0, 4096)};
    }
    const bool hasShapes = root.contains("shapes"), hasImage = root.contains("image");
    // Equal flags mean both fields or neither. With both, the error names "image" as the one too
    // many; with neither, it names "shapes" as the one lacking.
    if (hasShapes == hasImage) r.Fail(hasShapes ? "image" : "shapes", "give either \"shapes\" or \"image\"");
    if (hasImage) {
        const json& img = root["image"];
        if (!img.is_string() || img.get<std::string>().empty()) r.Fail("image", "must be a file name");
        art.image = img.get<std::string>();
        // The empty name was refused above, which front() depends on. SpriteLibrary joins this
        // name to the folder of the JSON file.
        if (art.image.find("..") != std::string::npos || art.image.front() == '/') {
            r.Fail("image", "must name a file in the art folder");
        }
    } else {
        art.shapes = r.ShapeList(root["shapes"], "shapes");
    }
    return art;
}

VectorArt VectorArtReader::ReadText(const std::string& text, const std::string& file) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        // Syntax errors are turned into ArtError so that callers such as ReadPicture, which
        // catches that type alone, report them like any other bad field.
        throw ArtError(file, "(top)", std::string("not valid JSON: ") + e.what());
    }
    return Read(root, file);
}

}  // namespace engine
