#pragma once
// PrefsCommand: the `dustfang-rally prefs list|get` subcommand, as functions on a store and streams.
//   list      every key, ordered by key, one JSON object per line:
//             {"key":"coins","type":"int","value":50}
//             floats are the shortest number that reads back to the same float ("0.1", "50.0");
//             an infinite float, which JSON has no number for, is the string "Infinity" or
//             "-Infinity"; text is JSON-escaped (bytes that are not UTF-8 become U+FFFD).
//   get KEY   the value alone on one line: the number as above, or the raw string.
// Both return the process exit code: 0, or 1 when the key is absent (with a message on `err`) or
// the output could not be written.
#include <ostream>
#include <string>
#include <string_view>

#include "engine/prefs/Preferences.h"

namespace engine {

class PrefsCommand {
public:
    static int List(const Preferences& prefs, std::ostream& out);
    static int Get(const Preferences& prefs, std::string_view key, std::ostream& out, std::ostream& err);

    // One line of `list`, without the newline.
    static std::string EntryJson(const Preferences::Entry& entry);
};

}  // namespace engine
