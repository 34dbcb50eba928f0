// Images: fill, aspect, native size, colour and the groups above them.
#include <gtest/gtest.h>

#include "engine/render/SpriteLibrary.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/support/UiTest.h"

using namespace engine;
using testing_support::RecordingRenderer;
using testing_support::UiTest;

namespace {

// Draws a single image through a recording renderer and checks the screen vertices, uvs and
// colours that come out. A test places a rectangle, attaches an Image, changes its settings and
// calls Draw; Drawn then reduces the recorded vertices to their bounds. On the 1920 × 1080 screen
// one canvas unit is one pixel, so expected positions follow directly from the rectangle's size.
// Some tests draw twice into the same recorder and rely on the second Draw replacing the first
// one's calls.
class ImageTest : public UiTest {
protected:
    // Screen bounds of everything drawn.
    static engine::Rect Drawn(const RecordingRenderer& r) {
        // The bounds start inverted so that the first vertex replaces both ends; with nothing
        // recorded they stay inverted.
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (const auto& call : r.calls) {
            for (const Vertex2D& v : call.vertices) {
                lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
                hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
            }
        }
        return engine::Rect::FromMinMax(lo, hi);
    }
    const Sprite& Picture(int w, int h) {
        // Opaque white pixels leave the tint unchanged. The name is built from the size, so two
        // pictures of one size share a name.
        std::vector<uint32_t> pixels(static_cast<size_t>(w * h), 0xFFFFFFFFu);
        return *SpriteLibrary::Current().AddImage("picture" + std::to_string(w) + "x" + std::to_string(h), w,
                                                  h, pixels, {w / 100.0f, h / 100.0f});
    }
};

TEST_F(ImageTest, AFilledBarDrawsItsFillAmountFromTheChosenEdge) {
    // A 400 × 40 bar centred on the screen: x 760 to 1160.
    Image& bar = With<Image>(Rect("bar", {400, 40}));
    bar.SetSprite(&Picture(100, 10));
    bar.type = Image::Type::Filled;
    struct Case {
        Image::FillOrigin origin;
        float fill;
        float left, right;  // screen pixels
    };
    // A quarter of 400 is 100 pixels: from the left that ends at 760 + 100 = 860, from the right
    // it starts at 1160 − 100 = 1060.
    const Case cases[] = {{Image::FillOrigin::Left, 0.25f, 760, 860},
                          {Image::FillOrigin::Left, 1.0f, 760, 1160},
                          {Image::FillOrigin::Right, 0.25f, 1060, 1160},
                          {Image::FillOrigin::Left, 0.5f, 760, 960}};
    for (const Case& c : cases) {
        bar.fillOrigin = c.origin;
        bar.SetFillAmount(c.fill);
        RecordingRenderer r;
        Draw(r);
        engine::Rect d = Drawn(r);
        EXPECT_NEAR(d.xMin(), c.left, 1e-3f) << c.fill;
        EXPECT_NEAR(d.xMax(), c.right, 1e-3f) << c.fill;
        EXPECT_NEAR(d.height, 40.0f, 1e-3f);
        // The picture is cut, not squeezed: u runs over the same share of the sprite's uv span.
        const Sprite& s = *bar.sprite();
        // Atlas uvs lie between 0 and 1, so these starting values are replaced by the first
        // vertex.
        float uMin = 1, uMax = 0;
        for (const Vertex2D& v : r.calls[0].vertices) {
            uMin = std::min(uMin, v.uv.x);
            uMax = std::max(uMax, v.uv.x);
        }
        EXPECT_NEAR(uMax - uMin, c.fill * (s.uv.u1 - s.uv.u0), 1e-5f);
        // The edge the fill starts from must keep the sprite's own uv edge; only the opposite side
        // moves.
        EXPECT_NEAR(c.origin == Image::FillOrigin::Left ? uMin : uMax,
                    c.origin == Image::FillOrigin::Left ? s.uv.u0 : s.uv.u1, 1e-5f);
    }
    bar.SetFillAmount(0.0f);
    RecordingRenderer r;
    Draw(r);
    EXPECT_TRUE(r.calls.empty());
    // Amounts above 1 are clamped when they are set, so the getter already returns 1.
    bar.SetFillAmount(1.7f);
    EXPECT_EQ(bar.fillAmount(), 1.0f);
}

TEST_F(ImageTest, PreserveAspectFitsThePictureInsideTheRectangle) {
    Image& img = With<Image>(Rect("flag", {400, 400}));
    img.SetSprite(&Picture(200, 100));
    // A 200 × 100 picture in a 400 × 400 rectangle can grow by min(400 / 200, 400 / 100) = 2,
    // giving 400 × 200, centred on the screen's middle at y 540.
    img.preserveAspect = true;
    RecordingRenderer r;
    Draw(r);
    engine::Rect d = Drawn(r);
    EXPECT_NEAR(d.width, 400.0f, 1e-3f);
    EXPECT_NEAR(d.height, 200.0f, 1e-3f);
    EXPECT_NEAR(d.center().y, 540.0f, 1e-3f);
    img.preserveAspect = false;
    Draw(r);
    EXPECT_NEAR(Drawn(r).height, 400.0f, 1e-3f);
}

TEST_F(ImageTest, SetNativeSizeTakesThePicturesPixelSize) {
    RectTransform& rt = Rect("icon", {10, 10});
    Image& img = With<Image>(rt);
    img.SetNativeSize();  // no sprite: nothing changes
    EXPECT_EQ(rt.rect().size(), (Vec2{10, 10}));
    img.SetSprite(&Picture(64, 32));
    img.SetNativeSize();
    EXPECT_EQ(rt.rect().size(), (Vec2{64, 32}));
}

TEST_F(ImageTest, ColourAlphaAndGroupAlphaMultiply) {
    RectTransform& panel = Rect("panel", {500, 500});
    auto& group = With<CanvasGroup>(panel);
    Image& img = With<Image>(Rect("fader", {100, 100}, {}, &panel.transform()));
    img.SetColor({0.2f, 0.4f, 0.6f, 0.5f});
    // The image's alpha 0.5 times the group's 0.5 gives 0.25. Red stays 0.2, so the alpha is not
    // multiplied into the colour channels.
    group.SetAlpha(0.5f);
    RecordingRenderer r;
    Draw(r);
    ASSERT_EQ(r.calls.size(), 1u);
    Color c = r.calls[0].vertices[0].color;
    EXPECT_NEAR(c.r, 0.2f, 1e-5f);
    EXPECT_NEAR(c.a, 0.25f, 1e-5f);
    group.SetAlpha(0.0f);
    Draw(r);
    EXPECT_TRUE(r.calls.empty()) << "a fully faded group draws nothing";
}

}  // namespace
