// Legibility on a 1280 × 720 window in every language: every text of the level's screens (the HUD, the
// pause menu, the more-fuel offer and the result screen with its video offer), as laid out in a real level
// scene, draws at a size a player reads without leaning in (a caption too long for its box wraps or has
// the room to stay large, rather than shrinking its letters away), and the HUD's dials carry their scale
// figures at a size read at a glance. Every label of the scene, shown or waiting (the tutorial's hold
// hints, the turbo lesson), fits its box at the size it resolves to: none overflows.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/DesktopAdComponent.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/NullRenderer2D.h"
#include "engine/render/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextInfo.h"
#include "level/LevelController.h"
#include "level/ui/LevelUIController.h"
#include "level/ui/PauseMenu.h"
#include "level/ui/ResultScreen.h"
#include "localization/TextManager.h"
#include "scenes/SceneList.h"
#include "state/GameDataManager.h"
#include "state/PrefArrayCodec.h"
#include "state/StateTestSupport.h"

namespace {

using game::LevelController;

constexpr double kFrame = 1.0 / 60.0;
// Screen pixels per em below which a caption is hard to read on a 720-pixel-high window (its capitals
// are then about 11 pixels high).
constexpr float kReadablePixels = 19.0f;
// The dials' scale numbers are figures printed on a small face, read at a glance beside the needle.
constexpr float kDialFigurePixels = 13.0f;

// Canvas units a text may pass its box by (anti-aliased edges, rounding of the layout).
constexpr float kOverflowSlack = 1.0f;

struct SmallText {
    std::string where;
    std::string name;
    std::string text;
    float pixels;
};

class LegibilityScenarioTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        state_test::ResetClassWideValues(*store);
        engine::Random::Seed(1);
        game::PrefArrayCodec::SetBool(game::GameDataManager::kShowTutorialKey, false);
        game::GameDataManager::LoadTutorial();
        // A car with its turbo and gun, so that every dial and the bullet panel show.
        const int bought[] = {1, 0, 0, 1, 0, 0, 0, 0};
        game::PrefArrayCodec::SetIntArray(game::GameDataManager::UpgradeKey(0), bought);
        game::TextManager::languageIdx = GetParam();
        game::TextManager::SaveLanguageIdx();
        renderer = std::make_unique<engine::NullRenderer2D>(1280, 720);
        engine = std::make_unique<engine::Engine>();
        engine->SetRenderer(renderer.get());
        game::SceneList::Register();
        engine::InstallDesktopAds("instant");
        game::TextManager::InitLanguage();
        engine->LoadNow("lvl_1_1");
        ASSERT_TRUE(LevelController::I);
    }
    void TearDown() override { engine.reset(); }

    void RunFor(double seconds) {
        const double start = engine::Time::unscaledTimeAsDouble();
        while (engine::Time::unscaledTimeAsDouble() - start < seconds - 1e-9) engine->Frame(kFrame);
    }
    // Every label with a text that is showing now, and its size on the screen.
    void Collect(const std::string& where) {
        const game::LevelUIController& ui = *LevelController::I->levelUIController;
        const engine::Transform* dashboard = ui.speedHand ? ui.speedHand->transform().Parent() : nullptr;
        for (const auto& object : engine::SceneManager::activeScene().Objects()) {
            auto* label = object->GetComponent<engine::RichText>();
            if (!label || !object->activeInHierarchy() || label->text().empty()) continue;
            if (label->color().a <= 0.01f) continue;  // faded out
            const engine::Canvas* canvas = label->rectTransform().RootCanvas();
            const float pixels = label->resolvedFontSize() * (canvas ? canvas->ScaleFactor() : 1.0f);
            const bool figure = dashboard && object->transform().Parent() == dashboard;
            if (figure) ++dialFigures;
            if (pixels < (figure ? kDialFigurePixels : kReadablePixels))
                small.push_back({where, object->name, label->text(), pixels});
        }
        CollectOverflows(where);
    }
    // Every label with a text, shown or not, whose laid-out text is wider or higher than its box.
    void CollectOverflows(const std::string& where) {
        for (const auto& object : engine::SceneManager::activeScene().Objects()) {
            auto* label = object->GetComponent<engine::RichText>();
            if (!label || label->text().empty()) continue;
            const engine::Rect box = label->rectTransform().rect();
            const engine::TextInfo& laidOut = label->textInfo();
            if (!object->activeInHierarchy()) {
                // A waiting label (a hold hint, the turbo lesson) shows at the size it resolves to now.
                const engine::Canvas* canvas = label->rectTransform().RootCanvas();
                const float pixels = laidOut.fontSize * (canvas ? canvas->ScaleFactor() : 1.0f);
                if (pixels < kReadablePixels) small.push_back({where, object->name, label->text(), pixels});
            }
            if (laidOut.width <= box.width + kOverflowSlack && laidOut.height <= box.height + kOverflowSlack)
                continue;
            const std::string text = label->text();
            const bool known = std::any_of(overflows.begin(), overflows.end(), [&](const std::string& o) {
                return o.find(object->name + " \"" + text + "\"") != std::string::npos;
            });
            if (known) continue;
            overflows.push_back(fmt::format(
                "{}: {} \"{}\" is {:.0f} × {:.0f} at {:.0f} pt in a {:.0f} × {:.0f} box", where, object->name,
                text, laidOut.width, laidOut.height, laidOut.fontSize, box.width, box.height));
        }
    }

    // One failure per label too small or too big for its box.
    void ReportFindings() const {
        const std::string& language = game::TextManager::languages[static_cast<size_t>(GetParam())];
        for (const SmallText& s : small) {
            ADD_FAILURE() << language << ", " << s.where << ": " << s.name << " \"" << s.text << "\" at "
                          << s.pixels << " px per em";
        }
        for (const std::string& o : overflows) ADD_FAILURE() << language << ", " << o;
    }

    std::unique_ptr<engine::Preferences> store = engine::Preferences::InMemory();
    state_test::CurrentStore current{*store};
    std::unique_ptr<engine::NullRenderer2D> renderer;
    std::unique_ptr<engine::Engine> engine;
    std::vector<SmallText> small;
    std::vector<std::string> overflows;
    int dialFigures = 0;
};

TEST_P(LegibilityScenarioTest, EveryTextOfTheLevelScreensIsReadable) {
    game::LevelUIController& ui = *LevelController::I->levelUIController;
    RunFor(2.0);  // out of black
    Collect("HUD");
    EXPECT_EQ(dialFigures, 11) << "0 25 50 75 100 km/h on the speed dial, 0 ½ 1 on fuel and turbo";

    ui.pauseMenu->CallPauseMenu();
    RunFor(1.0);
    Collect("pause menu");
    ui.pauseMenu->ContinuePlay();
    RunFor(1.0);

    LevelController& level = *LevelController::I;
    level.GameLost();
    RunFor(1.0);
    Collect("more-fuel offer");
    level.FuelCancel();
    RunFor(3.0);
    ui.resultScreen->SkipResultScreenAnimation();
    RunFor(0.5);
    Collect("result screen");

    ReportFindings();
}

// The tutorial's hold hints over the driving buttons ("Tieni premuto" is the widest) and its intro story.
TEST_P(LegibilityScenarioTest, TheTutorialsHintsFitTheirBoxesAtAReadableSize) {
    game::PrefArrayCodec::SetBool(game::GameDataManager::kShowTutorialKey, true);
    game::GameDataManager::LoadTutorial();
    engine->LoadNow("lvl_tutorial");
    ASSERT_TRUE(LevelController::I);
    RunFor(0.5);
    int hints = 0;
    for (const auto& object : engine::SceneManager::activeScene().Objects()) {
        auto* label = object->GetComponent<engine::RichText>();
        if (label && object->name.ends_with("HoldText") && !label->text().empty()) ++hints;
    }
    EXPECT_EQ(hints, 4) << "gas, turbo, left and right";
    CollectOverflows("tutorial");
    ReportFindings();
}

INSTANTIATE_TEST_SUITE_P(Languages, LegibilityScenarioTest,
                         ::testing::Range(0, game::TextManager::kLanguageCount), [](const auto& info) {
                             return game::TextManager::languages[static_cast<size_t>(info.param)];
                         });

}  // namespace
