// Sliced images: the sprite's border keeps its size (one canvas unit per picture pixel) at any
// rectangle size, edges and centre stretch, borders shrink together in a rectangle too small for them,
// and a horizontal fill cuts the laid-out picture without squashing its ends.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/VectorArt.h"
#include "engine/ui/Image.h"
#include "engine/ui/support/UiTest.h"

using namespace engine;
using testing_support::RecordingRenderer;
using testing_support::UiTest;

namespace {

// Where screen coordinate p lands in the picture along one axis, in picture pixels from the side
// where the axis starts: 1:1 across the two borders, stretched in between.
float PicturePixel(float p, float start, float end, float startBorder, float endBorder, float pictureSize) {
    if (p <= start + startBorder) return p - start;
    if (p >= end - endBorder) return pictureSize - (end - p);
    return startBorder + (p - start - startBorder) / (end - endBorder - start - startBorder) *
                             (pictureSize - startBorder - endBorder);
}

class ImageSlicedTest : public UiTest {
protected:
    // A picture of w × h pixels with a border [left, bottom, right, top] in pixels.
    const Sprite& Bordered(const std::string& name, int w, int h, Sprite::Border border) {
        VectorArt art;
        art.size = {w / 100.0f, h / 100.0f};
        art.pixelsPerUnit = 100.0f;
        art.viewBox = {0, 0, static_cast<float>(w), static_cast<float>(h)};
        art.border = border;
        VectorArt::Shape rect;
        rect.kind = VectorArt::Shape::Kind::RoundedRect;
        rect.rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
        rect.fill.kind = VectorArt::Paint::Kind::Solid;
        rect.fill.color = Color(1, 1, 1, 1);
        art.shapes = {rect};
        const Sprite* s = SpriteLibrary::Current().AddVector(name, art);
        EXPECT_NE(s, nullptr);
        EXPECT_EQ(s->pixelWidth, w);
        return *s;
    }
    static std::vector<Vertex2D> Vertices(const RecordingRenderer& r) {
        std::vector<Vertex2D> out;
        for (const auto& call : r.calls) out.insert(out.end(), call.vertices.begin(), call.vertices.end());
        return out;
    }
    static std::set<float> Xs(const std::vector<Vertex2D>& vs) {
        std::set<float> out;
        for (const Vertex2D& v : vs) out.insert(std::round(v.position.x * 100.0f) / 100.0f);
        return out;
    }
};

TEST_F(ImageSlicedTest, CornersKeepTheirSizeAndEdgesStretchAtAnyRectangleSize) {
    const Sprite::Border border{20, 10, 30, 15};  // left, bottom, right, top
    const Sprite& s = Bordered("ui/sliced_panel", 100, 60, border);
    Image& img = With<Image>(Rect("panel", {400, 200}));
    img.SetSprite(&s);
    img.type = Image::Type::Sliced;
    const float du = s.uv.u1 - s.uv.u0, dv = s.uv.v1 - s.uv.v0;
    // Reference resolution on a 1920 × 1080 screen: canvas units are screen pixels.
    for (Vec2 size : {Vec2{400, 200}, Vec2{150, 90}, Vec2{51, 26}}) {
        img.rectTransform().SetSizeDelta(size);
        RecordingRenderer r;
        Draw(r);
        const std::vector<Vertex2D> vs = Vertices(r);
        ASSERT_FALSE(vs.empty()) << size.x;
        const float left = 960 - size.x / 2, right = 960 + size.x / 2;
        const float top = 540 - size.y / 2, bottom = 540 + size.y / 2;
        EXPECT_EQ(Xs(vs), (std::set<float>{left, left + 20, right - 30, right})) << size.x;
        EXPECT_EQ(r.Triangles(), 18) << "nine quads";
        for (const Vertex2D& v : vs) {
            const float px = PicturePixel(v.position.x, left, right, border.left, border.right, 100);
            const float py = PicturePixel(v.position.y, top, bottom, border.top, border.bottom, 60);
            EXPECT_NEAR(v.uv.x, s.uv.u0 + du * px / 100.0f, 1e-5f) << size.x << " at x " << v.position.x;
            EXPECT_NEAR(v.uv.y, s.uv.v0 + dv * py / 60.0f, 1e-5f) << size.x << " at y " << v.position.y;
        }
    }
}

TEST_F(ImageSlicedTest, BordersShrinkTogetherInARectangleTooSmallForThem) {
    const Sprite& s = Bordered("ui/sliced_small", 100, 60, {20, 10, 30, 15});
    Image& img = With<Image>(Rect("chip", {40, 20}));  // borders need 50 × 25
    img.SetSprite(&s);
    img.type = Image::Type::Sliced;
    RecordingRenderer r;
    Draw(r);
    const std::vector<Vertex2D> vs = Vertices(r);
    EXPECT_EQ(Xs(vs), (std::set<float>{940, 956, 980}));  // 20:30 of 40 → 16 and 24, no middle
    float top = 1e9f, bottom = -1e9f;
    for (const Vertex2D& v : vs) {
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
        EXPECT_GE(v.uv.x, s.uv.u0 - 1e-6f);
        EXPECT_LE(v.uv.x, s.uv.u1 + 1e-6f);
    }
    EXPECT_NEAR(bottom - top, 20.0f, 1e-3f);
}

TEST_F(ImageSlicedTest, FillCutsTheSlicedBarWithoutSquashingItsEnds) {
    const Sprite::Border border{44, 24, 44, 24};
    const Sprite& s = Bordered("ui/sliced_bar", 900, 70, border);
    // A 600 × 70 bar centred on the screen: x 660 to 1260.
    Image& bar = With<Image>(Rect("bar", {600, 70}));
    bar.SetSprite(&s);
    bar.type = Image::Type::Sliced;
    const float du = s.uv.u1 - s.uv.u0;
    struct Case {
        Image::FillOrigin origin;
        float fill;
        float left, right;  // screen pixels drawn
    };
    const Case cases[] = {
        {Image::FillOrigin::Left, 0.5f, 660, 960},    // cut in the stretched middle
        {Image::FillOrigin::Right, 0.5f, 960, 1260},  // the right end whole, the left cut away
        {Image::FillOrigin::Left, 0.95f, 660, 1230},  // cut inside the right corner
        {Image::FillOrigin::Left, 0.05f, 660, 690},   // cut inside the left corner
        {Image::FillOrigin::Left, 1.0f, 660, 1260},
    };
    for (const Case& c : cases) {
        bar.fillOrigin = c.origin;
        bar.SetFillAmount(c.fill);
        RecordingRenderer r;
        Draw(r);
        const std::vector<Vertex2D> vs = Vertices(r);
        ASSERT_FALSE(vs.empty()) << c.fill;
        const std::set<float> xs = Xs(vs);
        EXPECT_NEAR(*xs.begin(), c.left, 1e-2f) << c.fill;
        EXPECT_NEAR(*xs.rbegin(), c.right, 1e-2f) << c.fill;
        // Every vertex shows the part of the whole bar's picture that lies under it.
        for (const Vertex2D& v : vs) {
            const float px = PicturePixel(v.position.x, 660, 1260, border.left, border.right, 900);
            EXPECT_NEAR(v.uv.x, s.uv.u0 + du * px / 900.0f, 1e-5f) << c.fill << " at x " << v.position.x;
        }
    }
    bar.SetFillAmount(0.0f);
    RecordingRenderer r;
    Draw(r);
    EXPECT_TRUE(r.calls.empty());
}

TEST_F(ImageSlicedTest, WithoutABorderASlicedImageIsOneStretchedQuad) {
    const Sprite& s = Bordered("ui/sliced_none", 100, 60, {});
    Image& img = With<Image>(Rect("plain", {300, 100}));
    img.SetSprite(&s);
    img.type = Image::Type::Sliced;
    RecordingRenderer r;
    Draw(r);
    EXPECT_EQ(r.Triangles(), 2);
    EXPECT_EQ(Xs(Vertices(r)), (std::set<float>{810, 1110}));
}

}  // namespace
