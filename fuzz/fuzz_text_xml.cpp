// libFuzzer target for the text resource (content/localized_texts/text.xml), read through
// XMLLocalizedStringContainer::Parse: a document that reads gives nodes with ids, one that does not
// gives nothing.
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "localization/XMLLocalizedStringContainer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string text = fuzz::Text(data, size);
    fuzz::Guard<fuzz::NothingExpected>([&] {
        std::optional<game::XMLLocalizedStringContainer> texts = game::XMLLocalizedStringContainer::Parse(text, "fuzz");
        if (!texts) return;
        for (const game::XMLLocalizedStringNode& node : texts->xmlLocalizedStringNodes) {
            fuzz::Require(!node.id.empty(), "a text node without an id was kept");
        }
    });
    return 0;
}
