// libFuzzer target for the text resource (content/localized_texts/text.xml), read through
// XMLLocalizedStringContainer::Parse, and every text it gives through the text store's upper case
// (TextCase::ToUpper), which passes what is not a small letter through unchanged: a plain ASCII text
// without small letters comes back byte for byte.
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "localization/TextCase.h"
#include "localization/XMLLocalizedStringContainer.h"

namespace {

constexpr const char* kLanguages[] = {"en", "sk", "es", "pt", "it", "de", "fr", "ru", "chn", "chns"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string text = fuzz::Text(data, size);
    fuzz::Guard<fuzz::NothingExpected>([&] {
        std::optional<game::XMLLocalizedStringContainer> texts =
            game::XMLLocalizedStringContainer::Parse(text, "fuzz");
        if (!texts) return;
        for (const game::XMLLocalizedStringNode& node : texts->xmlLocalizedStringNodes) {
            for (const char* language : kLanguages) {
                const std::string* value = node.Text(language);
                fuzz::Require(value != nullptr, "a language of the resource has no field");
                const std::string upper = game::TextCase::ToUpper(*value);
                bool lettersOnlyAscii = true;
                for (unsigned char c : *value)
                    lettersOnlyAscii = lettersOnlyAscii && c < 0x80 && !(c >= 'a' && c <= 'z');
                if (lettersOnlyAscii)
                    fuzz::Require(upper == *value, "upper case changed a text without small letters");
            }
        }
    });
    return 0;
}
