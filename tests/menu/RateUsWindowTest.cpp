// The rate-us window: opened from the settings window, its texts in the player's language, and its button
// opening the build's store page through the platform bridge before it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "menu/MenuTestSupport.h"
#include "menu/RateUsWindow.h"

namespace {

using game::RateUsWindow;
using menu_test::MenuSceneTest;

// Drives the rate-us window inside the real menu scene and, apart from that, checks the parsing of
// the build settings that supply its store address. The window tests call OpenMenu first, because
// Window() dereferences the RateUsWindow instance without a check. The menu's motions are run to
// rest between taps, and a recording URL opener stands in for the platform's. The BuildSettings
// test uses no fixture, so it runs without an engine or a scene.
class RateUsWindowTest : public MenuSceneTest {
protected:
    static RateUsWindow& Window() { return *RateUsWindow::I; }
    // Both the Find result and the component are dereferenced unchecked, so the name must exist
    // under the parent and carry a Button.
    static engine::Button& Child(engine::RectTransform& parent, const char* name) {
        return *parent.transform().Find(name)->Owner().GetComponent<engine::Button>();
    }
};

TEST_F(RateUsWindowTest, TheSettingsStarOpensItAndItsButtonOpensTheStorePageThenCloses) {
    std::vector<std::string> opened;
    engine::PlatformBridge::Get().SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    OpenMenu();
    Menu().SettingsWindowIn();
    // Settle returns once the settings window's tween has ended, so the tap lands on a button at
    // rest.
    Settle();
    Tap(Child(*Menu().settingsWindow, "RateUsButton"));
    Settle();
    ASSERT_TRUE(Shown(Window().window));
    EXPECT_FLOAT_EQ(Window().faderImage->color().a, RateUsWindow::kFaderAlpha);
    EXPECT_EQ(Window().rateUsHeaderText->text(), "RATE US");
    EXPECT_EQ(Window().rateUsGiveUs5Text->text(), "GIVE US 5 STARS!");
    Tap(Child(*Window().window, "RateButton"));
    // Comparing the whole list proves one call as well as the right address.
    EXPECT_EQ(opened, (std::vector<std::string>{engine::BuildSettings::Load().storePageUrl}));
    Settle();
    EXPECT_FALSE(Shown(Window().window));
    EXPECT_FALSE(Window().faderImage->gameObject().activeSelf());
}

TEST_F(RateUsWindowTest, ItsTextsFollowALanguageChange) {
    OpenMenu();
    // OpenMenu started in English (index 2), so the Russian texts below can only come from this
    // switch.
    UseLanguage(8);
    game::MenuTextController::I->SetTexts();  // as the language buttons do after the change
    EXPECT_EQ(Window().rateUsButtonText->text(), "ОЦЕНИТЬ");
    EXPECT_EQ(Window().rateUsLikeItText->text(), "НРАВИТСЯ DUSTFANG RALLY?");
}

TEST(BuildSettingsTest, EveryFieldIsANonEmptyTextAndAProblemNamesItsField) {
    std::string error;
    auto read = engine::BuildSettings::Parse(
        R"({"productName":"P","version":"2.0","storeApplicationId":"a.b","storePageUrl":"https://x"})", "b.json",
        error);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->productName, "P");
    EXPECT_EQ(read->version, "2.0");
    EXPECT_EQ(read->storePageUrl, "https://x");
    struct Case {
        const char* text;
        const char* error;
    };
    // A message reads source, field, problem; a fault of the whole document has "(file)" in the
    // field's place.
    const Case cases[] = {
        {"[1]", "b.json: (file): expected a JSON object"},
        {R"({"productName":"P","version":"","storeApplicationId":"a","storePageUrl":"u"})",
         "b.json: version: must not be empty"},
        {R"({"productName":"P","version":"1","storeApplicationId":"a"})", "b.json: storePageUrl: missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The same error string goes into each call, so Parse must replace the previous message,
        // not append to it.
        EXPECT_FALSE(engine::BuildSettings::Parse(c.text, "b.json", error));
        EXPECT_EQ(error, c.error);
    }
    EXPECT_EQ(engine::BuildSettings::Load().productName, "Dustfang Rally") << "the shipped file reads";
}

}  // namespace
