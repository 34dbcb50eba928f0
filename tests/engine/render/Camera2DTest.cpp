// Camera2D: view rect and world <-> screen at 4:3 and 16:9, rotation, and which camera is main.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera2D.h"
#include "engine/render/NullRenderer2D.h"
#include "support/EngineTest.h"

namespace {
using engine::Camera2D;
using engine::Vec2;

class Camera2DTest : public testing_support::EngineTest {
protected:
    // The size is half the view's height in world units, so 5 shows 10 units from bottom to top.
    // The returned reference is to a component of a scene object and is good until that object is
    // destroyed.
    Camera2D& MakeCamera(Vec2 position, float size, const std::string& name = "camera") {
        auto& object = scene->CreateObject(name);
        object.transform().SetPosition({position, -10.0f});
        auto& camera = object.AddComponent<Camera2D>();
        camera.orthographicSize = size;
        return camera;
    }
};

TEST_F(Camera2DTest, ViewRectAndScreenMappingAtTwoAspects) {
    struct Case {
        int width, height;
        float viewWidth;  // 2 × size × aspect
    };
    const Case cases[] = {
        {1024, 768, 10.0f * 1024.0f / 768.0f},    // 13.333…
        {1920, 1080, 10.0f * 1920.0f / 1080.0f},  // 17.777…
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Lives for one pass of the loop while the engine holds its address, so it has to be
        // detached again before the pass ends.
        engine::NullRenderer2D screen(c.width, c.height);
        engine->SetRenderer(&screen);
        Camera2D& camera = MakeCamera({10.0f, 3.0f}, 5.0f);

        EXPECT_FLOAT_EQ(camera.Aspect(), static_cast<float>(c.width) / c.height);
        // At 1024 × 768 the view runs from x = 3.333 to 16.667 and from y = -2 to 8.
        engine::Rect view = camera.ViewRect();
        EXPECT_NEAR(view.width, c.viewWidth, 1e-4f);
        EXPECT_NEAR(view.height, 10.0f, 1e-5f);
        EXPECT_NEAR(view.xMin(), 10.0f - c.viewWidth / 2, 1e-4f);
        EXPECT_NEAR(view.yMax(), 8.0f, 1e-5f);

        // The view's corners land on the screen's corners, its centre in the middle (y down).
        Vec2 topLeft = camera.WorldToScreen({view.xMin(), view.yMax()});
        Vec2 bottomRight = camera.WorldToScreen({view.xMax(), view.yMin()});
        Vec2 middle = camera.WorldToScreen({10.0f, 3.0f});
        EXPECT_NEAR(topLeft.x, 0.0f, 1e-2f);
        EXPECT_NEAR(topLeft.y, 0.0f, 1e-2f);
        EXPECT_NEAR(bottomRight.x, static_cast<float>(c.width), 1e-2f);
        EXPECT_NEAR(bottomRight.y, static_cast<float>(c.height), 1e-2f);
        EXPECT_NEAR(middle.x, c.width / 2.0f, 1e-3f);
        EXPECT_NEAR(middle.y, c.height / 2.0f, 1e-3f);
        // One world unit up is height / 10 pixels up the screen.
        Vec2 above = camera.WorldToScreen({10.0f, 4.0f});
        EXPECT_NEAR(middle.y - above.y, c.height / 10.0f, 1e-3f);

        // The round trip alone would also pass if both directions were wrong in the same way, so
        // the world point is checked against the view too. At 1024 × 768, pixel (100, 50) is x =
        // 3.333 + 1.302 = 4.635 and y = 8 - 0.651 = 7.349.
        Vec2 world = camera.ScreenToWorld({100.0f, 50.0f});
        Vec2 back = camera.WorldToScreen(world);
        EXPECT_NEAR(back.x, 100.0f, 1e-3f);
        EXPECT_NEAR(back.y, 50.0f, 1e-3f);
        EXPECT_NEAR(world.x, view.xMin() + 100.0f / c.width * view.width, 1e-3f);
        EXPECT_NEAR(world.y, view.yMax() - 50.0f / c.height * view.height, 1e-3f);

        engine::Destroy(camera.gameObject());
        Frames(1);
        engine->SetRenderer(nullptr);
    }
}

TEST_F(Camera2DTest, WithoutRendererAssumesFullHd) {
    Camera2D& camera = MakeCamera({0, 0}, 6.0f);
    // Size 6 gives a height of 12 and, at 16:9, a width of 21.333.
    EXPECT_FLOAT_EQ(camera.ViewSize().x, 12.0f * 1920.0f / 1080.0f);
    EXPECT_FLOAT_EQ(camera.ViewSize().y, 12.0f);
}

TEST_F(Camera2DTest, RotatedCameraTurnsTheWorldTheOtherWay) {
    // A screen twice as wide as high, so that swapped axes show up in the numbers. With 10 world
    // units over 500 pixels, one unit is 50 pixels.
    engine::NullRenderer2D screen(1000, 500);
    engine->SetRenderer(&screen);
    Camera2D& camera = MakeCamera({0, 0}, 5.0f);
    camera.transform().SetRotation(90.0f);
    // The camera's up is world -x now: a point left of it shows above the screen's centre.
    Vec2 left = camera.WorldToScreen({-1.0f, 0.0f});
    // The point is one unit along the camera's up axis: x stays at the centre, 500, and y goes
    // from 250 up to 200.
    EXPECT_NEAR(left.x, 500.0f, 1e-3f);
    EXPECT_NEAR(left.y, 250.0f - 50.0f, 1e-3f);
    // The bounds of a view turned a quarter: width and height swap.
    engine::Rect view = camera.ViewRect();
    // Unrotated, this view would be 20 wide and 10 high.
    EXPECT_NEAR(view.width, 10.0f, 1e-4f);
    EXPECT_NEAR(view.height, 20.0f, 1e-4f);
    engine->SetRenderer(nullptr);
}

TEST_F(Camera2DTest, MainCameraPrefersTagAndSkipsDisabled) {
    Camera2D& first = MakeCamera({0, 0}, 5.0f, "first");
    // Addresses are compared because the two cameras have the same position and size and could not
    // be told apart by value.
    EXPECT_EQ(Camera2D::Main(), &first);
    Camera2D& tagged = MakeCamera({0, 0}, 5.0f, "tagged");
    EXPECT_EQ(Camera2D::Main(), &first) << "untagged cameras: the first enabled one";
    tagged.gameObject().tag = Camera2D::kMainCameraTag;
    EXPECT_EQ(Camera2D::Main(), &tagged);
    // A disabled camera loses its claim even with the tag, so the choice falls back to the
    // untagged one.
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera2D::Main(), &first);
    // Deactivating the object rules its camera out just as disabling the component does. With the
    // tagged one still disabled, none is left and the result is null.
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera2D::Main(), nullptr);
    tagged.SetEnabled(true);
    EXPECT_EQ(Camera2D::Main(*scene), &tagged);
}

}  // namespace
