// The garage drawn by the software renderer at 1280 × 720, written as PNGs for people to look at
// ($DFR_SCREENSHOT_DIR, else the temp folder): the panel with affordable and unaffordable prices, the
// window in each look of its buy button and with the video offer, the showcase car after a level of each
// kind, every car bare and fully upgraded (English and Simplified Chinese), and every upgrade's window in
// the languages whose names run longest. Checked by machine: the window lies on the screen, its name,
// description and buttons inside it, and the name drawn no smaller than the menu's readable least.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer2D.h"
#include "menu/garage/GarageTestSupport.h"
#include "scenes/menu/MenuUiStyle.h"

namespace {

namespace fs = std::filesystem;
using engine::Rect;
using garage_test::CarUpgrade;
using garage_test::Look;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Language {
    int index;  // into TextManager::languages
    const char* code;
};

const std::vector<int> kBare = {0, 0, 0, 0, 0, 0, 0, 0};
const std::vector<int> kFull = {8, 3, 3, 3, 8, 3, 6, 6};
// The file names' words for the kinds, in CarUpgrade order.
const char* const kKindNames[] = {"turbo", "tire",   "armor",  "weapon",
                                  "fuel",  "weight", "engine", "transmission"};

class GarageScreenshotTest : public garage_test::GarageTest, public testing::WithParamInterface<Language> {
protected:
    void SetUp() override {
        GarageTest::SetUp();
        const char* dir = std::getenv("DFR_SCREENSHOT_DIR");
        outDir = dir && *dir ? fs::path(dir) : fs::temp_directory_path();
        screen = engine::SdlRenderer2D::CreateOffscreen(kWidth, kHeight);
        engine->Module<engine::ScreenSize>().Set(kWidth, kHeight);
        store->SetInt("languageIdx", GetParam().index);
    }
    void TearDown() override {
        engine->SetRenderer(nullptr);
        GarageTest::TearDown();
    }

    // Draws one frame and writes it as garage-NAME-LANGUAGE.png.
    void Shoot(const std::string& name) {
        ASSERT_NE(screen, nullptr);
        engine->SetRenderer(screen.get());
        Frames(1);
        engine->SetRenderer(nullptr);
        const std::string file = (outDir / ("garage-" + name + "-" + GetParam().code + ".png")).string();
        EXPECT_TRUE(engine::Screenshot::WritePng(*screen, file)) << file;
    }

    static bool OnScreen(const Rect& r) {
        return r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= kWidth + 0.5f && r.yMax() <= kHeight + 0.5f;
    }
    static bool Inside(const Rect& outer, const Rect& inner) {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
               inner.xMax() <= outer.xMax() + 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
    }
    static Rect ScreenRectOf(const engine::Behaviour& c) {
        return engine::RectTransform::Of(c.gameObject())->ScreenRect();
    }
    // The window at rest on the screen, with its texts and buttons inside it.
    static void ExpectWindowLaidOut(const std::string& what) {
        const Rect w = Window().window->ScreenRect();
        EXPECT_TRUE(OnScreen(w)) << what;
        EXPECT_TRUE(Inside(w, ScreenRectOf(*Window().headerText))) << what;
        EXPECT_TRUE(Inside(w, ScreenRectOf(*Window().upgradeInfoText))) << what;
        EXPECT_TRUE(Inside(w, ScreenRectOf(*Window().buyButton))) << what;
        if (Window().closeButton->gameObject().activeSelf()) {
            EXPECT_TRUE(Inside(w, ScreenRectOf(*Window().closeButton))) << what;
        }
        EXPECT_GE(Window().headerText->resolvedFontSize(), game::MenuUiStyle::kMinPointSize) << what;
    }
    // Opens kind's window afresh: no video offer left on the button.
    void OpenWindow(CarUpgrade kind) {
        if (WindowShown()) {
            Tap(*Window().closeButton);
            ASSERT_TRUE(RunUntil([] { return !WindowShown(); }, 2.0));
            // Taps are ignored while Play and Map come back.
            ASSERT_TRUE(RunUntil([] { return !game::UIAnimation::IsTweening(*Menu().playBtnBg); }, 3.0));
        }
        TapItem(kind);
        ASSERT_TRUE(WindowShown());
    }

    std::unique_ptr<engine::SdlRenderer2D> screen;
    fs::path outDir;
};

TEST_P(GarageScreenshotTest, ThePanelAndTheWindowInEachLook) {
    // 40 coins: Turbo (30), Fuel (20) and the 40-coin kinds affordable, Tire, Armor and Weapon not.
    OpenGarage(40, {0, 0, 0, 0, 0, 0, 6, 0});
    Panel().freeUpgrade = CarUpgrade::None;
    Panel().SetUpgradeUIObjects();
    RunFor(0.5);
    EXPECT_FLOAT_EQ(PriceAlpha(CarUpgrade::Turbo), 1.0f);
    EXPECT_FLOAT_EQ(PriceAlpha(CarUpgrade::Armor), 0.5f);
    Shoot("panel-prices");

    OpenWindow(CarUpgrade::Turbo);
    EXPECT_EQ(Window().buyButtonLook(), Look::Price);
    ExpectWindowLaidOut("price");
    Shoot("window-price");

    OpenWindow(CarUpgrade::Armor);
    EXPECT_FLOAT_EQ(BuyLabelAlpha(), 0.5f);
    ExpectWindowLaidOut("too dear");
    Shoot("window-too-dear");

    OpenWindow(CarUpgrade::Engine);
    EXPECT_EQ(Window().buyButtonLook(), Look::Max);
    ExpectWindowLaidOut("max");
    Shoot("window-max");

    // A purchase whose draw offers the next level for a video.
    OpenWindow(CarUpgrade::Turbo);
    garage_test::GarageTest::NextDrawIs(0);
    TapBuy();
    RunFor(0.6);
    EXPECT_EQ(Window().buyButtonLook(), Look::Video);
    EXPECT_TRUE(WindowBadge());
    ExpectWindowLaidOut("video offer");
    Shoot("window-video-offer");

    // The visit's free kind: the badge on its item instead of the price.
    Tap(*Window().closeButton);
    ASSERT_TRUE(RunUntil([] { return !WindowShown(); }, 2.0));
    Panel().freeUpgrade = CarUpgrade::Fuel;
    Panel().SetUpgradeUIObjects();
    RunFor(3.0);
    EXPECT_TRUE(Badge(CarUpgrade::Fuel));
    Shoot("panel-free-upgrade");
}

TEST_P(GarageScreenshotTest, TheShowcaseAfterALevelOfEachKind) {
    OpenGarage(100000);
    for (int kind = 0; kind < game::GameDataManager::kUpgradeKindCount; ++kind) {
        SCOPED_TRACE(kKindNames[kind]);
        Panel().freeUpgrade = CarUpgrade::None;
        TapItem(static_cast<CarUpgrade>(kind));
        garage_test::GarageTest::NextDrawIs(8);
        TapBuy();
        EXPECT_EQ(Level(static_cast<CarUpgrade>(kind)), 1);
        Tap(*Window().closeButton);
        ASSERT_TRUE(RunUntil([] { return !WindowShown(); }, 2.0));
        // The plates drop, the car dips and the new parts settle; Play and Map are back.
        RunFor(2.5);
        ASSERT_TRUE(RunUntil([] { return !game::UIAnimation::IsTweening(*Menu().playBtnBg); }, 3.0));
        Shoot(std::string("showcase-after-") + kKindNames[kind]);
    }
}

TEST_P(GarageScreenshotTest, EveryCarBareAndFullyUpgraded) {
    OpenGarage(0);
    for (int car = 0; car < 8; ++car) {
        for (const bool full : {false, true}) {
            SCOPED_TRACE(testing::Message() << "car " << car << (full ? " full" : " bare"));
            // As the map's car choice leaves the garage: the car, its levels, its showcase and its items.
            State().SetCarID(car);
            State().SetUpgradeLevels(car, full ? kFull : kBare);
            Menu().SetActualCar(car);
            Panel().SetUpgradeUIObjects();
            RunFor(0.5);
            for (int other = 0; other < 8; ++other)
                EXPECT_EQ(Menu().GetCarUIObject(other)->gameObject().activeSelf(), other == car) << other;
            EXPECT_EQ(Showcase().gun->gameObject().activeSelf(), full);
            EXPECT_TRUE(OnScreen(Showcase().carBody->ScreenRect()));
            Shoot("car" + std::to_string(car) + (full ? "-full" : "-bare"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, GarageScreenshotTest,
                         testing::Values(Language{2, "en"}, Language{0, "zh"}),
                         [](const testing::TestParamInfo<Language>& info) { return info.param.code; });

// Every upgrade's window where the names and descriptions run longest.
class UpgradeNameScreenshotTest : public GarageScreenshotTest {};

TEST_P(UpgradeNameScreenshotTest, EveryUpgradesWindow) {
    OpenGarage(100000);
    for (int kind = 0; kind < game::GameDataManager::kUpgradeKindCount; ++kind) {
        SCOPED_TRACE(kKindNames[kind]);
        Panel().freeUpgrade = CarUpgrade::None;
        OpenWindow(static_cast<CarUpgrade>(kind));
        ExpectWindowLaidOut(kKindNames[kind]);
        Shoot(std::string("name-") + kKindNames[kind]);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, UpgradeNameScreenshotTest,
                         testing::Values(Language{6, "it"}, Language{5, "fr"}, Language{3, "de"},
                                         Language{8, "ru"}, Language{7, "pt"}, Language{4, "es"}),
                         [](const testing::TestParamInfo<Language>& info) { return info.param.code; });

}  // namespace
