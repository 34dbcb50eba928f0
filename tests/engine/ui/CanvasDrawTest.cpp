// Drawing order, batching, hidden objects and masks.
#include <gtest/gtest.h>

#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RichText.h"
#include "engine/ui/support/UiTest.h"

using namespace engine;
using testing_support::RecordingRenderer;
using testing_support::UiTest;

namespace {

class CanvasDrawTest : public UiTest {};

TEST_F(CanvasDrawTest, SiblingOrderIsDrawingOrderAndCanvasesSortByOrder) {
    Image& first = With<Image>(Rect("first", {10, 10}));
    Image& second = With<Image>(Rect("second", {10, 10}));
    first.SetColor({1, 0, 0, 1});
    second.SetColor({0, 1, 0, 1});
    SceneObject& overlayObject = scene->CreateObject("Overlay");
    auto& overlay = overlayObject.AddComponent<Canvas>();
    Image& top = With<Image>(Rect("top", {10, 10}, {}, &overlayObject.transform()));
    top.SetColor({0, 0, 1, 1});
    // Canvases draw in rising sortingOrder, so the blue image comes first although its canvas was
    // made last.
    overlay.sortingOrder = -1;  // drawn before the main canvas

    RecordingRenderer r;
    Draw(r);
    // Plain colour everywhere: one batch, in drawing order.
    ASSERT_EQ(r.calls.size(), 1u);
    const auto& v = r.calls[0].vertices;
    // Three images of four vertices each, so indices 0, 4 and 8 are the first corners of the
    // overlay's image, first and second.
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[0].color.b, 1.0f);
    EXPECT_EQ(v[4].color.r, 1.0f);
    EXPECT_EQ(v[8].color.g, 1.0f);

    // Moves second ahead of first within its canvas. The overlay still draws before both, so the
    // green image now starts at vertex 4.
    second.transform().SetAsFirstSibling();
    Draw(r);
    EXPECT_EQ(r.calls[0].vertices[4].color.g, 1.0f);
}

TEST_F(CanvasDrawTest, HiddenObjectsAndDisabledGraphicsDrawNothing) {
    RectTransform& panel = Rect("panel", {100, 100});
    With<Image>(Rect("inside", {10, 10}, {}, &panel.transform()));
    Image& other = With<Image>(Rect("other", {10, 10}));
    // The panel has no graphic of its own; hiding it must also hide the image below it.
    panel.gameObject().SetActive(false);
    other.SetEnabled(false);
    RecordingRenderer r;
    Draw(r);
    EXPECT_TRUE(r.calls.empty());
    panel.gameObject().SetActive(true);
    Draw(r);
    // One quad, the panel's child. The other image was switched off itself, so showing the panel
    // does not bring it back.
    EXPECT_EQ(r.Triangles(), 2);
}

TEST_F(CanvasDrawTest, ConsecutiveGraphicsOfOneTextureShareADrawCall) {
    for (int i = 0; i < 5; ++i) With<Image>(Rect("img" + std::to_string(i), {10, 10}, {i * 20.0f, 0}));
    for (int i = 0; i < 3; ++i)
        With<RichText>(Rect("txt" + std::to_string(i), {200, 50}, {0, i * 60.0f})).SetText("Play");
    With<Image>(Rect("last", {10, 10}));
    RecordingRenderer r;
    Draw(r);
    // Plain images and texts all sample the glyph page: one call.
    EXPECT_EQ(r.calls.size(), 1u);
    // Six images of two triangles and three texts of four letters, each letter two triangles: 12 +
    // 24 = 36.
    EXPECT_EQ(r.Triangles(), 6 * 2 + 3 * 4 * 2);
    // A sprite from another page between them splits the run in three.
    Image& icon = With<Image>(Rect("icon", {10, 10}));
    icon.SetSprite(SpriteLibrary::Current().Get("coin"));
    // Puts the icon after the five images and the first text, in the middle of the run. Everything
    // before it, the icon, and everything after it then make three calls.
    icon.transform().SetSiblingIndex(6);
    Draw(r);
    EXPECT_EQ(r.calls.size(), 3u);
    EXPECT_EQ(Canvases().LastDrawCalls(), 3);
}

TEST_F(CanvasDrawTest, AMaskClipsDrawingAndHitsToItsRectangle) {
    RectTransform& view = Rect("view", {200, 200});
    With<RectMask>(view);
    // The view reaches 100 either side of the centre, while the card spans 200 to 400, wholly
    // outside it.
    RectTransform& card = Rect("card", {200, 200}, {300, 0}, &view.transform());  // outside the view
    With<Image>(card);
    int clicks = 0;
    With<Button>(card).onClick.AddListener([&] { ++clicks; });
    RecordingRenderer r;
    Draw(r);
    ASSERT_EQ(r.calls.size(), 1u);
    // The card is still sent to the renderer, and the clip rectangle as wide as the view is what
    // keeps it off the screen.
    EXPECT_EQ(r.calls[0].clipWidth, 200);
    // Presses the card's own centre, with (960, 540) the middle of the screen. The button would
    // take the click if the mask did not limit hits as well as drawing.
    Feed({MouseButton(true, 960 + 300, 540), MouseButton(false, 960 + 300, 540)});
    EXPECT_EQ(clicks, 0);
    card.SetAnchoredPosition({50, 0});  // now half inside
    // The card now spans -50 to 150, and its centre at 50 lies inside the view.
    Feed({MouseButton(true, 960 + 50, 540), MouseButton(false, 960 + 50, 540)});
    EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasDrawTest, TheButtonsPressedLookTintsItsGraphic) {
    RectTransform& rt = Rect("button", {200, 100});
    Image& img = With<Image>(rt);
    Button& b = With<Button>(rt);
    RecordingRenderer r;
    Draw(r);
    EXPECT_EQ(r.calls[0].vertices[0].color.r, 1.0f);
    // Pressed and not released, so the button keeps its pressed look for the next draw.
    Feed({MouseButton(true, 960, 540)});
    Draw(r);
    // The image's own red is 1, so the vertex carries the red of the tint unchanged.
    EXPECT_NEAR(r.calls[0].vertices[0].color.r, b.pressedColor.r, 1e-5f);
    Feed({MouseButton(false, 960, 540)});
    // Done after the release, so the disabled look is not mixed up with the pressed one.
    b.SetInteractable(false);
    Draw(r);
    EXPECT_NEAR(r.calls[0].vertices[0].color.a, b.disabledColor.a, 1e-5f);
    // The tint lies over the image's own colour, which tweens may change meanwhile.
    EXPECT_EQ(img.color(), Color{});
}

TEST_F(CanvasDrawTest, TheFrameLaysOutTheCanvasAfterLateUpdate) {
    // Anchors and pivot all sit at (0, 1), the top left corner, so with no offset the box's y
    // equals the height of the screen.
    RectTransform& rt = Rect("box", {100, 100}, {0, 0}, nullptr, {0, 1}, {0, 1}, {0, 1});
    SetScreen(1024, 768);
    // One ordinary frame with no explicit layout call; the new height must be picked up within it.
    Frames(1);
    // Laid out for the new screen without anyone asking.
    EXPECT_NEAR(rt.transform().Position().y, 768.0f, 1e-3f);
}

}  // namespace
