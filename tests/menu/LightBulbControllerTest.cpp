// The garage's bulbs: which show a draw picks, a bulb's glow keeping its colour, and the shows' steps.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "menu/LightBulb.h"
#include "menu/LightBulbController.h"
#include "support/EngineTest.h"

namespace {

using game::LightBulb;
using game::LightBulbController;
using Colour = LightBulb::LightColor;
using Show = LightBulbController::Show;

TEST(LightBulbControllerShowTest, EachThirdOfTheDrawsPicksOneShow) {
    struct Case {
        int draw;
        Show show;
    };
    const Case cases[] = {{0, Show::ColorSwitch},       {32, Show::ColorSwitch}, {33, Show::FadingColorSwitch},
                          {65, Show::FadingColorSwitch}, {66, Show::Fading},      {98, Show::Fading}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        EXPECT_EQ(LightBulbController::ShowFor(c.draw), c.show);
    }
}

class LightBulbControllerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& object = scene->CreateObject("Bulbs");
        object.SetActive(false);
        controller = &object.AddComponent<LightBulbController>();
        for (Colour c : {Colour::Red, Colour::Yellow, Colour::Green, Colour::Blue, Colour::Red}) {
            auto& bulbObject = scene->CreateObject("Bulb", &object.transform());
            auto& glowObject = scene->CreateObject("Glow", &bulbObject.transform());
            auto& glow = glowObject.AddComponent<engine::Image>();
            glow.SetColor({0.2f, 0.4f, 0.6f, 0.8f});
            auto& bulb = bulbObject.AddComponent<LightBulb>();
            bulb.shineImg = glow;
            bulb.color = c;
            controller->lightBulbs.emplace_back(bulb);
            glows.push_back(&glow);
        }
        object.SetActive(true);
        Frames(1);  // every bulb has remembered its glow's colour
    }
    bool Lit(size_t i) const { return glows[i]->gameObject().activeSelf(); }
    float Alpha(size_t i) const { return glows[i]->color().a; }

    LightBulbController* controller = nullptr;  // not owning
    std::vector<engine::Image*> glows;          // not owning
};

TEST_F(LightBulbControllerTest, ABulbKeepsItsGlowsColourAndChangesOnlyItsAlpha) {
    LightBulb& bulb = *controller->lightBulbs[0];
    bulb.ShineIntensity(0.3f);
    EXPECT_EQ(glows[0]->color(), (engine::Color{0.2f, 0.4f, 0.6f, 0.3f}));
    bulb.TurnOn(false);
    EXPECT_FALSE(Lit(0));
    EXPECT_FLOAT_EQ(Alpha(0), 1.0f) << "turning on or off brings the full glow back";
    bulb.TurnOn(true);
    EXPECT_TRUE(Lit(0));
}

TEST_F(LightBulbControllerTest, TheColourSwitchLightsBlueYellowRedGreenHalfASecondEach) {
    controller->StartShow(Show::ColorSwitch);
    Frames(1);
    auto litColours = [&] {
        std::vector<bool> lit;
        for (size_t i = 0; i < glows.size(); ++i) lit.push_back(Lit(i));
        return lit;
    };
    // Bulbs in order: red, yellow, green, blue, red.
    EXPECT_EQ(litColours(), (std::vector<bool>{false, false, false, true, false}));
    Frames(30);
    EXPECT_EQ(litColours(), (std::vector<bool>{false, true, false, false, false}));
    Frames(30);
    EXPECT_EQ(litColours(), (std::vector<bool>{true, false, false, false, true}));
    Frames(30);
    EXPECT_EQ(litColours(), (std::vector<bool>{false, false, true, false, false}));
    Frames(30);
    EXPECT_EQ(litColours(), (std::vector<bool>{false, false, false, true, false})) << "and round again";
}

TEST_F(LightBulbControllerTest, TheFadingShowsChangeOnlyTheGlowsAlpha) {
    controller->StartShow(Show::Fading);
    Frames(15);
    for (size_t i = 0; i < glows.size(); ++i) {
        EXPECT_GT(Alpha(i), 0.3f);
        EXPECT_LT(Alpha(i), 0.9f);
        EXPECT_TRUE(Lit(i)) << "the glows stay as they were";
    }
    Frames(30);  // into the hold at full intensity
    EXPECT_FLOAT_EQ(Alpha(2), 1.0f);
}

TEST_F(LightBulbControllerTest, TheFadingColourSwitchFadesEachColourInHoldsItAndFadesItOut) {
    controller->ChangeIntensity(0.0f);
    controller->StartShow(Show::FadingColorSwitch);
    // Bulbs in order: red, yellow, green, blue, red. Blue first: up in 0.5 s, 1 s held, down in 0.5 s.
    // Half-way through a rise the default easing (out-quad) has gone three quarters of the way.
    Frames(15);
    EXPECT_NEAR(Alpha(3), 0.75f, 0.05f);
    EXPECT_FLOAT_EQ(Alpha(1), 0.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(Alpha(3), 1.0f);
    Frames(45);  // 2 s: blue is out, yellow begins
    EXPECT_NEAR(Alpha(3), 0.0f, 0.05f);
    Frames(15);
    EXPECT_NEAR(Alpha(1), 0.75f, 0.05f);
    EXPECT_FLOAT_EQ(Alpha(0), 0.0f) << "red waits its turn";
    EXPECT_TRUE(Lit(0));
}

}  // namespace
