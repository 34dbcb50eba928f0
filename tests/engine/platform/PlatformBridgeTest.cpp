// The desktop bridge: locale from the environment, activity calls by name, messages between frames.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/platform/PlatformBridge.h"
#include "support/EngineTest.h"
#include "support/ScopedEnv.h"

namespace {

using engine::PlatformBridge;

// Checks the desktop bridge from three sides: parsing of locale strings, activity calls passed on
// by name, and the choice of locale from the environment. The parsing test is a table run without
// an engine, while the others use the engine fixture and the one shared bridge from
// PlatformBridge::Get(). A locale reaches them either through SetLocaleForTests or through
// environment variables set for the test.
TEST(PlatformBridgeLocale, ParsesEnvironmentLocales) {
    struct Case {
        const char* text;
        bool ok;
        const char* language;
        const char* country;
    };
    const Case cases[] = {
        {"de_AT.UTF-8", true, "de", "AT"},
        {"en_GB", true, "en", "GB"},
        {"fr", true, "fr", ""},
        {"pt-BR", true, "pt", "BR"},
        {"sr_RS@latin", true, "sr", "RS"},
        {"C", false, "", ""},
        {"POSIX", false, "", ""},
        {"C.UTF-8", false, "", ""},
        {"", false, "", ""},
        {"12_34", false, "", ""},
        {"_US", false, "", ""},
        {"pt_BR.utf8@euro", true, "pt", "BR"},
        {"es_419", true, "es", "419"},  // a region by number (Latin America)
    };
    for (const Case& c : cases) {
        auto l = PlatformBridge::ParseLocale(c.text);
        // An assertion that stops the test, because the lines below dereference the optional.
        ASSERT_EQ(l.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(l->language, c.language) << c.text;
            EXPECT_EQ(l->country, c.country) << c.text;
        }
    }
}

class PlatformBridgeTest : public testing_support::EngineTest {};

TEST_F(PlatformBridgeTest, ActivityCallsGoByNameAndFailWithoutActivity) {
    struct Recorder : engine::PlatformActivity {
        // Points to a vector in the test's own frame, since the recorder itself is handed over to
        // the bridge.
        std::vector<std::string>* calls;
        void Call(const std::string& method, const std::vector<engine::BridgeValue>& args) override {
            calls->push_back(method + "/" + std::to_string(args.size()));
        }
    };
    std::vector<std::string> calls;
    auto& bridge = PlatformBridge::Get();
    // With no activity set, the call reports false and does not fail in any other way.
    EXPECT_FALSE(bridge.CallActivity("showBanner", {1}));
    auto r = std::make_unique<Recorder>();
    r->calls = &calls;
    bridge.SetActivity(std::move(r));
    EXPECT_TRUE(bridge.CallActivity("showRewardVideo", {2}));
    EXPECT_EQ(calls, std::vector<std::string>{"showRewardVideo/1"});
}

TEST_F(PlatformBridgeTest, LocaleClassAndDefaultLocaleFollowTheEnvironment) {
    auto& bridge = PlatformBridge::Get();
    bridge.SetLocaleForTests(std::nullopt);
    EXPECT_FALSE(bridge.HasLocaleClass());
    // "C" counts as a locale being present but parses to none, so the two questions get different
    // answers here.
    bridge.SetLocaleForTests("C");
    EXPECT_TRUE(bridge.HasLocaleClass());
    EXPECT_FALSE(bridge.DefaultLocale());
    bridge.SetLocaleForTests("de_AT.UTF-8");
    ASSERT_TRUE(bridge.DefaultLocale());
    EXPECT_EQ(bridge.DefaultLocale()->country, "AT");
}

TEST_F(PlatformBridgeTest, TheEnvironmentIsReadInThePosixOrder) {
    auto& bridge = PlatformBridge::Get();
    // LC_ALL outranks the other two, so a value from the machine running the test has to be
    // cleared first.
    testing_support::ScopedEnv all("LC_ALL", std::nullopt);
    testing_support::ScopedEnv messages("LC_MESSAGES", "de_DE.UTF-8");
    testing_support::ScopedEnv lang("LANG", "es_ES.UTF-8");
    // Asks the bridge afresh on every call, so each check sees the variables as they are then.
    auto language = [&] { return bridge.DefaultLocale() ? bridge.DefaultLocale()->language : "none"; };
    EXPECT_EQ(language(), "de");
    {
        // Takes the variables away one by one: without LC_MESSAGES the answer comes from LANG, and
        // without LANG there is no locale at all.
        testing_support::ScopedEnv noMessages("LC_MESSAGES", std::nullopt);
        EXPECT_EQ(language(), "es");
        testing_support::ScopedEnv noLang("LANG", std::nullopt);
        EXPECT_FALSE(bridge.HasLocaleClass());
    }
    testing_support::ScopedEnv french("LC_ALL", "fr_FR");
    EXPECT_EQ(language(), "fr");
}

}  // namespace
