/*
 * Finds the locale text and reduces it to a bare code. Code takes the text from the set source, or
 * from the environment if there is none, and passes it through Normalise; having no text and
 * having an unusable one both end as nothing.
 */
#include "localization/DeviceLocale.h"

#include <cctype>
#include <cstdlib>

namespace game {

DeviceLocale::Source DeviceLocale::source;

std::optional<std::string> DeviceLocale::FromEnvironment() {
    // The POSIX order of precedence for the language of messages.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return std::string(value);
    }
    return std::nullopt;
}

std::optional<std::string> DeviceLocale::Normalise(std::string_view raw) {
    // language[_COUNTRY][.charset][@modifier]; "-" is accepted for "_" as in "de-AT".
    raw = raw.substr(0, raw.find_first_of(".@"));
    // Tested after the cut, so "C.UTF-8" is rejected as well.
    if (raw.empty() || raw == "C" || raw == "POSIX") return std::nullopt;
    const std::size_t split = raw.find_first_of("_-");
    std::string language(raw.substr(0, split));
    // "de-at.UTF-8" gives "de" and "at", and so "de_AT". Without a separator, or with nothing
    // after it, the country is empty and the result is "de".
    std::string country(split == std::string_view::npos ? std::string_view() : raw.substr(split + 1));
    auto letters = [](const std::string& s) {
        for (char c : s) {
            if (!std::isalpha(static_cast<unsigned char>(c))) return false;
        }
        return true;
    };
    if (language.empty() || !letters(language) || !letters(country)) return std::nullopt;
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return country.empty() ? language : language + "_" + country;
}

std::optional<std::string> DeviceLocale::Code() {
    std::optional<std::string> raw = source ? source() : FromEnvironment();
    if (!raw) return std::nullopt;
    return Normalise(*raw);
}

void DeviceLocale::SetSource(Source s) { source = std::move(s); }

}  // namespace game
