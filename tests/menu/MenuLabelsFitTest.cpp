// Every label of the menu's own screens (top bar, buttons, windows, tutorial picture) fits its box in all
// nine languages on a 16:9 and a 4:3 screen, at a size that stays readable there: the longest translations
// shrink or wrap within their boxes and never below the style's minimum.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScreenSize.h"
#include "menu/MenuTestSupport.h"
#include "menu/MenuTextController.h"
#include "menu/RateUsWindow.h"

namespace {

using menu_test::MenuSceneTest;

// Screen pixels a capital letter's em may not go below.
constexpr float kReadablePixels = 15.0f;

struct Screen {
    int width, height;
};

class MenuLabelsFitTest : public MenuSceneTest, public testing::WithParamInterface<Screen> {
protected:
    // Every label of the menu's own canvases, hidden windows' included: the garage's row and window
    // (garageLayer) and the map are checked by their own tests.
    void CheckLabels(const std::string& language) {
        const game::MenuBuildContext& built = Built();
        for (const auto& canvasRect : {built.barsCanvas, built.windowCanvas}) {
            const engine::Canvas* canvas = canvasRect->gameObject().GetComponent<engine::Canvas>();
            for (engine::RichText* label : canvasRect->gameObject().GetComponentsInChildren<engine::RichText>(true)) {
                if (label->text().empty()) continue;
                if (IsUnder(*label, *built.garageLayer)) continue;
                SCOPED_TRACE(language + " " + label->gameObject().name + ": " + label->text());
                const engine::TextInfo& info = label->textInfo();
                const engine::Rect box = label->rectTransform().rect();
                EXPECT_LE(info.width, box.width + 0.5f);
                EXPECT_LE(info.height, box.height + 0.5f);
                EXPECT_GE(label->resolvedFontSize() * canvas->ScaleFactor(), kReadablePixels);
                ++checked;
            }
        }
    }
    static bool IsUnder(const engine::RichText& label, const engine::RectTransform& parent) {
        for (const engine::Transform* t = &label.transform(); t; t = t->Parent()) {
            if (t == &parent.transform()) return true;
        }
        return false;
    }

    int checked = 0;
};

TEST_P(MenuLabelsFitTest, EveryLabelFitsInEveryLanguage) {
    engine->Module<engine::ScreenSize>().Set(GetParam().width, GetParam().height);
    game::CoinManager::coins = 1234567;  // seven digits in the balance
    OpenMenu();
    for (int language = 0; language < game::TextManager::kLanguageCount; ++language) {
        UseLanguage(language);
        game::MenuTextController::I->SetTexts();
        Menu().SetStageName();
        Menu().UpdateCoinText();
        Frames(1);
        CheckLabels(game::TextManager::languages[static_cast<size_t>(language)]);
    }
    EXPECT_GT(checked, 9 * 20) << "the windows' labels were all looked at";
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuLabelsFitTest, testing::Values(Screen{1280, 720}, Screen{1024, 768}),
                         [](const testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
