// The line drawer: a whole line at once, segments that grow one after another, and clearing them.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLine.h"
#include "menu/LineAnimator.h"
#include "support/EngineTest.h"

namespace {

using game::LineAnimator;

// The fixture holds one animator wired to one parent. The tests look at the lines as children of
// that parent, so they check what was drawn and not the animator's own bookkeeping.
class LineAnimatorTest : public testing_support::EngineTest {
protected:
    // The parent and the template are set before a test draws, because the animator makes its
    // lines from the one and hangs them under the other. The thickness of 12 marks a line as the
    // template's work.
    void SetUp() override {
        EngineTest::SetUp();
        parent = &scene->CreateObject("Lines");
        parent->AddComponent<engine::RectTransform>();
        animator = &scene->CreateObject("LineAnimator").AddComponent<LineAnimator>();
        animator->lineParent = *parent;
        animator->lineTemplate = [](engine::Scene& s, engine::Transform* p) -> engine::SceneObject& {
            engine::SceneObject& line = s.CreateObject("Line", p);
            line.AddComponent<engine::UiLine>().thickness = 12.0f;
            return line;
        };
    }
    engine::UiLine& Line(size_t i) {
        return *parent->transform().Children().at(i)->Owner().GetComponent<engine::UiLine>();
    }

    engine::SceneObject* parent = nullptr;  // not owning
    LineAnimator* animator = nullptr;       // not owning
};

// The points come in with three coordinates and the line keeps two: {100, 0, 5} is drawn at {100,
// 0}.
TEST_F(LineAnimatorTest, SetLineDrawsOneLineThroughEveryPoint) {
    engine::UiLine* line = animator->SetLine({{0, 0, 0}, {100, 0, 5}, {100, 50, 0}});
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(parent->transform().Children().size(), 1u);
    EXPECT_EQ(line->points(), (std::vector<engine::Vec2>{{0, 0}, {100, 0}, {100, 50}}));
    EXPECT_FLOAT_EQ(line->thickness, 12.0f) << "made from the template";
}

TEST_F(LineAnimatorTest, SegmentsGrowOneAfterAnotherAfterTheirShareOfTheDelay) {
    // At 60 frames a second the 0.1 s start is frame 6 and a segment's 0.5 s is 30 frames, so the
    // first grows over frames 6 to 36 and the second over frames 36 to 66.
    int done = 0;
    // Three points, a delay of 0.3 s: the first segment starts 0.1 s in.
    animator->AnimateLineSegment({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, 0.3f, [&] { ++done; });
    ASSERT_EQ(parent->transform().Children().size(), 2u);
    // Both segments exist at once with their two ends on their start point, so nothing is visible
    // until one grows.
    EXPECT_EQ(Line(0).points(), (std::vector<engine::Vec2>{{0, 0}, {0, 0}}));
    EXPECT_EQ(Line(1).points(), (std::vector<engine::Vec2>{{100, 0}, {100, 0}}));
    Frames(6 + 15);  // 0.1 s of delay, then half the first segment's 0.5 s
    EXPECT_NEAR(Line(0).points()[1].x, 50.0f, 2.0f) << "linear growth";
    EXPECT_EQ(Line(1).points()[1], (engine::Vec2{100, 0})) << "the second waits for the first";
    // Frame 51 is 15 frames into the second segment, half of its way.
    Frames(15 + 15);
    EXPECT_EQ(Line(0).points()[1], (engine::Vec2{100, 0}));
    EXPECT_NEAR(Line(1).points()[1].y, 50.0f, 2.0f);
    EXPECT_EQ(done, 0);
    // This reaches frame 67, one past the end, and the callback has run once for the whole line.
    Frames(16);
    EXPECT_EQ(Line(1).points()[1], (engine::Vec2{100, 100}));
    EXPECT_EQ(done, 1);
}

TEST_F(LineAnimatorTest, ClearLinesRemovesEveryLine) {
    animator->SetLine({{0, 0, 0}, {1, 1, 0}});
    animator->SetLine({{0, 0, 0}, {2, 2, 0}});
    animator->ClearLines();
    Frames(1);
    EXPECT_TRUE(parent->transform().Children().empty());
}

}  // namespace
