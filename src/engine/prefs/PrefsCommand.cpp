/*
 * Writes stored preferences as text, either all entries as JSON lines or one key's bare value.
 * Both paths format floats through ValueJson and Dump, so a number looks the same in either
 * output, while strings are escaped in the list and raw from Get. The stream is flushed before its
 * state is tested, so the exit code also covers output that was still buffered.
 */
#include "engine/prefs/PrefsCommand.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {
namespace {

// Key order as written (key, type, value) and single-precision numbers, so that a float prints as
// its own shortest round-trip form (0.1f as "0.1", not the double 0.10000000149011612).
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

Json ValueJson(const Preferences::Value& value) {
    if (const int* i = std::get_if<int>(&value)) return Json(*i);
    if (const float* f = std::get_if<float>(&value)) {
        // Tested before the plain float case because the JSON library would dump an infinity as
        // null.
        if (std::isinf(*f)) return Json(*f > 0 ? "Infinity" : "-Infinity");
        return Json(*f);  // NaN never reaches the store (SetFloat refuses it)
    }
    return Json(std::get<std::string>(value));
}

const char* TypeName(const Preferences::Value& value) {
    // The index follows the order of alternatives in Value (int, float, string), so reordering the
    // variant would mislabel entries.
    switch (value.index()) {
        case 0:
            return "int";
        case 1:
            return "float";
        default:
            return "string";
    }
}

std::string Dump(const Json& json) {
    // The replace handler keeps a badly encoded string from throwing, as the default strict
    // handler would.
    return json.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

}  // namespace

std::string PrefsCommand::EntryJson(const Preferences::Entry& entry) {
    Json line = Json::object();
    line["key"] = entry.key;
    line["type"] = TypeName(entry.value);
    line["value"] = ValueJson(entry.value);
    return Dump(line);
}

int PrefsCommand::List(const Preferences& prefs, std::ostream& out) {
    for (const Preferences::Entry& entry : prefs.Entries()) out << EntryJson(entry) << '\n';
    out.flush();
    return out ? 0 : 1;
}

int PrefsCommand::Get(const Preferences& prefs, std::string_view key, std::ostream& out, std::ostream& err) {
    // Asking for the type first tells an absent key from a stored 0 or empty string.
    std::optional<Preferences::Type> type = prefs.TypeOf(key);
    if (!type) {
        err << "prefs get: no key \"" << key << "\" in "
            << (prefs.Path().empty() ? std::string("the in-memory store") : prefs.Path()) << '\n';
        return 1;
    }
    switch (*type) {
        case Preferences::Type::Int:
            out << prefs.GetInt(key) << '\n';
            break;
        case Preferences::Type::Float: {
            Json number = ValueJson(Preferences::Value(prefs.GetFloat(key)));
            // An infinity is held as a JSON string, so it is unwrapped here to print without
            // quotes.
            out << (number.is_string() ? number.get<std::string>() : Dump(number)) << '\n';
            break;
        }
        case Preferences::Type::String:
            out << prefs.GetString(key) << '\n';
            break;
    }
    out.flush();
    return out ? 0 : 1;
}

}  // namespace engine
