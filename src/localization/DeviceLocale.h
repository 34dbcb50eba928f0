#pragma once
// DeviceLocale: the locale of the machine the game runs on, as language "_" country ("de_AT"). On the
// desktop it comes from the environment (LC_ALL, then LC_MESSAGES, then LANG); tests set their own source.
// It is reported in the start-up log only: the language of the texts is the player's choice, not this.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// DeviceLocale: reads and normalises the machine's locale code.
class DeviceLocale {
public:
    // Gives the raw locale text ("de_AT.UTF-8@euro"), or nothing when the machine names none.
    using Source = std::function<std::optional<std::string>()>;

    // The code, or nothing when the source names no real locale ("C", "POSIX" and empty included).
    static std::optional<std::string> Code();
    // language "_" country from a raw locale text; nothing when it holds no language.
    static std::optional<std::string> Normalise(std::string_view raw);

    // An empty source restores the environment.
    static void SetSource(Source source);
    static std::optional<std::string> FromEnvironment();

private:
    static Source source;
};

}  // namespace game
