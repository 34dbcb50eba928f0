/*
 * Turns the XML text resource into one key-to-text map per language and answers lookups from those
 * maps. init does the reading: it parses the resource, fills the tables and then picks the current
 * language, so it has to run before GetText can find a text. LanguageOfLocale stands apart: it
 * touches no state and only maps a device locale to a language code.
 */
#include "localization/LocalizationManager.h"

#include <cctype>
#include <optional>
#include <set>

#include "engine/content/ContentPath.h"
#include "engine/ui/RichText.h"
#include "engine/core/Log.h"
#include "localization/XMLLocalizedStringContainer.h"

namespace game {

std::unique_ptr<LocalizationManager> LocalizationManager::instance;

LocalizationManager& LocalizationManager::i() {
    if (!instance) instance = std::make_unique<LocalizationManager>(Key{});
    return *instance;
}

void LocalizationManager::init(std::string_view currentLanguage) {
    // The CJK font collection has one face per Chinese script; both carry Latin and Cyrillic.
    engine::RichText::SetFontFace(currentLanguage == "ChineseT" ? engine::FontFace::TraditionalChinese
                                                                : engine::FontFace::SimplifiedChinese);
    // Needed when init runs again: emplace below never overwrites, so the old texts would
    // otherwise survive the re-read.
    localizedContent.clear();
    const std::string file = std::string(kResourcePath) + ".xml";
    std::optional<XMLLocalizedStringContainer> container;
    if (std::optional<std::string> text = engine::ContentPath::ReadText(file)) {
        container = XMLLocalizedStringContainer::Parse(*text, file);
    }
    // A resource that cannot be read leaves every table empty: the texts read as empty, the game goes on.
    const std::vector<XMLLocalizedStringNode> noNodes;
    // Refers to the parsed vector without copying it, so container has to outlive both loops; the
    // views in seen point into it too.
    const std::vector<XMLLocalizedStringNode>& nodes =
        container ? container->xmlLocalizedStringNodes : noNodes;

    // Ids are meant to be unique; a repeated one keeps its first entry in every language.
    std::set<std::string_view> seen;
    // This pass only logs. The first entry wins because emplace further down leaves an existing
    // key alone.
    for (const XMLLocalizedStringNode& node : nodes) {
        if (!seen.insert(node.id).second) {
            engine::Log::Warning("{}: text id \"{}\" appears more than once; the first entry is used", file,
                                 node.id);
        }
    }
    for (const std::string& code : languages) {
        // Creates the table even when there are no nodes, so each listed code has one after init.
        auto& table = localizedContent[code];
        for (const XMLLocalizedStringNode& node : nodes) {
            const std::string* text = node.Text(code);
            table.emplace(node.id, text ? *text : std::string());
        }
    }

    auto it = displayLanguages.find(currentLanguage);
    _currentLanguage = it != displayLanguages.end() ? it->second : "en";
}

std::string LocalizationManager::GetText(std::string_view ID) const { return GetText(_currentLanguage, ID); }

std::string LocalizationManager::GetText(std::string_view languageCode, std::string_view ID) const {
    auto language = localizedContent.find(languageCode);
    if (language == localizedContent.end()) return {};
    auto text = language->second.find(ID);
    return text != language->second.end() ? text->second : std::string();
}

std::optional<std::string> LocalizationManager::LanguageOfLocale(std::string_view language,
                                                                 std::string_view country) {
    std::string code;
    // The cast to unsigned char matters: tolower is undefined for negative char values other than
    // EOF.
    for (char c : language) code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (code == "zh") {
        // Taiwan, Hong Kong and Macao write the traditional characters.
        std::string region;
        for (char c : country) region += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return region == "TW" || region == "HK" || region == "MO" ? "chns" : "chn";
    }
    // Matches the whole language part: "DE" gives "de", but "de-AT" passed as one string gives
    // nullopt. The result is a code, not the display name that init expects.
    for (const char* known : {"en", "de", "es", "fr", "it", "pt", "ru"}) {
        if (code == known) return code;
    }
    return std::nullopt;
}

}  // namespace game
