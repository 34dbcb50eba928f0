#pragma once
// MapSceneTest: the menu scene's fixture with the map's parts at hand: the controller, its checkpoints and
// which of their five pictures each shows, the strip's scroll, and the map opened through the menu.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSize.h"
#include "engine/ui/ScrollView.h"
#include "menu/MenuTestSupport.h"
#include "menu/map/CheckpointUIObject.h"
#include "menu/map/MapCardUIObject.h"
#include "menu/map/MapController.h"
#include "startup/GameController.h"

namespace map_test {

class MapSceneTest : public menu_test::MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        // The menu's pictures are drawn once for all these tests (as the program keeps them), not per test.
        engine::SpriteLibrary::Current().UseCache(
            engine::SpriteLibrary::CacheIn(DFR_TEST_PROGRAM_DIR "/test-cache/map"));
    }
    void TearDown() override {
        MenuSceneTest::TearDown();
        game::GameController::isLevelUp = false;
    }

    void SetScreen(int width, int height) { engine->Module<engine::ScreenSize>().Set(width, height); }
    static game::MapController& Map() { return *game::MapController::I; }
    static game::CheckpointUIObject& Checkpoint(int index) {
        return *Map().checkpointUIObjects.at(static_cast<size_t>(index));
    }
    // Which of checkpointSprites the checkpoint shows (−1: none of them).
    static int Picture(int index) {
        const game::CheckpointUIObject& c = Checkpoint(index);
        for (size_t i = 0; i < c.checkpointSprites.size(); ++i) {
            if (c.checkpointImg->sprite() == c.checkpointSprites[i]) return static_cast<int>(i);
        }
        return -1;
    }
    // The strip's content offset (canvas units; 0 with the first card at the left edge).
    static float StripX() { return Map().mapCardsScrollView->content->anchoredPosition().x; }
    static float CardWidth() {
        return engine::RectTransform::Of(Map().mapCardUIObjects[0]->gameObject())->Width();
    }
    // Opens the map with the menu's Map button and waits for the menu fader to go.
    void ShowMap() {
        Menu().MapIn();
        Settle(2.0);
        ASSERT_TRUE(Map().Shown());
    }
    static engine::Vec2 Marker() { return Map().actualCheckpointMarker->anchoredPosition(); }
    static engine::Vec2 At(int index) { return Checkpoint(index).rect->anchoredPosition(); }
};

}  // namespace map_test
