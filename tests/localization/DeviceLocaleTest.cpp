// The machine's locale code: normalising the environment's text and the test source.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "localization/DeviceLocale.h"

namespace game {
namespace {

// Feeds locale texts to DeviceLocale in three ways: straight into Normalise, through a replaceable
// source read by Code, and through environment variables read by FromEnvironment. FromEnvironment
// returns the text as set, and Code is what normalises it. The source and the environment are
// shared by the whole process, so the tests put both back.
TEST(DeviceLocaleTest, NormalisesToLanguageAndCountry) {
    struct Case {
        const char* raw;
        std::optional<std::string> code;
    };
    // "pt_BR.utf8@euro" loses all from the dot on, and "FR-ca" gets its cases and separator
    // corrected to "fr_CA". A language alone is enough, but a country without one, or with a digit
    // in it, gives no code.
    const Case cases[] = {
        {"de_AT.UTF-8", "de_AT"},
        {"en_GB", "en_GB"},
        {"pt_BR.utf8@euro", "pt_BR"},
        {"FR-ca", "fr_CA"},
        {"ru", "ru"},
        {"C", std::nullopt},
        {"POSIX", std::nullopt},
        {"C.UTF-8", std::nullopt},
        {"", std::nullopt},
        {"_US", std::nullopt},
        {"en_G1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(DeviceLocale::Normalise(c.raw), c.code) << c.raw;
}

TEST(DeviceLocaleTest, SourceCanBeSetAndRestored) {
    DeviceLocale::SetSource([] { return std::optional<std::string>("it_IT.UTF-8"); });
    EXPECT_EQ(DeviceLocale::Code(), "it_IT");
    DeviceLocale::SetSource([] { return std::optional<std::string>(); });
    EXPECT_EQ(DeviceLocale::Code(), std::nullopt);
    // Null brings back the environment as source. The machine may have no locale set, so the
    // expected value has to cover that case too.
    DeviceLocale::SetSource(nullptr);
    EXPECT_EQ(DeviceLocale::Code(), DeviceLocale::FromEnvironment()
                                        ? DeviceLocale::Normalise(*DeviceLocale::FromEnvironment())
                                        : std::nullopt);
}

TEST(DeviceLocaleTest, EnvironmentFollowsThePosixPrecedence) {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i) {
        // Copied into a string, because the pointer from getenv may not survive the setenv calls
        // below.
        if (const char* v = std::getenv(names[i])) saved[i] = v;
    }
    ::setenv("LANG", "es_ES.UTF-8", 1);
    ::setenv("LC_MESSAGES", "de_DE.UTF-8", 1);
    ::unsetenv("LC_ALL");
    EXPECT_EQ(DeviceLocale::FromEnvironment(), "de_DE.UTF-8");
    ::unsetenv("LC_MESSAGES");
    EXPECT_EQ(DeviceLocale::FromEnvironment(), "es_ES.UTF-8");
    ::setenv("LC_ALL", "fr_FR", 1);
    EXPECT_EQ(DeviceLocale::FromEnvironment(), "fr_FR");
    for (int i = 0; i < 3; ++i) {
        // An empty optional means the variable was unset, which differs from set but empty, so it
        // is removed again.
        if (saved[i]) {
            ::setenv(names[i], saved[i]->c_str(), 1);
        } else {
            ::unsetenv(names[i]);
        }
    }
}

}  // namespace
}  // namespace game
