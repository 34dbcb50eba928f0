// A rectangle placed before its object wakes (scenes built in steps, inactive panels) keeps its place.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace {

// Sets anchors and a position on a rectangle under a canvas while its object is inactive, then
// activates it and checks that the position is still there.
class RectTransformAwakeTest : public testing_support::EngineTest {};

TEST_F(RectTransformAwakeTest, AnchoredPositionSetWhileInactiveSurvivesActivation) {
    auto& root = scene->CreateObject("Canvas");
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::RectTransform>();
    auto& panel = scene->CreateObject("panel", &root.transform());
    // Deactivated before the component is added, so the rectangle is placed before its object
    // becomes active.
    panel.SetActive(false);
    auto& rect = panel.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetAnchoredPosition({120, 80});
    panel.SetActive(true);
    // Running a frame gives start-up and layout work the chance to overwrite the position.
    Frames(1);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 120.0f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 80.0f);
}

}  // namespace
