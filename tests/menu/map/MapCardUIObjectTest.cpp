// The map's level cards: the wider backgrounds of levels 5–8 on landscape screens, and the layout frozen
// once the map is built, with each card's header drawn over its picture.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSize.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "menu/map/MapCardUIObject.h"
#include "menu/map/MapTestSupport.h"
#include "support/EngineTest.h"

namespace {

using game::MapCardUIObject;

class MapCardBackgroundTest : public testing_support::EngineTest {};

TEST_F(MapCardBackgroundTest, LandscapeScreensWidenTheBackgroundByAHundredOnEachSide) {
    struct Case {
        int width, height;
        bool widened;
    };
    // Height ÷ width up to 1.6 widens: every landscape screen, and a portrait one up to 10:16.
    const Case cases[] = {{1920, 1080, true}, {1024, 768, true}, {1000, 1600, true}, {1080, 1920, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        engine->Module<engine::ScreenSize>().Set(c.width, c.height);
        engine::SceneObject& card = scene->CreateObject("Card");
        card.AddComponent<engine::RectTransform>().SetSizeDelta({640.0f, 830.0f});
        auto& background =
            scene->CreateObject("Background", &card.transform()).AddComponent<engine::RectTransform>();
        // Stretched over the card, reaching 30 below it.
        background.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        background.SetSizeDelta({0.0f, 30.0f});
        background.SetAnchoredPosition({0.0f, -15.0f});
        auto& object = card.AddComponent<MapCardUIObject>();
        object.background = background;
        object.SetBackground();
        const engine::Rect r = background.rect();
        const engine::Vec2 centre = background.anchoredPosition();
        EXPECT_FLOAT_EQ(r.width, c.widened ? 840.0f : 640.0f);
        EXPECT_FLOAT_EQ(centre.x, 0.0f) << "as far beyond the left edge as beyond the right";
        EXPECT_FLOAT_EQ(r.height, 860.0f) << "bottom and top stay";
        EXPECT_FLOAT_EQ(centre.y, -15.0f);
        engine::Destroy(card);
        Frames(1);
    }
}

class MapCardSceneTest : public map_test::MapSceneTest {};

TEST_F(MapCardSceneTest, OnlyTheCardsOfLevelsFiveToEightReachUnderTheirNeighboursAndTheLayoutStaysFrozen) {
    OpenMenu();
    ShowMap();
    game::MapController& map = Map();
    for (const auto& card : map.mapCardUIObjects) {
        SCOPED_TRACE(card->levelID);
        EXPECT_FLOAT_EQ(card->background->Width(), card->levelID > 4 ? 840.0f : 640.0f);
        // Frozen: every layout part off, the header moved after the picture so it draws over its edge.
        for (const auto& element : card->layoutElements) EXPECT_FALSE(element->enabled());
        EXPECT_FALSE(card->verticalLayoutGroup->enabled());
        EXPECT_EQ(card->topPartRT->transform().GetSiblingIndex(), 1);
        EXPECT_EQ(card->transform().Children()[0]->Owner().name, "Picture");
    }
    EXPECT_FALSE(map.cardListHLG->enabled());
    EXPECT_FALSE(map.cardListCSF->enabled());
    // The cards keep the places the layout gave them: the header still on top, the picture under it.
    const MapCardUIObject& first = *map.mapCardUIObjects.front();
    EXPECT_FLOAT_EQ(first.topPartRT->anchoredPosition().y, -60.0f);
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(first.transform().Children()[0]->Owner())->anchoredPosition().y,
                    -120.0f);
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(map.mapCardUIObjects[3]->gameObject())->anchoredPosition().x,
                    3.0f * 640.0f + 320.0f);
}

}  // namespace
