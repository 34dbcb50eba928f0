// The checkpoints in the real menu scene: their pictures and buttons by progress (the locked last
// checkpoint of a level has its own picture), and choosing a section once the game is finished.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "menu/garage/CarUIObject.h"
#include "menu/map/MapTestSupport.h"
#include "state/GameDataManager.h"

namespace {

using game::CheckpointUIObject;
using map_test::MapSceneTest;

class CheckpointUIObjectTest : public MapSceneTest {};

TEST_F(CheckpointUIObjectTest, BeforeTheGameIsFinishedCheckpointsShowProgressAndNoneCanBePicked) {
    StoreProgress(2, 2, 1, false);  // checkpoint 4
    OpenMenu();
    ShowMap();
    struct Case {
        int checkpoint;
        int picture;
    };
    const Case cases[] = {
        {0, 0},                                      // 1-1 open
        {2, 2},                                      // 1-3 open, the level's last
        {4, 1},                                      // 2-2, the current one, open
        {5, CheckpointUIObject::kLockedLastSprite},  // 2-3 locked, the level's last
        {6, CheckpointUIObject::kLockedSprite},      // 3-1 locked
        {7, CheckpointUIObject::kLockedSprite},      // 3-2 locked
        {23, CheckpointUIObject::kLockedLastSprite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkpoint);
        EXPECT_EQ(Picture(c.checkpoint), c.picture);
        // At the picture's own size: the last checkpoints are larger medallions.
        const engine::Sprite& sprite =
            *Checkpoint(c.checkpoint).checkpointSprites[static_cast<size_t>(c.picture)];
        EXPECT_FLOAT_EQ(Checkpoint(c.checkpoint).rect->Width(), static_cast<float>(sprite.pixelWidth));
    }
    for (int i = 0; i < 24; ++i) EXPECT_FALSE(Checkpoint(i).checkpointButton->interactable()) << i;

    // A tap, or the choice called straight, changes nothing.
    Tap(*Checkpoint(1).checkpointButton);
    Checkpoint(1).OnClick();
    EXPECT_EQ(State().LevelID(), 2);
    EXPECT_EQ(State().SectionID(), 2);
    EXPECT_EQ(State().CarID(), 1);
    EXPECT_EQ(Marker(), At(4));
}

TEST_F(CheckpointUIObjectTest, AfterTheGameIsFinishedTappingFourTwoMakesItTheNextRunWithItsCar) {
    StoreProgress(8, 3, 7, true);
    OpenMenu();
    ShowMap();
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(Picture(i), i % 3) << "every checkpoint open";
        EXPECT_TRUE(Checkpoint(i).checkpointButton->interactable()) << i;
    }
    CheckpointUIObject& fourTwo = Checkpoint(10);
    ASSERT_EQ(fourTwo.LevelId(), 4);
    ASSERT_EQ(fourTwo.SectionId(), 2);
    // The strip brings it into reach of a finger first.
    Map().mapCardsScrollView->SetHorizontalNormalizedPosition(0.5f);
    Frames(1);
    Tap(*fourTwo.checkpointButton);

    EXPECT_EQ(State().LevelID(), 4);
    EXPECT_EQ(State().SectionID(), 2);
    EXPECT_EQ(State().CarID(), 3);
    EXPECT_EQ(store->GetInt(game::GameDataManager::kLevelKey), 4);
    EXPECT_EQ(store->GetInt(game::GameDataManager::kSectionKey), 2);
    EXPECT_EQ(store->GetInt(game::GameDataManager::kCarKey), 3);
    EXPECT_EQ(Menu().stageText->text(), "STAGE 4-2");
    EXPECT_EQ(Marker(), At(10));
    // The garage behind the map shows that level's car.
    for (size_t car = 0; car < Menu().carUIObjects.size(); ++car) {
        EXPECT_EQ(Menu().carUIObjects[car]->gameObject().activeSelf(), car == 3) << car;
    }
    EXPECT_TRUE(Map().Shown()) << "the map stays open";
}

}  // namespace
