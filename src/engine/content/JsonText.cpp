/*
 * Builds the text by recursion: WriteValue looks at the shape of a value, picks one line, wrapped
 * lines or one element a line, and appends to a single shared string. Each call leaves the cursor
 * right after its value, so the caller adds the comma and line break, and Write adds the final
 * newline. Fields come out in the order they were inserted, which ordered_json keeps.
 */
#include "engine/content/JsonText.h"

#include <cmath>

namespace engine {
namespace {

// Arrays of plain values up to this many go on one line; longer ones wrap.
constexpr size_t kInlineValues = 16;
// Arrays of short arrays (points) go this many to a line.
constexpr size_t kPairsPerLine = 6;

bool IsPlain(const nlohmann::ordered_json& v) { return !v.is_object() && !v.is_array(); }

bool IsPlainArray(const nlohmann::ordered_json& v) {
    if (!v.is_array()) return false;
    for (const auto& e : v) {
        if (!IsPlain(e)) return false;
    }
    return true;
}

// Inner arrays of up to three plain values count, so [x, y, z] is wrapped like [x, y]. An empty
// outer array does not.
bool IsArrayOfPairs(const nlohmann::ordered_json& v) {
    if (!v.is_array() || v.empty()) return false;
    for (const auto& e : v) {
        if (!IsPlainArray(e) || e.size() > 3) return false;
    }
    return true;
}

void Indent(std::string& out, int depth) { out.append(static_cast<size_t>(depth) * 2, ' '); }

void WritePlainArray(const nlohmann::ordered_json& v, std::string& out) {
    out += '[';
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) out += ", ";
        out += v[i].dump();
    }
    out += ']';
}

void WriteValue(const nlohmann::ordered_json& v, std::string& out, int depth) {
    if (IsPlain(v)) {
        out += v.dump();
    } else if (v.is_object()) {
        if (v.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        size_t i = 0;
        for (auto it = v.begin(); it != v.end(); ++it, ++i) {
            Indent(out, depth + 1);
            // Dumping the key as a JSON string adds the quotes and escapes special characters in
            // it.
            out += nlohmann::json(it.key()).dump();
            out += ": ";
            WriteValue(it.value(), out, depth + 1);
            if (i + 1 < v.size()) out += ',';
            out += '\n';
        }
        Indent(out, depth);
        out += '}';
    } else if (v.empty()) {
        out += "[]";
    } else if (IsPlainArray(v) && v.size() <= kInlineValues) {
        // Must come before the wrapping branch, which also accepts plain arrays: 16 numbers stay
        // on one line, 17 wrap as 16 and 1.
        WritePlainArray(v, out);
    } else if (IsArrayOfPairs(v) || IsPlainArray(v)) {
        const bool pairs = IsArrayOfPairs(v);
        const size_t perLine = pairs ? kPairsPerLine : kInlineValues;
        out += "[\n";
        for (size_t i = 0; i < v.size(); ++i) {
            if (i % perLine == 0) Indent(out, depth + 1);
            if (pairs) {
                WritePlainArray(v[i], out);
            } else {
                out += v[i].dump();
            }
            if (i + 1 < v.size()) out += ',';
            // Eight points at six a line break after index 5 and after index 7, the last one.
            out += (i % perLine == perLine - 1 || i + 1 == v.size()) ? "\n" : " ";
        }
        Indent(out, depth);
        out += ']';
    } else {
        out += "[\n";
        for (size_t i = 0; i < v.size(); ++i) {
            Indent(out, depth + 1);
            WriteValue(v[i], out, depth + 1);
            if (i + 1 < v.size()) out += ',';
            out += '\n';
        }
        Indent(out, depth);
        out += ']';
    }
}

}  // namespace

std::string JsonText::Write(const nlohmann::ordered_json& value) {
    std::string out;
    WriteValue(value, out, 0);
    out += '\n';
    return out;
}

double JsonText::Round(double value, int digits) {
    const double scale = std::pow(10.0, digits);
    const double r = std::round(value * scale) / scale;
    // -0.0 equals 0.0, so this gives plain zero: -0.004 to 2 digits rounds to -0 and would
    // otherwise print with its sign.
    return r == 0.0 ? 0.0 : r;
}

}  // namespace engine
