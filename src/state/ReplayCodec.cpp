/*
 * Turns a Replay into one string of bytes that carries its own check sum, and back. Encode writes
 * magic, version, a JSON header with its length, then events and poses as delta varints, and ends
 * with a hash of what precedes it. Decode tests size, magic, version and hash first, then reads
 * the parts in the order they were written, since the event reader needs the frame count and
 * button list that the header puts into the Replay. Reader walks the binary parts and Fields the
 * JSON; a failure in either makes Decode drop the half-filled Replay.
 */
#include "state/ReplayCodec.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Fnv1a.h"
#include "engine/platform/DesktopAdComponent.h"
#include "state/GameDataManager.h"

namespace game {

namespace {

using nlohmann::json;

// Bounds a sound file stays far inside; anything beyond them is damage or mischief.
constexpr size_t kMaxHeaderBytes = 4u << 20;
constexpr size_t kMaxPrefs = 10000;
constexpr size_t kMaxKeyBytes = 256;
constexpr size_t kMaxValueBytes = 1u << 20;
constexpr size_t kMaxButtons = 4096;
constexpr size_t kMaxButtonBytes = 1024;
// Caps frames, steps and firstGasStep, so that the frame sums in ReadEvents stay far from the end
// of int64_t. At 60 frames a second it is about 193 days.
constexpr int64_t kMaxFrames = 1'000'000'000;
constexpr int kMaxScreenSide = 16384;
// Poses are kept in centimetres and tenths of a degree; a level is a few kilometres long.
constexpr float kCentimetres = 100.0f;
constexpr float kTenthsOfDegree = 10.0f;
constexpr int64_t kHalfTurn = 1800;
constexpr int64_t kMaxCoordinate = 100'000'000;  // 1000 km in centimetres

// --- Writing ---

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Seven bits go out at a time, lowest first, and the top bit of a byte says that another follows.
// 300 becomes AC 02: the low seven bits 2C with the top bit set, then 300 >> 7 = 2. Zero still
// takes one byte, which the count checks in ReadEvents and ReadPoses rely on.
void PutVarint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7F) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

// Folds the sign into the lowest bit so that small steps either way stay short as varints: 0, -1,
// 1, -2 become 0, 1, 2, 3. The right shift by 63 gives all ones for a negative number and zero
// otherwise, so the exclusive or flips the bits of negative values only.
uint64_t ZigZag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
int64_t UnZigZag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

// Into [-kHalfTurn, kHalfTurn).
int64_t WrapTenths(int64_t v) {
    const int64_t turn = 2 * kHalfTurn;
    // Adding a half turn first puts the cut at the edge of the range: 1900 gives 3700 % 3600 =
    // 100, and so -1700. The upper end is left out: 1800 comes back as -1800.
    int64_t w = (v + kHalfTurn) % turn;
    // In C++ the result of % takes the sign of the left operand, so -1900 leaves -100 here; adding
    // a turn makes it 3500 and the result 1700.
    if (w < 0) w += turn;
    return w - kHalfTurn;
}

int64_t Quantise(float value, float scale) { return static_cast<int64_t>(std::lround(value * scale)); }

// Encode and ReadEvents both ask this and IsButtonInput which fields an event carries, so a change
// to either function changes the file format and calls for a new Replay::kFormatVersion.
bool HasPointer(Replay::EventKind kind) {
    return kind == Replay::EventKind::PointerDown || kind == Replay::EventKind::PointerUp ||
           kind == Replay::EventKind::PointerCancel;
}

// Goes by the numeric value: the kinds numbered 0 to 4 carry a button index. The order of the
// enumerators therefore matters, and a kind inserted among the first five would shift which ones
// have that field.
bool IsButtonInput(Replay::EventKind kind) { return static_cast<int>(kind) <= 4; }

const char* TypeName(engine::Preferences::Type type) {
    switch (type) {
        case engine::Preferences::Type::Int:
            return "int";
        case engine::Preferences::Type::Float:
            return "float";
        case engine::Preferences::Type::String:
            break;
    }
    return "string";
}

// Stores the type beside each value because a JSON number alone does not settle between int and
// float for the reader; ReadPrefs picks its checks by this word. A new alternative in the variant
// would fall into the last branch and be labelled as a string.
json PrefsToJson(const std::vector<engine::Preferences::Entry>& prefs) {
    json list = json::array();
    for (const auto& e : prefs) {
        json entry = {{"key", e.key}};
        std::visit(
            [&entry](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, int>) {
                    entry["type"] = TypeName(engine::Preferences::Type::Int);
                } else if constexpr (std::is_same_v<V, float>) {
                    entry["type"] = TypeName(engine::Preferences::Type::Float);
                } else {
                    entry["type"] = TypeName(engine::Preferences::Type::String);
                }
                entry["value"] = v;
            },
            e.value);
        list.push_back(std::move(entry));
    }
    return list;
}

json PoseToJson(const Replay::Pose& p) { return json::array({p.x, p.y, p.angle}); }

// The names here must match those in ReadHeader and ReadResult letter for letter. Nested braces of
// name and value pairs become JSON objects, while the two plain integers of "screen" become an
// array, which is the form ReadHeader asks for.
json Header(const Replay& r) {
    json result = {{"outcome", r.result.outcome},
                   {"distance", r.result.distance},
                   {"averageSpeed", r.result.averageSpeed},
                   {"time", r.result.time},
                   {"zombiesHit", r.result.zombiesHit},
                   {"zombieCoins", r.result.zombieCoins},
                   {"fuelLeft", r.result.fuelLeft},
                   {"turboLeft", r.result.turboLeft},
                   {"finishSeconds", r.result.finishSeconds},
                   {"endPose", PoseToJson(r.result.endPose)}};
    return {{"game", r.gameVersion},
            {"content", r.contentHash},
            {"scene", r.scene},
            {"seed", r.seed},
            {"car", {{"id", r.carId}, {"tutorial", r.tutorialCar}, {"upgrades", r.upgrades}}},
            {"physicsStep", r.physicsStep},
            {"frameRate", r.frameRate},
            {"screen", {r.screenWidth, r.screenHeight}},
            {"ads", r.ads},
            {"prefs", PrefsToJson(r.prefs)},
            {"buttons", r.buttons},
            {"frames", r.frames},
            {"steps", r.steps},
            {"firstGasStep", r.firstGasStep},
            {"poseEvery", r.poseEvery},
            {"result", std::move(result)}};
}

// --- Reading ---

// A cursor over the bytes; every read says whether the bytes held it.
class Reader {
public:
    explicit Reader(std::string_view b) : bytes(b) {}
    size_t Left() const { return bytes.size() - at; }
    bool U32(uint32_t& v) {
        if (Left() < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at++])) << (8 * i);
        return true;
    }
    bool U8(uint8_t& v) {
        if (Left() < 1) return false;
        v = static_cast<uint8_t>(bytes[at++]);
        return true;
    }
    // Adds seven bits a byte until one comes without the top bit. The shifts run 0, 7 and so on to
    // 63, so ten bytes are the longest form; AC 02 gives 0x2C + (2 << 7) = 300.
    bool Varint(uint64_t& v) {
        v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t b = 0;
            if (!U8(b)) return false;
            // The tenth byte may only hold the top bit of 64.
            if (shift == 63 && b > 1) return false;
            v |= static_cast<uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    bool Signed(int64_t& v) {
        uint64_t u = 0;
        if (!Varint(u)) return false;
        v = UnZigZag(u);
        return true;
    }
    bool Bytes(size_t n, std::string_view& out) {
        if (Left() < n) return false;
        out = bytes.substr(at, n);
        at += n;
        return true;
    }

private:
    std::string_view bytes;
    size_t at = 0;
};

// Field-by-field reading of the JSON header: the first problem is kept, with the field's name.
class Fields {
public:
    explicit Fields(std::string& e) : error(e) {}
    bool Ok() const { return error.empty(); }
    // Returns false so that a caller can record the problem and leave in one statement. Later
    // calls leave the first message alone.
    bool Fail(const std::string& what) {
        if (error.empty()) error = what;
        return false;
    }
    // The other readers of this class go through here. Once something has failed it returns null
    // and they return a fallback, which lets ReadHeader and ReadResult read field after field
    // without testing each one. What they fill in after a failure means nothing and is thrown away
    // by Decode.
    const json* Get(const json& object, const char* name, json::value_t type, const char* typeName) {
        if (!Ok()) return nullptr;
        auto it = object.find(name);
        if (it == object.end()) {
            Fail(fmt::format("{}: missing", name));
            return nullptr;
        }
        // The parser stores 5 as unsigned, -5 as signed and 5.0 as floating, so an exact match of
        // types would refuse sound files. A field asked for as a float takes any number, and one
        // asked for as an integer takes both integer forms but not 5.0.
        const bool fits = it->type() == type || (type == json::value_t::number_float && it->is_number()) ||
                          (type == json::value_t::number_integer && it->is_number_integer());
        if (!fits) {
            Fail(fmt::format("{}: not {}", name, typeName));
            return nullptr;
        }
        return &*it;
    }
    std::string String(const json& o, const char* name, size_t maxBytes) {
        const json* v = Get(o, name, json::value_t::string, "a text");
        if (!v) return {};
        const auto& s = v->get_ref<const std::string&>();
        if (s.size() > maxBytes) Fail(fmt::format("{}: longer than {} bytes", name, maxBytes));
        return s;
    }
    int64_t Integer(const json& o, const char* name, int64_t min, int64_t max) {
        const json* v = Get(o, name, json::value_t::number_integer, "a whole number");
        if (!v) return min;
        // Tested before the cast to a signed type: 18446744073709551615 would turn into -1 and
        // pass as a firstGasStep, whose minimum is -1. Casting max the other way needs it to be
        // zero or more, as it is for the callers here.
        if (v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(max)) {
            Fail(fmt::format("{}: outside {}..{}", name, min, max));
            return min;
        }
        const int64_t n =
            v->is_number_unsigned() ? static_cast<int64_t>(v->get<uint64_t>()) : v->get<int64_t>();
        if (n < min || n > max) {
            Fail(fmt::format("{}: outside {}..{}", name, min, max));
            return min;
        }
        return n;
    }
    // Kept apart from Integer because the seed may use the full 64 bits, beyond what int64_t
    // holds.
    uint64_t Unsigned(const json& o, const char* name) {
        const json* v = Get(o, name, json::value_t::number_integer, "a whole number");
        if (!v) return 0;
        if (!v->is_number_unsigned()) {
            Fail(fmt::format("{}: negative", name));
            return 0;
        }
        return v->get<uint64_t>();
    }
    double Number(const json& o, const char* name, double min, double max) {
        const json* v = Get(o, name, json::value_t::number_float, "a number");
        if (!v) return min;
        const double d = v->get<double>();
        if (!std::isfinite(d) || d < min || d > max) {
            Fail(fmt::format("{}: outside {}..{}", name, min, max));
            return min;
        }
        return d;
    }
    float Float(const json& o, const char* name) {
        const double limit = static_cast<double>(std::numeric_limits<float>::max());
        return static_cast<float>(Number(o, name, -limit, limit));
    }
    const json* Object(const json& o, const char* name) {
        return Get(o, name, json::value_t::object, "an object");
    }
    const json* Array(const json& o, const char* name, size_t maxSize) {
        const json* v = Get(o, name, json::value_t::array, "a list");
        if (v && v->size() > maxSize) {
            Fail(fmt::format("{}: more than {} entries", name, maxSize));
            return nullptr;
        }
        return v;
    }

private:
    std::string& error;
};

bool IsSceneName(const std::string& s) {
    if (s == "lvl_tutorial") return true;
    // lvl_3_2 passes, with 3 at index 4 and 2 at index 6; lvl_9_1 and lvl_1_4 do not. The length
    // test comes first, so the fixed indices exist.
    return s.size() == 7 && s.starts_with("lvl_") && s[4] >= '1' && s[4] <= '8' && s[5] == '_' &&
           s[6] >= '1' && s[6] <= '3';
}

// A list of numbers of exactly `count` entries, each read as a float.
bool Floats(Fields& f, const json& list, const char* name, size_t count, float* out) {
    if (!list.is_array() || list.size() != count)
        return f.Fail(fmt::format("{}: not a list of {} numbers", name, count));
    for (size_t i = 0; i < count; ++i) {
        const double limit = static_cast<double>(std::numeric_limits<float>::max());
        if (!list[i].is_number() || !std::isfinite(list[i].get<double>()) ||
            std::fabs(list[i].get<double>()) > limit)
            return f.Fail(fmt::format("{}: not a list of {} numbers", name, count));
        out[i] = static_cast<float>(list[i].get<double>());
    }
    return true;
}

void ReadPrefs(Fields& f, const json& list, std::vector<engine::Preferences::Entry>& out) {
    for (size_t i = 0; i < list.size() && f.Ok(); ++i) {
        const json& e = list[i];
        if (!e.is_object()) {
            f.Fail(fmt::format("prefs[{}]: not an object", i));
            return;
        }
        const std::string key = f.String(e, "key", kMaxKeyBytes);
        const std::string type = f.String(e, "type", 16);
        if (!f.Ok()) return;
        if (key.empty()) {
            f.Fail(fmt::format("prefs[{}].key: empty", i));
            return;
        }
        engine::Preferences::Entry entry{key, 0};
        // The declared type decides the check: under "int" the value 2.5 is refused, under "float"
        // the value 2 is accepted and stored as a float.
        if (type == "int") {
            entry.value = static_cast<int>(
                f.Integer(e, "value", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        } else if (type == "float") {
            entry.value = f.Float(e, "value");
        } else if (type == "string") {
            entry.value = f.String(e, "value", kMaxValueBytes);
        } else {
            f.Fail(fmt::format("prefs[{}].type: \"{}\" is not int, float or string", i, type));
            return;
        }
        out.push_back(std::move(entry));
    }
}

void ReadResult(Fields& f, const json& o, Replay::Result& r) {
    r.outcome = f.String(o, "outcome", 16);
    if (f.Ok() && r.outcome != "won" && r.outcome != "lost" && r.outcome != "unfinished")
        f.Fail(fmt::format("result.outcome: \"{}\" is not won, lost or unfinished", r.outcome));
    r.distance = f.Float(o, "distance");
    r.averageSpeed = f.Float(o, "averageSpeed");
    r.time = f.Float(o, "time");
    if (const json* hits = f.Array(o, "zombiesHit", 4)) {
        if (hits->size() != 4) f.Fail("zombiesHit: not four counts");
        for (size_t i = 0; i < hits->size() && f.Ok(); ++i) {
            // get<int64_t>() turns an unsigned number above the signed range into a negative one,
            // so the test below zero refuses that too.
            if (!(*hits)[i].is_number_integer() || (*hits)[i].get<int64_t>() < 0 ||
                (*hits)[i].get<int64_t>() > std::numeric_limits<int>::max()) {
                f.Fail("zombiesHit: not four counts");
            } else {
                r.zombiesHit[i] = static_cast<int>((*hits)[i].get<int64_t>());
            }
        }
    }
    r.zombieCoins = static_cast<int>(
        f.Integer(o, "zombieCoins", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    r.fuelLeft = f.Float(o, "fuelLeft");
    r.turboLeft = f.Float(o, "turboLeft");
    r.finishSeconds = f.Number(o, "finishSeconds", 0.0, 1e9);
    if (const json* pose = f.Array(o, "endPose", 3)) {
        float v[3] = {};
        if (Floats(f, *pose, "endPose", 3, v)) r.endPose = {v[0], v[1], v[2]};
    }
}

// Fills the Replay in a fixed order, because some checks lean on earlier fields: firstGasStep is
// held against steps, and after this returns ReadEvents relies on frames and buttons.
void ReadHeader(Fields& f, const json& h, Replay& r) {
    r.gameVersion = f.String(h, "game", 64);
    r.contentHash = f.String(h, "content", 64);
    r.scene = f.String(h, "scene", 32);
    if (f.Ok() && !IsSceneName(r.scene)) f.Fail(fmt::format("scene: \"{}\" is no level scene", r.scene));
    r.seed = f.Unsigned(h, "seed");
    if (const json* car = f.Object(h, "car")) {
        r.carId = static_cast<int>(f.Integer(*car, "id", 0, 7));
        if (const json* tutorial = f.Get(*car, "tutorial", json::value_t::boolean, "true or false"))
            r.tutorialCar = tutorial->get<bool>();
        if (const json* ups = f.Array(*car, "upgrades", Replay::kUpgradeKinds)) {
            if (ups->size() != Replay::kUpgradeKinds) f.Fail("car.upgrades: not eight levels");
            for (size_t i = 0; i < ups->size() && f.Ok(); ++i) {
                const int max = GameDataManager::kMaxUpdateLevels[i];
                if (!(*ups)[i].is_number_integer() || (*ups)[i].get<int64_t>() < 0 ||
                    (*ups)[i].get<int64_t>() > max) {
                    f.Fail(fmt::format("car.upgrades[{}]: not a level 0..{}", i, max));
                } else {
                    r.upgrades[i] = static_cast<int>((*ups)[i].get<int64_t>());
                }
            }
        }
    }
    r.physicsStep = static_cast<float>(f.Number(h, "physicsStep", 0.001, 0.5));
    r.frameRate = static_cast<int>(f.Integer(h, "frameRate", 1, 1000));
    if (const json* screen = f.Array(h, "screen", 2)) {
        if (screen->size() != 2 || !(*screen)[0].is_number_integer() || !(*screen)[1].is_number_integer()) {
            f.Fail("screen: not a width and a height");
        } else {
            const int64_t w = (*screen)[0].get<int64_t>(), hgt = (*screen)[1].get<int64_t>();
            if (w < 1 || hgt < 1 || w > kMaxScreenSide || hgt > kMaxScreenSide) {
                f.Fail(fmt::format("screen: {} × {} pixels is no screen", w, hgt));
            } else {
                r.screenWidth = static_cast<int>(w);
                r.screenHeight = static_cast<int>(hgt);
            }
        }
    }
    r.ads = f.String(h, "ads", 32);
    const auto& modes = engine::DesktopAdComponent::ModeNames();
    if (f.Ok() && !r.ads.empty() && std::find(modes.begin(), modes.end(), r.ads) == modes.end())
        f.Fail(fmt::format("ads: \"{}\" is no advertising mode", r.ads));
    if (const json* prefs = f.Array(h, "prefs", kMaxPrefs)) ReadPrefs(f, *prefs, r.prefs);
    if (const json* buttons = f.Array(h, "buttons", kMaxButtons)) {
        for (size_t i = 0; i < buttons->size() && f.Ok(); ++i) {
            const json& b = (*buttons)[i];
            if (!b.is_string() || b.get_ref<const std::string&>().empty() ||
                b.get_ref<const std::string&>().size() > kMaxButtonBytes) {
                f.Fail(fmt::format("buttons[{}]: not a button's name", i));
            } else {
                r.buttons.push_back(b.get<std::string>());
            }
        }
    }
    r.frames = f.Integer(h, "frames", 0, kMaxFrames);
    r.steps = f.Integer(h, "steps", 0, kMaxFrames);
    r.firstGasStep = f.Integer(h, "firstGasStep", -1, kMaxFrames);
    if (f.Ok() && r.firstGasStep > r.steps) f.Fail("firstGasStep: after the last step");
    r.poseEvery = static_cast<int>(f.Integer(h, "poseEvery", 1, 10000));
    if (const json* result = f.Object(h, "result")) ReadResult(f, *result, r.result);
}

bool ReadEvents(Reader& in, Replay& r, std::string& error) {
    uint64_t count = 0;
    // Each event takes two bytes at least.
    if (!in.Varint(count) || count > in.Left() / 2) {
        error = "the input list is cut short";
        return false;
    }
    r.events.reserve(static_cast<size_t>(count));
    int64_t frame = 0;
    for (uint64_t i = 0; i < count; ++i) {
        Replay::Event e;
        uint64_t delta = 0;
        uint8_t kind = 0;
        if (!in.Varint(delta) || !in.U8(kind)) {
            error = fmt::format("input {}: cut short", i);
            return false;
        }
        // frame never passes r.frames, so the difference is not negative and the cast holds. With
        // 100 frames and the last input at 90, a delta of 10 is accepted and 11 refused. Comparing
        // before adding also keeps a huge delta from wrapping.
        if (delta > static_cast<uint64_t>(r.frames - frame)) {
            error = fmt::format("input {}: after the run's last frame", i);
            return false;
        }
        frame += static_cast<int64_t>(delta);
        e.frame = frame;
        // Screen counts as the highest kind, so a new one placed after it must move this bound.
        if (kind > static_cast<uint8_t>(Replay::EventKind::Screen)) {
            error = fmt::format("input {}: unknown kind {}", i, kind);
            return false;
        }
        e.kind = static_cast<Replay::EventKind>(kind);
        // ok stays true for fields the kind does not have. The fields are taken in the order
        // Encode writes them: button, pointer, over, then width and height.
        bool ok = true;
        if (IsButtonInput(e.kind)) {
            uint64_t button = 0;
            ok = in.Varint(button);
            if (ok && button >= r.buttons.size()) {
                error = fmt::format("input {}: no button {}", i, button);
                return false;
            }
            e.button = static_cast<int>(button);
        }
        if (ok && HasPointer(e.kind)) {
            int64_t pointer = 0;
            ok = in.Signed(pointer);
            e.pointer = pointer;
        }
        if (ok && e.kind == Replay::EventKind::PointerUp) {
            uint8_t over = 0;
            ok = in.U8(over) && over <= 1;
            e.over = over == 1;
        }
        if (ok && e.kind == Replay::EventKind::Screen) {
            uint64_t w = 0, h = 0;
            ok = in.Varint(w) && in.Varint(h) && w >= 1 && h >= 1 && w <= kMaxScreenSide &&
                 h <= kMaxScreenSide;
            e.width = static_cast<int>(w);
            e.height = static_cast<int>(h);
        }
        if (!ok) {
            error = fmt::format("input {}: damaged", i);
            return false;
        }
        r.events.push_back(e);
    }
    return true;
}

bool ReadPoses(Reader& in, Replay& r, std::string& error) {
    uint64_t count = 0;
    // Each pose takes three bytes at least.
    if (!in.Varint(count) || count > in.Left() / 3) {
        error = "the pose list is cut short";
        return false;
    }
    r.poses.reserve(static_cast<size_t>(count));
    int64_t x = 0, y = 0, angle = 0;
    for (uint64_t i = 0; i < count; ++i) {
        int64_t dx = 0, dy = 0, da = 0;
        if (!in.Signed(dx) || !in.Signed(dy) || !in.Signed(da)) {
            error = fmt::format("pose {}: cut short", i);
            return false;
        }
        if (std::llabs(dx) > kMaxCoordinate || std::llabs(dy) > kMaxCoordinate ||
            std::llabs(da) >= kHalfTurn * 2) {
            error = fmt::format("pose {}: a jump no car makes", i);
            return false;
        }
        x += dx;
        y += dy;
        // Wrapping the sum puts the angle back into the range Encode had: 1799 with a delta of 2
        // gives 1801, which becomes -1799.
        angle = WrapTenths(angle + da);
        // Steps that each pass the test above can still add up: two of 60,000,000 each reach
        // 120,000,000, beyond the limit.
        if (std::llabs(x) > kMaxCoordinate || std::llabs(y) > kMaxCoordinate) {
            error = fmt::format("pose {}: outside any level", i);
            return false;
        }
        r.poses.push_back({static_cast<float>(x) / kCentimetres, static_cast<float>(y) / kCentimetres,
                           static_cast<float>(angle) / kTenthsOfDegree});
    }
    return true;
}

}  // namespace

std::string ReplayCodec::Encode(const Replay& r) {
    std::string out(kMagic);
    PutU32(out, static_cast<uint32_t>(Replay::kFormatVersion));
    const std::string header = Header(r).dump();
    PutVarint(out, header.size());
    out += header;

    PutVarint(out, r.events.size());
    int64_t frame = 0;
    for (const Replay::Event& e : r.events) {
        // An event whose frame lies before its predecessor's gets delta 0 and so reads back at the
        // later frame, since a negative delta has no form here. Frames 10, 8, 15 are written as
        // 10, 0, 5 and return as 10, 10, 15.
        PutVarint(out, static_cast<uint64_t>(std::max<int64_t>(e.frame - frame, 0)));
        frame = std::max(frame, e.frame);
        out.push_back(static_cast<char>(e.kind));
        if (IsButtonInput(e.kind)) PutVarint(out, static_cast<uint64_t>(e.button));
        if (HasPointer(e.kind)) PutVarint(out, ZigZag(e.pointer));
        if (e.kind == Replay::EventKind::PointerUp) out.push_back(e.over ? 1 : 0);
        if (e.kind == Replay::EventKind::Screen) {
            PutVarint(out, static_cast<uint64_t>(e.width));
            PutVarint(out, static_cast<uint64_t>(e.height));
        }
    }

    PutVarint(out, r.poses.size());
    int64_t x = 0, y = 0, angle = 0;
    for (const Replay::Pose& p : r.poses) {
        const int64_t qx = Quantise(p.x, kCentimetres), qy = Quantise(p.y, kCentimetres);
        const int64_t qa = WrapTenths(Quantise(p.angle, kTenthsOfDegree));
        // Deltas are taken between rounded values, so rounding errors do not build up over the
        // run: the reader's sum gives back qx exactly.
        PutVarint(out, ZigZag(qx - x));
        PutVarint(out, ZigZag(qy - y));
        // Wrapping the difference takes the short way round: from 1799 to -1799 it writes 2
        // instead of -3598.
        PutVarint(out, ZigZag(WrapTenths(qa - angle)));
        x = qx;
        y = qy;
        angle = qa;
    }
    // The hash is worked out before PutU64 starts to append, so it covers what is there so far and
    // not itself.
    PutU64(out, engine::Fnv1a::Hash(out));
    return out;
}

std::optional<Replay> ReplayCodec::Decode(std::string_view bytes, const std::string& name,
                                          std::string& error) {
    error.clear();
    auto fail = [&](const std::string& what) -> std::optional<Replay> {
        error = name + ": " + what;
        return std::nullopt;
    };
    if (bytes.size() > kMaxFileBytes) return fail("larger than any replay");
    // The 4 and 8 are the version and the check sum, so with the magic at least 20 bytes are
    // there. The subtraction below cannot go under zero, and the U32 read further on cannot fall
    // short.
    if (bytes.size() < kMagic.size() + 4 + 8 || bytes.substr(0, kMagic.size()) != kMagic)
        return fail("not a replay file");
    const std::string_view body = bytes.substr(0, bytes.size() - 8);
    uint64_t stored = 0;
    for (int i = 0; i < 8; ++i)
        stored |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[body.size() + static_cast<size_t>(i)]))
                  << (8 * i);

    Reader in(body.substr(kMagic.size()));
    uint32_t version = 0;
    in.U32(version);
    // Comes before the check sum so that a file in another format is told apart from a damaged
    // one, whatever rules that format has for its ending.
    if (version != static_cast<uint32_t>(Replay::kFormatVersion)) {
        return fail(
            fmt::format("replay format {}, this game reads format {}", version, Replay::kFormatVersion));
    }
    if (engine::Fnv1a::Hash(body) != stored) return fail("damaged (its check sum does not match)");

    uint64_t headerBytes = 0;
    std::string_view headerText;
    if (!in.Varint(headerBytes) || headerBytes > kMaxHeaderBytes || !in.Bytes(headerBytes, headerText))
        return fail("the set-up is cut short");
    // The false asks for a discarded value instead of an exception when the text is not JSON.
    const json header = json::parse(headerText, nullptr, false);
    if (header.is_discarded() || !header.is_object()) return fail("the set-up is not a JSON object");

    Replay r;
    std::string problem;
    Fields fields(problem);
    ReadHeader(fields, header, r);
    if (!problem.empty()) return fail(problem);
    if (!ReadEvents(in, r, problem) || !ReadPoses(in, r, problem)) return fail(problem);
    // Leftover bytes mean that the counts and the contents disagree, even when the check sum
    // holds. body already leaves out the eight bytes of the sum.
    if (in.Left() != 0) return fail("bytes after the poses");
    return r;
}

std::optional<Replay> ReplayCodec::Load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    // tellg gives -1 on failure, which is caught here before the size is used for the buffer.
    if (size < 0 || static_cast<uint64_t>(size) > kMaxFileBytes) {
        error = path + ": larger than any replay";
        return std::nullopt;
    }
    file.seekg(0);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!file.read(bytes.data(), size)) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    return Decode(bytes, path, error);
}

}  // namespace game
