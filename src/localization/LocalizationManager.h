#pragma once
// LocalizationManager: reads the text resource into one table per language and answers lookups by text
// key in the current language. One manager for the whole program run, made on first use.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// LocalizationManager: the per-language text tables and the current language.
class LocalizationManager {
public:
    // The resource under the content folder, without its ".xml" extension.
    static constexpr const char* kResourcePath = "localized_texts/text";

    // The single manager, made on first use.
    static LocalizationManager& i();

    // (Re)reads the resource, builds the tables of all languages and selects the language of the given
    // display name ("English", "ChineseS", …); an unknown name selects English.
    void init(std::string_view currentLanguage);
    // The text of a key in the current language; empty when the key or its text is missing.
    std::string GetText(std::string_view ID) const;
    // The same in the language of a code ("de", "chn"); empty when that language has no table.
    std::string GetText(std::string_view languageCode, std::string_view ID) const;
    // The code of the game's language for a device locale ("de" with "AT" → "de"; "zh" with "TW", "HK" or
    // "MO" → "chns", other "zh" → "chn"); nullopt when the game has no such language.
    static std::optional<std::string> LanguageOfLocale(std::string_view language, std::string_view country);

    // Language code → (text key → text).
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> localizedContent;
    // Language codes, in the order the tables are built.
    std::array<std::string, 9> languages = {"en", "de", "es", "fr", "it", "pt", "ru", "chn", "chns"};
    // Display name → language code.
    std::map<std::string, std::string, std::less<>> displayLanguages = {
        {"ChineseS", "chn"}, {"ChineseT", "chns"}, {"English", "en"},    {"German", "de"},  {"Spanish", "es"},
        {"French", "fr"},    {"Italian", "it"},    {"Portuguese", "pt"}, {"Russian", "ru"},
    };
    std::string _currentLanguage = "en";

private:
    // Only i() makes a manager; the key keeps the constructor usable by std::make_unique.
    struct Key {};

public:
    explicit LocalizationManager(Key) {}

private:
    static std::unique_ptr<LocalizationManager> instance;
};

}  // namespace game
