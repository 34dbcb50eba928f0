// Upper case of UTF-8 texts in the game's scripts.
#include <gtest/gtest.h>

#include <string>

#include "localization/TextCase.h"

namespace game {
namespace {

// Runs TextCase by tables of input and expected output: ToUpper on whole UTF-8 strings, UpperOf on
// single code points. Letters with a capital must change, characters without one must stay, and
// bytes that do not decode must come out as they went in while the letters next to them are still
// raised.
TEST(TextCaseTest, CapitalisesTheLettersOfTheGamesLanguages) {
    struct Case {
        const char* text;
        const char* upper;
    };
    const Case cases[] = {
        {"Play again", "PLAY AGAIN"},
        {"Überleben, ärgern, öffnen", "ÜBERLEBEN, ÄRGERN, ÖFFNEN"},
        {"¡Sigue así! ¿Ya?", "¡SIGUE ASÍ! ¿YA?"},
        {"Reprendre l'étape à côté", "REPRENDRE L'ÉTAPE À CÔTÉ"},
        {"não, ação, você", "NÃO, AÇÃO, VOCÊ"},
        {"perché più", "PERCHÉ PIÙ"},
        {"Продолжить, ёж, щит", "ПРОДОЛЖИТЬ, ЁЖ, ЩИТ"},
        {"ťažký ľad, dĺžka, ňou, čas, ďaleko, šíp, žiť, ŕba",
         "ŤAŽKÝ ĽAD, DĹŽKA, ŇOU, ČAS, ĎALEKO, ŠÍP, ŽIŤ, ŔBA"},
        {"σοφός ά", "ΣΟΦΌΣ Ά"},
        {"ÿ ı µ", "Ÿ I Μ"},
        {"开始！继续，好。", "开始！继续，好。"},
        {"straße", "STRAßE"},  // no single capital: unchanged
        {"Stage 2-3 – 50 m/s", "STAGE 2-3 – 50 M/S"},
        {"fin\xC2\xA0!", "FIN\xC2\xA0!"},  // no-break space stays
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TextCase::ToUpper(c.text), c.upper) << c.text;
}

TEST(TextCaseTest, BytesThatAreNotUtf8PassThrough) {
    struct Case {
        std::string text;
        std::string upper;
    };
    // The first pair is split into two literals because a hex escape takes in every hex digit that
    // follows: written together, the letter a would become part of the escape.
    const Case cases[] = {
        {"\xFF"
         "a",
         "\xFF"
         "A"},
        {"a\xC3", "A\xC3"},                  // cut short
        {"\xC0\xE1x", "\xC0\xE1X"},          // overlong lead, lone lead
        {"\xED\xA0\x80z", "\xED\xA0\x80Z"},  // a surrogate
        {"\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80!"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextCase::ToUpper(c.text), c.upper);
}

TEST(TextCaseTest, CapitalsAndOtherCharactersAreLeftAlone) {
    // U+00F7 is the division sign, in the middle of small letters whose capitals lie 0x20 lower;
    // plain subtraction would turn it into the multiplication sign.
    for (char32_t c : {U'A', U'Z', U'É', U'Я', U'Ž', U'Σ', U'0', U'!', U'开', U'\u00F7', U'\u0138'}) {
        EXPECT_EQ(TextCase::UpperOf(c), c) << static_cast<unsigned>(c);
    }
}

}  // namespace
}  // namespace game
