// The tutorial's screens drawn over real levels by the software renderer at 1280 × 720, in English and
// in Simplified Chinese, and written as PNGs for people to look at ($DFR_SCREENSHOT_DIR, else the temp
// folder): the intro being typed, each hold hint with the dimmer, and the turbo tutorial window. Checked
// by machine: the pieces lie on the screen, a hint sits over its button, the dimmer darkens the level
// but not the lit button, the texts are the language's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScreenSize.h"
#include "level/LevelTextController.h"
#include "level/ui/LevelUIController.h"
#include "localization/TextManager.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneList.h"
#include "state/GameDataManager.h"
#include "state/PrefArrayCodec.h"
#include "state/StateTestSupport.h"
#include "level/LevelScreenshotFixture.h"
#include "tutorial/TurboTutorialWindow.h"
#include "tutorial/TurboTutorialWindowBuilder.h"
#include "tutorial/TutorialHints.h"
#include "tutorial/TutorialHintsBuilder.h"
#include "tutorial/TypeWriterEffect.h"
#include "vehicle/CarLoader.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Rect;
using level_test::kChineseS;
using level_test::kEnglish;
using engine::Vec2;

class TutorialScreenshotTest : public level_test::LevelScreenshotFixture {
protected:
    // Opens the tutorial level or, with the turbo lesson pending, a normal one.
    void Open(bool tutorial, bool turboLesson) {
        ResetStore(tutorial);
        if (turboLesson) game::PrefArrayCodec::SetBool(game::LevelUIController::kShowTurboTutorialKey, true);
        engine::Scene& scene = LoadLevel(tutorial ? "lvl_tutorial" : "lvl_1_1");
        ui = scene.Find("LevelCanvas")->GetComponent<game::LevelUIController>();
        hints = game::TutorialHints::I.Get();
        turbo = ui->turboTutorialWindow->gameObject().GetComponent<game::TurboTutorialWindow>();
    }
    void Capture(const std::string& what) {
        LevelScreenshotFixture::Capture(what + (GetParam() == kEnglish ? "-en" : "-zh") + ".png");
    }
    Color At(const std::vector<uint32_t>& p, Vec2 at) const {
        const int x = std::clamp(static_cast<int>(at.x), 0, kWidth - 1);
        const int y = std::clamp(static_cast<int>(at.y), 0, kHeight - 1);
        return engine::PixelFormat::Unpack(p[static_cast<size_t>(y * kWidth + x)]);
    }
    static float Light(Color c) { return (c.r + c.g + c.b) / 3.0f; }
    static bool OnScreen(const Rect& r) {
        return r.x >= 0 && r.y >= 0 && r.xMax() <= kWidth && r.yMax() <= kHeight;
    }
    static Rect ScreenRectOf(const engine::Behaviour& c) {
        return engine::RectTransform::Of(c.gameObject())->ScreenRect();
    }

    game::LevelUIController* ui = nullptr;       // not owning
    game::TutorialHints* hints = nullptr;        // not owning
    game::TurboTutorialWindow* turbo = nullptr;  // not owning
};

TEST_P(TutorialScreenshotTest, IntroTypingAndEachHintWithTheDimmer) {
    Open(true, false);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(hints, nullptr);
    ASSERT_TRUE(hints->intro->activeSelf()) << "the tutorial level opens with the intro";
    Frames(120);  // the level comes out of black, which starts the typing
    ASSERT_TRUE(hints->introTW->typing);
    Frames(150);
    ASSERT_TRUE(hints->introTW->typing);
    const int shown = hints->introTW->text->maxVisibleCharacters;
    EXPECT_GT(shown, 10);
    EXPECT_LT(shown, hints->introTW->text->characterCount());
    Capture("intro-typing");
    EXPECT_EQ(hints->introTW->text->text(), game::TextManager::introText);
    EXPECT_TRUE(OnScreen(ScreenRectOf(*hints->introTW->text)));

    // Skipped, the whole story and, a second later, the next button.
    hints->introTW->SkipWriting();
    Frames(75);
    ASSERT_TRUE(hints->introTW->nextButton->gameObject().activeSelf());
    Capture("intro-next");
    const Rect next = ScreenRectOf(*hints->introTW->nextButton);
    EXPECT_TRUE(OnScreen(next));
    EXPECT_FALSE(next.Overlaps(ScreenRectOf(*hints->introTW->text))) << "the button keeps clear of the story";
    // ... and of the panel's frame and corner rivets, 20 pixels in from its edge.
    const engine::Transform* panelTransform = hints->intro->transform().Find("Panel");
    ASSERT_NE(panelTransform, nullptr);
    const Rect panel = engine::RectTransform::Of(panelTransform->Owner())->ScreenRect();
    EXPECT_GE(next.x, panel.x + 20.0f);
    EXPECT_LE(next.xMax(), panel.xMax() - 20.0f);
    EXPECT_LE(next.yMax(), panel.yMax() - 20.0f);

    // The intro ends; the level as it is under no dimmer, for comparison.
    hints->IntroOut();
    Frames(80);
    hints->StopTextAnimationWithFade(*ui->gasButton, *hints->gasHoldText);
    Frames(40);
    Draw();
    std::vector<uint32_t> level;
    ASSERT_TRUE(screen->ReadPixels(level));

    struct Hint {
        const char* name;
        engine::Ref<engine::RectTransform> button;
        engine::Ref<engine::RichText> text;
    };
    const Hint all[] = {{"hint-gas", ui->gasButton, hints->gasHoldText},
                        {"hint-turbo", ui->turboButton, hints->turboHoldText},
                        {"hint-left", ui->turnLeftButton, hints->leftTurnHoldText},
                        {"hint-right", ui->turnRightButton, hints->rightTurnHoldText}};
    for (const Hint& h : all) {
        h.button->gameObject().SetActive(true);  // the tutorial car's buttons, turbo included
        hints->AnimateTextWithFade(0.0f, *h.button, *h.text);
        Frames(40);
        Capture(h.name);
        const Rect button = h.button->ScreenRect();
        const Rect label = ScreenRectOf(*h.text);
        EXPECT_TRUE(OnScreen(label)) << h.name;
        EXPECT_LT(label.yMax(), button.y + button.height * 0.5f) << h.name << ": over its button";
        EXPECT_EQ(h.text->text(), game::TextManager::holdText);
        // The button stays lit, the level beside the screen's middle goes dark.
        const Vec2 centre{button.x + button.width * 0.5f, button.y + button.height * 0.5f};
        EXPECT_NEAR(Light(At(pixels, centre)), Light(At(level, centre)), 0.08f) << h.name;
        const Vec2 middle{kWidth * 0.5f, kHeight * 0.3f};
        EXPECT_NEAR(Light(At(pixels, middle)), Light(At(level, middle)) * 0.35f, 0.04f) << h.name;
        hints->StopTextAnimationWithFade(*h.button, *h.text);
        Frames(40);
    }
}

TEST_P(TutorialScreenshotTest, TurboWindowOfTheFirstLevelAfterTheUpgrade) {
    Open(false, true);
    ASSERT_NE(turbo, nullptr);
    Frames(125);
    ASSERT_TRUE(turbo->IsShowing());
    Capture("turbo-tutorial-window");
    const Rect window = turbo->window->ScreenRect();
    EXPECT_TRUE(OnScreen(window));
    const Rect close = ScreenRectOf(*turbo->closeButton);
    EXPECT_TRUE(window.Contains({close.x, close.y}) && window.Contains({close.xMax(), close.yMax()}));
    for (const char* line : {"Title", "Instruction1", "Instruction2"}) {
        const auto* text = turbo->window->transform().Find(line)->Owner().GetComponent<engine::RichText>();
        EXPECT_FALSE(text->text().empty()) << line;
        EXPECT_TRUE(OnScreen(text->rectTransform().ScreenRect())) << line;
    }
    EXPECT_EQ(turbo->window->transform().Find("Title")->Owner().GetComponent<engine::RichText>()->text(),
              game::TextManager::turboWindow1Text);
}

INSTANTIATE_TEST_SUITE_P(Languages, TutorialScreenshotTest, ::testing::Values(kEnglish, kChineseS),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == kEnglish ? "English" : "SimplifiedChinese";
                         });

}  // namespace
