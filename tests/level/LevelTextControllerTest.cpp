// The level's fixed labels get the interface texts of the current language; the tutorial's own labels
// only while the tutorial runs; labels not given are passed over.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "level/LevelTestSupport.h"
#include "level/LevelTextController.h"
#include "localization/TextManager.h"
#include "support/EngineTest.h"

namespace {

using engine::RichText;
using game::LevelTextController;
using game::TextManager;

// Checks which labels LevelTextController::Init fills from the static texts of TextManager, with
// the tutorial flag set and unset. SetUp puts known strings into TextManager and adds the
// controller to a scene object; a test then sets the flag through TutorialFlag, hands labels to
// the controller and calls Init itself. A label begins as "-", so one that Init left alone can be
// told from one it wrote. The texts are static and outlast a test, which is why TearDown writes
// the saved ones back.
class LevelTextControllerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // TearDown reads this list back by index, so its order is fixed: an entry added or moved
        // here has to be added or moved there as well.
        saved = {TextManager::turboWindow1Text, TextManager::distanceText, TextManager::zombiesHitsText,
                 TextManager::garageText,       TextManager::holdText,     TextManager::introText,
                 TextManager::nextText};
        TextManager::turboWindow1Text = "HOLD TURBO TO CLIMB";
        TextManager::turboWindow2Text = "TURBO 2";
        TextManager::turboWindow3Text = "TURBO 3";
        TextManager::distanceText = "DISTANCE";
        TextManager::zombiesHitsText = "ZOMBIES HIT";
        TextManager::averageSpeedText = "AVERAGE SPEED";
        TextManager::totalCoinsText = "TOTAL";
        TextManager::adText = "WATCH";
        TextManager::garageText = "GARAGE";
        TextManager::pauseText = "PAUSE";
        TextManager::resumeText = "RESUME";
        TextManager::restartText = "RESTART";
        TextManager::introText = "INTRO";
        TextManager::nextText = "NEXT";
        TextManager::holdText = "HOLD";
        texts = &scene->CreateObject("texts").AddComponent<LevelTextController>();
    }
    void TearDown() override {
        TextManager::turboWindow1Text = saved[0];
        TextManager::distanceText = saved[1];
        TextManager::zombiesHitsText = saved[2];
        TextManager::garageText = saved[3];
        TextManager::holdText = saved[4];
        TextManager::introText = saved[5];
        TextManager::nextText = saved[6];
        EngineTest::TearDown();
    }
    RichText& Label(const char* name) {
        auto& o = scene->CreateObject(name);
        o.AddComponent<engine::RectTransform>();
        auto& text = o.AddComponent<RichText>();
        // The dash is a string that SetUp gives to no text, so finding it later proves that Init
        // did not write to this label.
        text.SetText("-");
        return text;
    }
    void GiveEveryLabel() {
        // The field comes in by reference, so the assignment links the controller's own field to
        // the new label and not a copy of it.
        auto give = [&](engine::Ref<RichText>& field, const char* name) { field = Label(name); };
        give(texts->turboWindow1Text, "t1");
        give(texts->turboWindow2Text, "t2");
        give(texts->turboWindow3Text, "t3");
        give(texts->distanceText, "distance");
        give(texts->zombieHitsText, "zombies");
        give(texts->averageSpeedText, "speed");
        give(texts->totalCoinsText, "coins");
        // This label and garageText further down are separate objects that show the same text,
        // TextManager::garageText.
        give(texts->resultGarageText, "result garage");
        give(texts->adText, "ad");
        give(texts->pauseText, "pause");
        give(texts->resumeText, "resume");
        give(texts->restartText, "restart");
        give(texts->garageText, "garage");
        give(texts->introText, "intro");
        give(texts->nextButtonText, "next");
        // The four hints from here on share one text as well, TextManager::holdText.
        give(texts->gasHoldText, "gas hold");
        give(texts->turboHoldText, "turbo hold");
        give(texts->rightTurnText, "right");
        give(texts->leftTurnText, "left");
    }

    LevelTextController* texts = nullptr;  // not owning
    std::vector<std::string> saved;
};

TEST_F(LevelTextControllerTest, OrdinaryLevelFillsTheSharedLabelsOnly) {
    // The flag has to stand before Init is called. As a local it is destroyed before TearDown
    // runs, so the earlier preference store is current again by then.
    level_test::TutorialFlag flag(false);
    GiveEveryLabel();
    texts->Init();
    EXPECT_EQ(texts->turboWindow1Text->text(), "HOLD TURBO TO CLIMB");
    EXPECT_EQ(texts->turboWindow2Text->text(), "TURBO 2");
    EXPECT_EQ(texts->turboWindow3Text->text(), "TURBO 3");
    EXPECT_EQ(texts->distanceText->text(), "DISTANCE");
    EXPECT_EQ(texts->zombieHitsText->text(), "ZOMBIES HIT");
    EXPECT_EQ(texts->averageSpeedText->text(), "AVERAGE SPEED");
    EXPECT_EQ(texts->totalCoinsText->text(), "TOTAL");
    EXPECT_EQ(texts->adText->text(), "WATCH");
    EXPECT_EQ(texts->resultGarageText->text(), "GARAGE");
    EXPECT_EQ(texts->garageText->text(), "GARAGE");
    EXPECT_EQ(texts->pauseText->text(), "PAUSE");
    EXPECT_EQ(texts->resumeText->text(), "RESUME");
    EXPECT_EQ(texts->restartText->text(), "RESTART");
    // The list holds the addresses of the controller's fields, so the loop looks at the very
    // references that Init worked with.
    for (auto* label : {&texts->introText, &texts->nextButtonText, &texts->gasHoldText, &texts->turboHoldText,
                        &texts->rightTurnText, &texts->leftTurnText}) {
        EXPECT_EQ((*label)->text(), "-") << "tutorial labels stay as they are";
    }
}

TEST_F(LevelTextControllerTest, TutorialAlsoFillsIntroNextAndHoldHints) {
    // The labels and texts are those of the ordinary level; the flag is the one thing that
    // differs, so it alone accounts for the six labels that are now filled.
    level_test::TutorialFlag flag(true);
    GiveEveryLabel();
    texts->Init();
    EXPECT_EQ(texts->introText->text(), "INTRO");
    EXPECT_EQ(texts->nextButtonText->text(), "NEXT");
    EXPECT_EQ(texts->gasHoldText->text(), "HOLD");
    EXPECT_EQ(texts->turboHoldText->text(), "HOLD");
    EXPECT_EQ(texts->rightTurnText->text(), "HOLD");
    EXPECT_EQ(texts->leftTurnText->text(), "HOLD");
    // One shared label is checked too, to show that the tutorial adds to the ordinary filling and
    // does not replace it.
    EXPECT_EQ(texts->distanceText->text(), "DISTANCE");
}

TEST_F(LevelTextControllerTest, LabelsNotGivenArePassedOver) {
    level_test::TutorialFlag flag(true);
    // One of the nineteen labels is handed over and the tutorial is on, so Init meets eighteen
    // fields without a label, from both groups. It has to get past them and still fill this one.
    texts->distanceText = Label("distance");
    texts->Init();
    EXPECT_EQ(texts->distanceText->text(), "DISTANCE");
}

}  // namespace
