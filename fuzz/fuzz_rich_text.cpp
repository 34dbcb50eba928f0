// libFuzzer target for rich-text markup (texts, coin tags and colours): RichTextMarkup::Parse never
// gives more characters than the source has bytes, a sprite character always names its picture, and
// ParseColor reads any text without harm.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/ui/RichTextMarkup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string text = fuzz::Text(data, size);
    fuzz::Guard<fuzz::NothingExpected>([&] {
        const std::vector<engine::RichTextMarkup::Char> chars = engine::RichTextMarkup::Parse(text);
        fuzz::Require(chars.size() <= text.size(), "more characters than bytes");
        for (const engine::RichTextMarkup::Char& c : chars) {
            fuzz::Require(c.sprite < 0 || c.codepoint == U'\uFFFC', "a sprite character that is not U+FFFC");
            fuzz::Require(c.codepoint <= 0x10FFFF, "a character beyond Unicode");
        }
        engine::Color color;
        (void)engine::RichTextMarkup::ParseColor(text, color);
    });
    return 0;
}
