// Layout groups, layout elements and content size fitters.
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RichText.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/support/UiTest.h"

using namespace engine;
using testing_support::UiTest;

namespace {

// Lays out children under row and column groups and checks where the canvas puts them. A test
// builds a group, adds children in the order they should appear, sets the group's plain fields and
// then calls UpdateLayout, which has to run before any position or size is read. Offset turns the
// results into distances from the group's top-left corner, so the expected numbers read like
// padding and spacing. The later tests replace fixed child sizes with layout elements, a content
// size fitter and measured text.
class LayoutGroupTest : public UiTest {
protected:
    // A 1000 × 300 group centred on the 1920 × 1080 canvas: left 460, top 690.
    RectTransform& Group() { return Rect("group", {1000, 300}); }
    // Half the canvas minus or plus half the group: 960 − 500 = 460 and 540 + 150 = 690, with y
    // pointing up.
    static constexpr float kLeft = 460, kTop = 690;
    // A child's left and top edges relative to the group's top-left corner (y down).
    static Vec2 Offset(RectTransform& child) {
        // Canvas y points up, so subtracting the child's top edge from the group's top gives a
        // distance downwards.
        engine::Rect r = child.CanvasRect();
        return {r.xMin() - kLeft, kTop - r.yMax()};
    }
};

TEST_F(LayoutGroupTest, ARowPlacesChildrenWithPaddingAndSpacingAndKeepsTheirSizes) {
    RectTransform& g = Group();
    auto& row = With<HorizontalLayoutGroup>(g);
    // The order is left, right, top, bottom: the first child starts at x 10 and y 5, while 20 and
    // 15 only show up in the preferred size.
    row.padding = {10, 20, 5, 15};
    row.spacing = 8;
    RectTransform& a = Rect("a", {100, 50}, {}, &g.transform());
    RectTransform& b = Rect("b", {200, 60}, {}, &g.transform(), {0, 0}, {0, 0}, {1, 0});  // any pivot
    RectTransform& c = Rect("c", {50, 40}, {}, &g.transform());
    canvas->UpdateLayout();
    EXPECT_EQ(Offset(a), (Vec2{10, 5}));
    // Each child starts after the previous one's width plus spacing: 10 + 100 + 8 = 118, then 118
    // + 200 + 8 = 326. The pivot of b at its right edge must not shift it.
    EXPECT_EQ(Offset(b), (Vec2{118, 5}));
    EXPECT_EQ(Offset(c), (Vec2{326, 5}));
    EXPECT_EQ(b.rect().size(), (Vec2{200, 60}));
    EXPECT_FLOAT_EQ(row.PreferredSize(0), 10 + 100 + 8 + 200 + 8 + 50 + 20);
    // Across the row only the tallest child counts, here b with 60.
    EXPECT_FLOAT_EQ(row.PreferredSize(1), 5 + 60 + 15);
}

TEST_F(LayoutGroupTest, AlignmentMovesTheBlockInsideTheFreeRoom) {
    RectTransform& g = Group();
    auto& row = With<HorizontalLayoutGroup>(g);
    row.spacing = 10;
    RectTransform& a = Rect("a", {100, 100}, {}, &g.transform());
    RectTransform& b = Rect("b", {100, 50}, {}, &g.transform());
    struct Case {
        LayoutGroup::Alignment alignment;
        Vec2 a, b;
    };
    // Block 210 wide in 1000: free 790; the shorter child is aligned in the 300-high row too.
    const Case cases[] = {{LayoutGroup::Alignment::UpperLeft, {0, 0}, {110, 0}},
                          {LayoutGroup::Alignment::MiddleCenter, {395, 100}, {505, 125}},
                          {LayoutGroup::Alignment::LowerRight, {790, 200}, {900, 250}}};
    for (const Case& c : cases) {
        row.childAlignment = c.alignment;
        canvas->UpdateLayout();
        EXPECT_EQ(Offset(a), c.a) << static_cast<int>(c.alignment);
        EXPECT_EQ(Offset(b), c.b) << static_cast<int>(c.alignment);
    }
}

TEST_F(LayoutGroupTest, AColumnSizesControlledChildrenFromTheirLayoutElements) {
    RectTransform& g = Group();
    auto& column = With<VerticalLayoutGroup>(g);
    column.padding = {10, 10, 20, 0};
    column.spacing = 5;
    column.controlChildWidth = true;
    column.controlChildHeight = true;
    // The layout elements give no width, so the 980 comes from expansion: 1000 minus 10 of padding
    // on each side.
    column.childForceExpandWidth = true;
    RectTransform& a = Rect("a", {1, 1}, {}, &g.transform());
    With<LayoutElement>(a).preferredHeight = 40;
    RectTransform& b = Rect("b", {1, 1}, {}, &g.transform());
    auto& be = With<LayoutElement>(b);
    be.preferredHeight = 30;
    be.minHeight = 70;  // the minimum wins over a smaller preference
    canvas->UpdateLayout();
    EXPECT_EQ(a.rect().size(), (Vec2{980, 40}));
    EXPECT_EQ(b.rect().size(), (Vec2{980, 70}));
    EXPECT_EQ(Offset(a), (Vec2{10, 20}));
    // The second child starts below the top padding, the first child and the spacing: 20 + 40 + 5
    // = 65.
    EXPECT_EQ(Offset(b), (Vec2{10, 65}));
}

TEST_F(LayoutGroupTest, ForcedExpansionSharesTheFreeRoomOut) {
    RectTransform& g = Group();
    auto& row = With<HorizontalLayoutGroup>(g);
    row.controlChildWidth = true;
    row.childForceExpandWidth = true;
    row.spacing = 100;
    RectTransform& a = Rect("a", {1, 100}, {}, &g.transform());
    RectTransform& b = Rect("b", {1, 100}, {}, &g.transform());
    // Only a states a preference; b has no layout element and counts as 0, so it ends up with just
    // its 350 share.
    With<LayoutElement>(a).preferredWidth = 200;
    canvas->UpdateLayout();
    // 1000 − 100 spacing − 200 preferred = 700 free, 350 each.
    EXPECT_FLOAT_EQ(a.rect().width, 550);
    EXPECT_FLOAT_EQ(b.rect().width, 350);
    // 550 for a plus 100 of spacing puts b at 650.
    EXPECT_EQ(Offset(b), (Vec2{650, 0}));
}

TEST_F(LayoutGroupTest, IgnoredAndHiddenChildrenAreLeftOut) {
    RectTransform& g = Group();
    With<HorizontalLayoutGroup>(g).spacing = 10;
    RectTransform& a = Rect("a", {100, 10}, {}, &g.transform());
    RectTransform& hidden = Rect("hidden", {100, 10}, {}, &g.transform());
    hidden.gameObject().SetActive(false);
    // It sits between a and b in the child order, so a group that counted it would push b further
    // right.
    RectTransform& free = Rect("free", {100, 10}, {321, 0}, &g.transform());
    With<LayoutElement>(free).ignoreLayout = true;
    RectTransform& b = Rect("b", {100, 10}, {}, &g.transform());
    canvas->UpdateLayout();
    EXPECT_EQ(Offset(a).x, 0);
    // Neither skipped child takes up width or a spacing gap: 100 + 10 = 110.
    EXPECT_EQ(Offset(b).x, 110);
    EXPECT_EQ(free.anchoredPosition(), (Vec2{321, 0}));
}

TEST_F(LayoutGroupTest, AFitterGrowsAListWithItsCardsAndADisabledGroupLeavesThemBe) {
    // The map's card list: cards of a minimum width, the list as wide as its cards.
    RectTransform& list = Rect("list", {10, 300}, {}, nullptr, {0, 0.5f}, {0, 0.5f}, {0, 0.5f});
    auto& row = With<HorizontalLayoutGroup>(list);
    row.controlChildWidth = true;
    row.controlChildHeight = true;
    row.childForceExpandHeight = true;
    auto& fitter = With<ContentSizeFitter>(list);
    // Only the width is fitted; the height stays 300 and the cards are stretched to it.
    fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> cards;
    for (int i = 0; i < 8; ++i) {
        RectTransform& card = Rect("card" + std::to_string(i), {1, 1}, {}, &list.transform());
        // No preferred width is set, so the minimum alone has to raise the preferred size that the
        // fitter reads: 8 × 640 = 5120, wider than the canvas.
        With<LayoutElement>(card).minWidth = 640;
        cards.push_back(&card);
    }
    canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(list.rect().width, 8 * 640);
    EXPECT_FLOAT_EQ(cards[5]->CanvasRect().xMin(), 5 * 640);
    EXPECT_FLOAT_EQ(cards[5]->rect().height, 300);

    // Frozen: the group and fitter are disabled and a card is moved by hand.
    row.SetEnabled(false);
    fitter.SetEnabled(false);
    cards[2]->SetAnchoredPosition(cards[2]->anchoredPosition() + Vec2{0, 50});
    canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(cards[2]->CanvasRect().xMin(), 2 * 640);
    // The list is centred at y 540 and 300 high, so its bottom is at 390. The card filled that
    // height, and the move by hand lifts it to 440.
    EXPECT_FLOAT_EQ(cards[2]->CanvasRect().yMin(), 540 - 150 + 50);
}

TEST_F(LayoutGroupTest, TextsSizeTheirRowByWhatTheyNeed) {
    RectTransform& g = Group();
    auto& row = With<HorizontalLayoutGroup>(g);
    row.controlChildWidth = true;
    RectTransform& label = Rect("label", {1, 50}, {}, &g.transform());
    auto& text = With<RichText>(label);
    text.SetText("Upgrade");
    canvas->UpdateLayout();
    // The label starts 1 unit wide, so a width above 100 can only come from measuring the text.
    EXPECT_GT(label.rect().width, 100.0f);
    EXPECT_FLOAT_EQ(label.rect().width, text.preferredWidth());
}

}  // namespace
