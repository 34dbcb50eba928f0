// The widget kit of the canvas screens: pieces land where their anchors say on every screen shape and keep
// their place when they wake late, labels fit their boxes, picture buttons show their pressed picture,
// icon and label, hit areas take clicks everywhere, and pieces slot in among their siblings.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/kit/UiKit.h"
#include "engine/ui/support/UiTest.h"

using namespace engine;
using testing_support::UiTest;

namespace {

// Builds pieces with the kit under the fixture's canvas and checks the result through layout,
// mouse events and the order of children. Placement, label fitting and sibling order run as
// parameterised suites, each with a case struct, a fixture and a table; buttons, hit areas and
// late waking have tests of their own. Pieces hang directly or indirectly under Root, and a frame
// or a fed event brings the layout up to date before rectangles are read. Expected rectangles are
// in canvas units from the bottom left, while mouse events take screen pixels from the top left.
class UiKitTest : public UiTest {
protected:
    Transform& Root() { return canvasObject->transform(); }
    // The type is written engine::Rect because the base fixture has a method called Rect, which
    // hides the plain name inside the class.
    static void ExpectRect(const engine::Rect& r, float x, float y, float w, float h) {
        EXPECT_NEAR(r.x, x, 0.01f);
        EXPECT_NEAR(r.y, y, 0.01f);
        EXPECT_NEAR(r.width, w, 0.01f);
        EXPECT_NEAR(r.height, h, 0.01f);
    }
};

struct PlaceCase {
    const char* what;
    int screenWidth;
    int screenHeight;
    // Given in the order size, anchor, offset, pivot and, for a stretched piece, a second anchor.
    // What a case leaves out falls back to the centre for anchor and pivot and to no offset.
    Place place;
    engine::Rect expected;  // canvas units from the canvas's bottom-left corner
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failure would print the parameter as raw bytes.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.what; }

class UiKitPlaceTest : public UiKitTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(UiKitPlaceTest, APieceLandsWhereItsAnchorsSay) {
    const PlaceCase& c = GetParam();
    // The screen shape is set before the piece is built and laid out, as the canvas width depends
    // on it: 1024 / (768 / 1080) = 1440.
    SetScreen(c.screenWidth, c.screenHeight);
    scaler->SetMatchWidthOrHeight(1.0f);  // the full height, as the level's interface
    RectTransform& rect = UiKit::AddRect(Root(), "piece", c.place);
    Frames(1);
    // For the top-right corner on 4:3, x is 1440 - 36 - 200 = 1204 and y is 1080 - 36 - 100 = 944.
    // The strip has a width of 0, which counts from its anchors 0 and 1, so it spans the full
    // 1920.
    ExpectRect(rect.CanvasRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
}

// At the full height a 4:3 screen is 1440 canvas units wide, a 16:9 one 1920.
INSTANTIATE_TEST_SUITE_P(
    Anchors, UiKitPlaceTest,
    ::testing::Values(PlaceCase{"centre", 1920, 1080, {{200, 100}}, {860, 490, 200, 100}},
                      PlaceCase{"top-right corner, pivot at the corner",
                                1920,
                                1080,
                                {{200, 100}, {1, 1}, {-36, -36}, {1, 1}},
                                {1684, 944, 200, 100}},
                      PlaceCase{"top-right corner on 4:3",
                                1024,
                                768,
                                {{200, 100}, {1, 1}, {-36, -36}, {1, 1}},
                                {1204, 944, 200, 100}},
                      PlaceCase{"bottom edge, pivot at the foot",
                                1024,
                                768,
                                {{600, 270}, {0.5f, 0}, {0, 18}, {0.5f, 0}},
                                {420, 18, 600, 270}},
                      PlaceCase{"a strip along the top edge",
                                1920,
                                1080,
                                {{0, 120}, {0, 1}, {}, {0.5f, 1}, Vec2{1, 1}},
                                {0, 960, 1920, 120}},
                      PlaceCase{"filling the canvas", 1024, 768, Place::Fill(), {0, 0, 1440, 1080}}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(UiKitTest, APieceBuiltUnderAHiddenWindowKeepsItsPlaceWhenTheWindowShows) {
    // Parked 1500 units below the centre, so a button that took its place from here would show a
    // clearly wrong offset.
    RectTransform& window = UiKit::AddRect(Root(), "window", {{1200, 1000}, {0.5f, 0.5f}, {0, -1500}});
    window.gameObject().SetActive(false);
    // Added while its parent is inactive, so it first wakes when the window is shown below.
    RectTransform& button =
        UiKit::AddRect(window.transform(), "button", {{300, 100}, {0.5f, 1}, {-260, -838}});
    // Moved into place before it is activated, so the button wakes under a parent that stands
    // elsewhere than when the button was built.
    window.SetAnchoredPosition({0, 0});
    window.gameObject().SetActive(true);
    Frames(1);
    // Checks the stored offset first and the final rectangle after it: a rewritten offset and a
    // wrong layout then fail on different lines.
    EXPECT_FLOAT_EQ(button.anchoredPosition().x, -260.0f);
    EXPECT_FLOAT_EQ(button.anchoredPosition().y, -838.0f);
    // The window spans 360…1560 by 40…1040; the button's centre 838 below its top, 260 left of its middle.
    ExpectRect(button.CanvasRect(), 960 - 260 - 150, 1040 - 838 - 50, 300, 100);
}

struct FitCase {
    const char* what;
    LabelStyle style;
    std::string text;
    Vec2 box;
    // Equal to maxSize where the style fixes the result; the shrinking wrapped text has a range,
    // 20 to 45, which proves that it went below its 46 without tying the test to one exact size.
    float minSize;  // the size the label may take, at least
    float maxSize;  // and at most
    bool wraps;     // on more than one line
};

// Names the case in failure messages, since the generated test names carry only an index.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.what; }

class UiKitLabelTest : public UiKitTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(UiKitLabelTest, ALabelFitsItsBoxAsItsStyleSays) {
    const FitCase& c = GetParam();
    RichText& label = UiKit::AddText(Root(), "label", {c.box}, c.style, c.text);
    // Shrinking or wrapping must not alter the stored text.
    EXPECT_EQ(label.text(), c.text);
    // The size after fitting, which may be smaller than the style's pointSize.
    const float size = label.resolvedFontSize();
    EXPECT_GE(size, c.minSize);
    EXPECT_LE(size, c.maxSize);
    const TextInfo& info = label.textInfo();
    // Compared both ways, so a label that should stay on one line fails if it breaks into two.
    EXPECT_EQ(info.lines.size() > 1, c.wraps);
    // Only wrapped text is held to the box height. A single line may still be too wide at its
    // minimum size, and a fixed label does not adapt at all.
    if (c.style.fit == LabelStyle::Fit::Wrap) {
        EXPECT_LE(info.height, c.box.y) << "the wrapped lines fit";
    }
    EXPECT_FALSE(label.raycastTarget) << "a label never takes a press from what lies beneath it";
}

// Too long for a 300-unit box at the sizes in the table, so the single-line cases run down to
// their minimum; joined to itself it also overfills the wrapping box at full size.
const std::string kLong = "Congratulations! You reached the last camp before the storm.";

INSTANTIATE_TEST_SUITE_P(
    Fitting, UiKitLabelTest,
    ::testing::Values(
        FitCase{"a short caption keeps its size", {.pointSize = 50}, "Garage", {400, 100}, 50, 50, false},
        // Half of 60 is the readable minimum: the long line goes no smaller even though it still overflows.
        FitCase{
            "a long caption shrinks to half its size", {.pointSize = 60}, kLong, {300, 100}, 30, 30, false},
        FitCase{"a long caption shrinks to its own minimum",
                {.pointSize = 60, .minPointSize = 40},
                kLong,
                {300, 100},
                40,
                40,
                false},
        FitCase{"a box high enough wraps",
                {.pointSize = 40, .fit = LabelStyle::Fit::Wrap},
                kLong,
                {600, 400},
                40,
                40,
                true},
        FitCase{"a wrapped text still too long shrinks",
                {.pointSize = 46, .fit = LabelStyle::Fit::Wrap, .minPointSize = 20},
                kLong + " " + kLong,
                {500, 200},
                20,
                45,
                true},
        FitCase{"a fixed label keeps its size",
                {.pointSize = 60, .fit = LabelStyle::Fit::Fixed},
                kLong,
                {300, 100},
                60,
                60,
                false}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(UiKitTest, AButtonWithAPressedPictureShowsItWhileHeld) {
    ButtonParts parts = UiKit::AddButton(
        Root(), "gas", {{240, 240}}, {.sprite = "ui/button_gas", .pressedSprite = "ui/button_gas_pressed"});
    // Looked up by name so that the image can be compared by pointer. The asserts below matter: if
    // both were null or the same picture, the comparisons after press and release would prove
    // nothing.
    const Sprite* normal = UiKit::SpriteNamed("ui/button_gas");
    const Sprite* pressed = UiKit::SpriteNamed("ui/button_gas_pressed");
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(pressed, nullptr);
    ASSERT_NE(normal, pressed);
    EXPECT_TRUE(parts.image.raycastTarget);

    // Taken from the laid-out rectangle in pixels with y down, the form MouseButton expects.
    const Vec2 at = ScreenCentre(*RectTransform::Of(parts.button.gameObject()));
    // Press and release go in separate feeds, so a frame passes with the button down and the held
    // state can be seen.
    Feed({MouseButton(true, at.x, at.y)});
    EXPECT_TRUE(parts.button.IsHeld());
    EXPECT_EQ(parts.image.sprite(), pressed);
    EXPECT_EQ(parts.button.pressedColor, parts.button.normalColor)
        << "the picture shows the press, not a tint";
    // Letting go must bring the normal picture back, or the button would look stuck.
    Feed({MouseButton(false, at.x, at.y)});
    EXPECT_EQ(parts.image.sprite(), normal);
}

TEST_F(UiKitTest, AButtonWithoutAPressedPictureDarkensWhileHeld) {
    // No pressedSprite here, so the press has to show through the button's colours instead.
    ButtonParts parts = UiKit::AddButton(Root(), "ok", {{300, 120}}, {.sprite = "ui/button_wide_green"});
    int clicks = 0;
    parts.button.onClick.AddListener([&] { ++clicks; });
    const Vec2 at = ScreenCentre(*RectTransform::Of(parts.button.gameObject()));
    Feed({MouseButton(true, at.x, at.y)});
    // While held the picture stays the same; only the tint tells the press.
    EXPECT_EQ(parts.image.sprite(), UiKit::SpriteNamed("ui/button_wide_green"));
    // Red stands in for the whole tint: a lower value than in the normal colour means darker.
    EXPECT_LT(parts.button.pressedColor.r, parts.button.normalColor.r);
    Feed({MouseButton(false, at.x, at.y)});
    // One press and one release over the button make exactly one click.
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiKitTest, AButtonsIconAndLabelStandOnItIconFirst) {
    ButtonParts parts = UiKit::AddButton(Root(), "garage", {{440, 150}},
                                         {.sprite = "ui/button_wide_green",
                                          .icon = "ui/icon_garage",
                                          .iconPlace = {{84, 84}, {0, 0.5f}, {70, 4}},
                                          .label = LabelStyle{.pointSize = 50},
                                          .labelPlace = {{300, 100}, {0.5f, 0.5f}, {40, 4}},
                                          .text = "GARAGE"});
    // Asserted, not just expected, because both pointers are followed below.
    ASSERT_NE(parts.icon, nullptr);
    ASSERT_NE(parts.label, nullptr);
    const Transform& button = parts.button.transform();
    // Children draw in order, so a later one covers an earlier one. The icon has to be child 0 and
    // the label child 1, whatever order the fields are given in.
    ASSERT_EQ(button.ChildCount(), 2);
    EXPECT_EQ(&button.GetChild(0), &parts.icon->transform());
    EXPECT_EQ(&button.GetChild(1), &parts.label->transform()) << "the label draws over the icon";
    EXPECT_EQ(parts.icon->gameObject().name, "Icon");
    EXPECT_EQ(parts.label->gameObject().name, "Label");
    // Keeps the icon's proportions inside its 84 by 84 box instead of stretching it.
    EXPECT_TRUE(parts.icon->gameObject().GetComponent<Image>()->preserveAspect);
    EXPECT_EQ(parts.label->text(), "GARAGE");
    // The 40 comes from the offset in labelPlace, which shows that the label uses its own place
    // and not the icon's.
    EXPECT_FLOAT_EQ(RectTransform::Of(parts.label->gameObject())->anchoredPosition().x, 40.0f);

    // Without an icon or a label style the parts are null and no empty child objects are left
    // behind, so callers must check before they use them.
    ButtonParts bare = UiKit::AddButton(Root(), "close", {{120, 120}}, {.sprite = "ui/button_round_off"});
    EXPECT_EQ(bare.icon, nullptr);
    EXPECT_EQ(bare.label, nullptr);
    EXPECT_EQ(bare.button.transform().ChildCount(), 0);
}

TEST_F(UiKitTest, AHitAreaTakesClicksAnywhereOverItsParentAndNeverShows) {
    RectTransform& panel = UiKit::AddRect(Root(), "panel", {{800, 600}});
    // Given no place of its own: it covers whatever its parent covers.
    Button& skip = UiKit::AddHitArea(panel.transform(), "skip");
    int clicks = 0;
    skip.onClick.AddListener([&] { ++clicks; });
    // Lays the panel out before its rectangle is read and before a click is aimed at it.
    Frames(1);
    // 800 by 600 centred on 1920 by 1080 leaves 560 at each side and 240 above and below.
    ExpectRect(RectTransform::Of(skip.gameObject())->CanvasRect(), 560, 240, 800, 600);
    // Near a corner of the panel (screen pixels, y down).
    Feed({MouseButton(true, 570, 250), MouseButton(false, 570, 250)});
    EXPECT_EQ(clicks, 1);
    // The image is there but fully transparent. With the pressed and disabled colours equal to the
    // normal one, no change of state can make it visible.
    EXPECT_EQ(skip.gameObject().GetComponent<Image>()->color().a, 0.0f);
    EXPECT_EQ(skip.pressedColor, skip.normalColor);
    EXPECT_EQ(skip.disabledColor, skip.normalColor);
}

// Both indices refer to the pieces as first created, a to d as 0 to 3, and `order` lists the names
// after the move.
struct OrderCase {
    const char* what;
    bool before;
    int piece;
    int sibling;
    std::vector<std::string> order;
};

// Prints the readable description in place of the struct's bytes when a case fails.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.what; }

class UiKitOrderTest : public UiKitTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(UiKitOrderTest, APieceSlotsInBesideItsSibling) {
    const OrderCase& c = GetParam();
    RectTransform& parent = UiKit::AddRect(Root(), "parent", {{100, 100}});
    // Holds the pieces in creation order. Moving them changes the parent's child list but not this
    // vector, so the indices of a case stay valid.
    std::vector<Transform*> pieces;
    for (const char* name : {"a", "b", "c", "d"}) {
        pieces.push_back(&UiKit::AddRect(parent.transform(), name, {}).transform());
    }
    if (c.before) {
        UiKit::PlaceBefore(*pieces[static_cast<size_t>(c.piece)], *pieces[static_cast<size_t>(c.sibling)]);
    } else {
        UiKit::PlaceAfter(*pieces[static_cast<size_t>(c.piece)], *pieces[static_cast<size_t>(c.sibling)]);
    }
    // Read back from the parent's children, not from `pieces`, which would still show the old
    // order.
    std::vector<std::string> order;
    for (int i = 0; i < parent.transform().ChildCount(); ++i) {
        order.push_back(parent.transform().GetChild(i).Owner().name);
    }
    // Taking a piece out shifts those after it: a placed before c gives b, a, c, d, so a ends at
    // index 1 although c stood at 2. A piece placed beside itself changes nothing.
    EXPECT_EQ(order, c.order);
}

INSTANTIATE_TEST_SUITE_P(Siblings, UiKitOrderTest,
                         ::testing::Values(OrderCase{"last before second", true, 3, 1, {"a", "d", "b", "c"}},
                                           OrderCase{"first before third", true, 0, 2, {"b", "a", "c", "d"}},
                                           OrderCase{"last after first", false, 3, 0, {"a", "d", "b", "c"}},
                                           OrderCase{"first after third", false, 0, 2, {"b", "c", "a", "d"}},
                                           OrderCase{"itself", true, 2, 2, {"a", "b", "c", "d"}}),
                         [](const ::testing::TestParamInfo<OrderCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, and they must be unique; the descriptions contain spaces, so
                             // the index serves.
                             return "Case" + std::to_string(info.index);
                         });

TEST_F(UiKitTest, APieceThatIsNoSiblingStaysWhereItIs) {
    RectTransform& first = UiKit::AddRect(Root(), "first", {});
    // One level deeper than `second`, so the two have different parents.
    RectTransform& child = UiKit::AddRect(first.transform(), "child", {});
    RectTransform& second = UiKit::AddRect(Root(), "second", {});
    UiKit::PlaceBefore(second.transform(), child.transform());
    // `second` keeps index 1 behind `first` and stays under the canvas: the call must neither
    // reorder it nor move it to the other parent.
    EXPECT_EQ(second.transform().GetSiblingIndex(), 1);
    EXPECT_EQ(&second.transform().Parent()->Owner(), canvasObject);
}

}  // namespace
