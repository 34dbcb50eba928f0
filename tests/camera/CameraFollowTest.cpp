// The level camera's follow: forward smoothly and height at once, the left wall that trails the camera
// and bounds how far back the view goes, the wider view of near-square screens, and the zoom tweens.
#include <gtest/gtest.h>

#include <memory>

#include "camera/CameraFollow.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera2D.h"
#include "engine/render/NullRenderer2D.h"
#include "engine/tween/TweenManager.h"
#include "run/RunLink.h"
#include "support/EngineTest.h"

namespace {

using engine::Vec3;
using game::CameraFollow;

// A camera, a car and a wall are placed in a scene, CameraFollow::Init puts camera and wall in
// position, and the tests then move the car frame by frame and read where the other two end up.
// Build has to come first and changes to its values before Init, because Init derives the wall
// distance, the view bounds and the zoomed-in size from them. The zoom tests leave the car alone
// and watch the camera's size while a tween changes it.
class CameraFollowTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        screen = std::make_unique<engine::NullRenderer2D>(1920, 1080);
        // The engine gets a plain pointer while the fixture keeps ownership. The size of the
        // screen gives the 16:9 view that the distances below rely on.
        engine->SetRenderer(screen.get());
    }
    void TearDown() override {
        // The base class goes first, so the engine is done with the renderer before it is
        // destroyed.
        EngineTest::TearDown();
        screen.reset();
    }

    // A camera of half-height 5 following a car object; the wall 12 m behind the camera (the 16:9 view's
    // left edge is 8.9 m behind it).
    void Build(float orthographicSize = 5.0f) {
        auto& camObject = scene->CreateObject("camera");
        camObject.tag = engine::Camera2D::kMainCameraTag;
        camera = &camObject.AddComponent<engine::Camera2D>();
        camera->orthographicSize = orthographicSize;
        car = &scene->CreateObject("car");
        car->transform().SetPosition({100.0f, 20.0f, 0.0f});
        wall = &scene->CreateObject("wall");
        follow = &camObject.AddComponent<CameraFollow>();
        follow->gameCamera = *camera;
        follow->carController = *car;
        follow->leftWall = *wall;
        follow->cameraOffset = {5.0f, 1.5f, -10.0f};
        // The offset is counted from the camera, not from the car. Its z of 10 cancels the
        // camera's -10 and puts the wall at depth 0.
        follow->leftWallOffset = {-12.0f, 0.0f, 10.0f};
        follow->smoothSpeed = 0.1f;
    }
    Vec3 Cam() const { return camera->transform().Position(); }
    float WallX() const { return wall->transform().Position().x; }
    void MoveCar(float x, float y) { car->transform().SetPosition({x, y, 0.0f}); }

    std::unique_ptr<engine::NullRenderer2D> screen;
    engine::Camera2D* camera = nullptr;   // not owning
    engine::SceneObject* car = nullptr;   // not owning
    engine::SceneObject* wall = nullptr;  // not owning
    CameraFollow* follow = nullptr;       // not owning
};

TEST_F(CameraFollowTest, InitPlacesCameraAndWallAndFollowsOnlyAfterIt) {
    Build();
    Frames(3);
    EXPECT_EQ(Cam(), Vec3(0, 0, 0)) << "no follow before Init";
    follow->Init();
    EXPECT_EQ(Cam(), Vec3(105.0f, 21.5f, -10.0f));
    // The camera stands at 100 + 5 = 105 and 20 + 1.5 = 21.5, and the wall 12 m behind it at 93
    // and at the same height.
    EXPECT_EQ(wall->transform().Position(), Vec3(93.0f, 21.5f, 0.0f));
    EXPECT_FLOAT_EQ(follow->wallCameraMinDist, 12.0f);
    EXPECT_FLOAT_EQ(follow->cameraZoomInSize, 5.0f);
    EXPECT_FLOAT_EQ(follow->cameraZoomOutSize, 12.0f);
    EXPECT_FLOAT_EQ(follow->cameraBounds.width, 1920.0f / 1080.0f * 10.0f);
}

TEST_F(CameraFollowTest, InitTakesTheRunsCarFromItsLink) {
    Build();
    engine::SceneObject& other = scene->CreateObject("level car");
    other.transform().SetPosition({-40.0f, 3.0f, 0.0f});
    game::RunLink::Hooks hooks;
    hooks.car = [&other] { return engine::Ref<engine::SceneObject>(other); };
    game::RunLink::Install(std::move(hooks));
    follow->Init();
    game::RunLink::Reset();
    EXPECT_EQ(follow->carController.Get(), &other);
    EXPECT_EQ(Cam(), Vec3(-35.0f, 4.5f, -10.0f));
}

TEST_F(CameraFollowTest, StandingCarCountsAsForwardAndTheCameraSettlesOnItsPlace) {
    Build();
    follow->Init();
    // The car jumps 10 m and then stands still, so two seconds of frames must bring the camera to
    // 110 + 5 = 115.
    MoveCar(110.0f, 25.0f);
    Frames(120);
    EXPECT_NEAR(Cam().x, 115.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Cam().y, 26.5f);
    EXPECT_FLOAT_EQ(Cam().z, -10.0f);
}

TEST_F(CameraFollowTest, HeightFollowsAtOnceWhileTheForwardFollowIsSmoothed) {
    Build();
    follow->Init();
    MoveCar(110.0f, 30.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Cam().y, 31.5f) << "the vertical coordinate is never smoothed";
    EXPECT_GT(Cam().x, 105.0f);
    EXPECT_LT(Cam().x, 115.0f) << "one frame moves only part of the way";
    // No overshoot on the way.
    float last = Cam().x;
    // The camera may come closer or stand still from frame to frame, but must neither turn back
    // nor pass its goal.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        EXPECT_GE(Cam().x, last);
        EXPECT_LE(Cam().x, 115.0f);
        last = Cam().x;
    }
}

TEST_F(CameraFollowTest, WallIsDraggedAlongButNeverPushedBack) {
    Build();
    follow->Init();
    // Drive forward 30 m: the wall follows at its distance.
    for (int i = 1; i <= 60; ++i) {
        // Half a metre a frame takes the car to 130, so the camera heads for 135 and the wall for
        // 123.
        MoveCar(100.0f + 0.5f * static_cast<float>(i), 20.0f);
        Frames(1);
    }
    // The smoothed camera lags behind the car, so it gets time to settle before the distance is
    // measured.
    Frames(60);
    EXPECT_NEAR(WallX(), Cam().x - 12.0f, 0.05f);
    const float wallAfterForward = WallX();
    // Roll back 3 m (the wall stays out of view): the camera follows back, the wall stays.
    for (int i = 1; i <= 30; ++i) {
        // The car returns to 127 and the camera to about 132. The view's left edge is then near
        // 123.1, just short of the wall at 123, so the backward follow is not cut off.
        MoveCar(130.0f - 0.1f * static_cast<float>(i), 20.0f);
        Frames(1);
    }
    Frames(30);
    EXPECT_LT(Cam().x, 133.5f);
    EXPECT_FLOAT_EQ(WallX(), wallAfterForward) << "the wall is never pushed back";
}

TEST_F(CameraFollowTest, RollingBackUntilTheWallIsInViewOnlyFollowsTheHeight) {
    Build();
    follow->Init();
    // Roll back far: once the view's left edge reaches the wall the camera stops moving left.
    for (int i = 1; i <= 240; ++i) {
        // The car backs up 24 m to x = 76 and climbs to 24.8. A full follow would take the camera
        // to 81, but with the wall at 93 and half a view of 8.9 m it has to stop near 101.9.
        MoveCar(100.0f - 0.1f * static_cast<float>(i), 20.0f + 0.02f * static_cast<float>(i));
        Frames(1);
    }
    const float halfWidth = 0.5f * follow->cameraBounds.width;
    const float stopX = Cam().x;
    EXPECT_NEAR(stopX - halfWidth, WallX(), 0.3f) << "stopped about where the view meets the wall";
    EXPECT_GT(stopX, 100.0f);
    Frames(60);
    EXPECT_NEAR(Cam().x, stopX, 0.3f) << "the smoothing dies out, no further drift to the left";
    EXPECT_FLOAT_EQ(Cam().y, car->transform().Position().y + 1.5f) << "the height is still followed";

    // Forward again, but still behind its usual place in the view: the camera stays put ...
    const float held = Cam().x;
    for (int i = 1; i <= 20; ++i) {
        // At most the car gets to 78, while its usual place is 5 m behind the camera, near 97, so
        // the camera has no reason to move yet.
        MoveCar(76.0f + 0.1f * static_cast<float>(i), 25.0f);
        Frames(1);
    }
    EXPECT_NEAR(Cam().x, held, 0.3f);
    // ... until the car is back at camera x − offset x, then the full follow takes over.
    MoveCar(held - 5.0f + 2.0f, 25.0f);
    Frames(30);
    EXPECT_GT(Cam().x, held + 1.0f);
}

TEST_F(CameraFollowTest, WithoutWallInViewBackwardsIsAFullFollow) {
    Build();
    // The wall now stands at 105 - 40 = 65. The car backs up 12 m to 88 and the camera to 93,
    // which leaves the view's edge near 84, well clear of the wall.
    follow->leftWallOffset = {-40.0f, 0.0f, 10.0f};  // far behind the view
    follow->Init();
    for (int i = 1; i <= 60; ++i) {
        MoveCar(100.0f - 0.2f * static_cast<float>(i), 20.0f);
        Frames(1);
    }
    Frames(60);
    EXPECT_NEAR(Cam().x, 93.0f, 0.01f);
    EXPECT_FLOAT_EQ(WallX(), 65.0f) << "backward follow never moves the wall";
}

// The flag says whether Init is expected to enlarge the camera's size by the factor 1.13.
struct ScreenCase {
    int width, height;
    bool widened;
};

// The camera fixture is not parameterised itself, so the parameter interface is added beside it to
// reuse its scene.
class CameraFollowScreenTest : public CameraFollowTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraFollowScreenTest, OnlyNearSquareScreensGetTheWiderView) {
    const ScreenCase c = GetParam();
    // The screen size has to be set before Init, which picks the view by the ratio of width to
    // height.
    screen->SetSize(c.width, c.height);
    Build(5.4f);
    follow->Init();
    const float expected = c.widened ? 5.4f * 1.13f : 5.4f;
    EXPECT_FLOAT_EQ(camera->orthographicSize, expected) << c.width << " x " << c.height;
    EXPECT_FLOAT_EQ(follow->cameraZoomInSize, expected);
    // The bounds must come from the widened size: 5.4 × 1.13 is 6.102, which makes a view 12.204
    // high.
    EXPECT_FLOAT_EQ(follow->cameraBounds.height, 2.0f * expected);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraFollowScreenTest,
                         ::testing::Values(ScreenCase{1024, 768, true},    // 4:3
                                           ScreenCase{2048, 1536, true},   // 4:3
                                           ScreenCase{1400, 1000, true},   // 1.4
                                           ScreenCase{960, 640, false},    // 1.5 exactly
                                           ScreenCase{1920, 1080, false},  // 16:9
                                           // Narrower than 4:3 (1.3, square, portrait): the game is shown
                                           // in a 4:3 band of the window.
                                           ScreenCase{1300, 1000, true}, ScreenCase{1080, 1080, true},
                                           ScreenCase{720, 1280, true}));

TEST_F(CameraFollowTest, ZoomInDuringZoomOutReplacesTheTweenAndStartsFromTheCurrentSize) {
    Build();
    // The value works as a duration in seconds, so 1.0 makes a zoom last about 60 frames.
    follow->cameraZoomSpeed = 1.0f;
    follow->Init();
    follow->ZoomOut();
    EXPECT_TRUE(follow->isZoomedOut);
    Frames(31);  // half-way (the tween moves from the frame after it was made)
    const float midway = camera->orthographicSize;
    EXPECT_GT(midway, 5.0f);
    EXPECT_LT(midway, 12.0f);
    follow->ZoomIn();
    EXPECT_FALSE(follow->isZoomedOut);
    // If the first tween lived on, two of them would write the camera's size in the same frame and
    // pull it in opposite directions.
    EXPECT_EQ(engine::TweenManager::Get().ActiveCount(), 1) << "the zoom-out tween was killed";
    EXPECT_TRUE(engine::TweenManager::Get().IsTweening(CameraFollow::kZoomTweenId));
    Frames(1);
    EXPECT_LE(camera->orthographicSize, midway) << "from the current size toward the zoomed-in one";
    Frames(70);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);
    EXPECT_FALSE(engine::TweenManager::Get().IsTweening(CameraFollow::kZoomTweenId));
}

TEST_F(CameraFollowTest, ZoomOutDuringZoomInReplacesTheTweenToo) {
    Build();
    follow->cameraZoomSpeed = 1.0f;
    follow->Init();
    // This must follow Init, which takes the size it finds as the zoomed-in one. Set earlier, 12
    // would become the goal of ZoomIn and nothing would move.
    camera->orthographicSize = 12.0f;  // as if zoomed out
    follow->ZoomIn();
    Frames(31);
    const float midway = camera->orthographicSize;
    ASSERT_LT(midway, 12.0f);
    ASSERT_GT(midway, 5.0f);
    follow->ZoomOut();
    EXPECT_TRUE(follow->isZoomedOut);
    EXPECT_EQ(engine::TweenManager::Get().ActiveCount(), 1);
    Frames(1);
    EXPECT_GE(camera->orthographicSize, midway) << "from where the zoom in stood, outward";
    Frames(70);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 12.0f);
}

TEST_F(CameraFollowTest, ZoomOutReachesTwelveAfterTheZoomTime) {
    Build();
    follow->cameraZoomSpeed = 0.5f;
    follow->Init();
    follow->ZoomOut();
    // At 0.5 s the zoom needs about 30 frames, so it is still under way after 20 and has finished
    // after 40.
    Frames(20);
    EXPECT_LT(camera->orthographicSize, 12.0f);
    Frames(20);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 12.0f);
}

}  // namespace
