// The three-panel background: it follows the camera at a fraction of its speed, recycles panels at
// both ends of the row, drops the distinct first picture once it has scrolled away, and takes one or
// two pictures only. And the panels' stretching to the camera's view on 4:3 and 16:9 screens.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "camera/AutoStretchSprite.h"
#include "camera/Parallax.h"
#include "camera/RotationFix.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera2D.h"
#include "engine/render/NullRenderer2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"

namespace {

using game::AutoStretchSprite;
using game::Parallax;
using FillMode = AutoStretchSprite::FillMode;

class ParallaxTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        screen = std::make_unique<engine::NullRenderer2D>(1920, 1080);
        engine->SetRenderer(screen.get());
        // Pictures made here, not read from the art folder: 24 × 12 like the level panels.
        for (engine::Sprite* s : {&repeating, &landmark, &other}) s->size = {24.0f, 12.0f};
        repeating.name = "repeating";
        landmark.name = "landmark";
        other.name = "other";
        auto& camObject = scene->CreateObject("camera");
        camera = &camObject.AddComponent<engine::Camera2D>();
        // Half the view height: 10.8 m tall, and 10.8 × 1920 / 1080 = 19.2 m wide. The distances
        // in the tests follow from these two numbers.
        camera->orthographicSize = 5.4f;
        camObject.transform().SetPosition({100.0f, 4.0f, -10.0f});
    }
    void TearDown() override {
        // The engine holds a plain pointer to the screen, so the screen may go only after the base
        // class has taken the engine down.
        EngineTest::TearDown();
        screen.reset();
    }

    // Leaves Init to the caller, because some tests set pictures first or check the state before
    // it. Layers, backgrounds and renderers are filled in the same order, so index i means the
    // same panel in all three. Call it once per test: renderers only grows.
    Parallax& Build(bool firstDiff) {
        auto& root = scene->CreateObject("background");
        auto& p = root.AddComponent<Parallax>();
        p.cameraNode = camera->gameObject();
        p.parallaxSpeed = {0.5f, 0.0f, 0.0f};
        p.isFirstDiff = firstDiff;
        for (int i = 0; i < 3; ++i) {
            auto& panel = scene->CreateObject("panel", &root.transform());
            auto& r = panel.AddComponent<engine::SpriteRenderer>();
            r.sprite = &repeating;
            auto& stretch = panel.AddComponent<AutoStretchSprite>();
            stretch.picture = r;
            stretch._camera = *camera;
            p.layers.emplace_back(stretch);
            p.backgrounds.emplace_back(r);
            renderers.push_back(&r);
        }
        return p;
    }
    // World position, so it includes both the shift of the root and the panel's own place in the
    // row.
    float PanelX(Parallax& p, int i) const {
        return p.layers[static_cast<size_t>(i)]->transform().Position().x;
    }
    // Height and depth stay as in SetUp, so only x can cause a change.
    void MoveCamera(float x) { camera->transform().SetPosition({x, 4.0f, -10.0f}); }

    std::unique_ptr<engine::NullRenderer2D> screen;
    engine::Camera2D* camera = nullptr;  // not owning
    engine::Sprite repeating, landmark, other;
    std::vector<engine::SpriteRenderer*> renderers;  // not owning
};

TEST_F(ParallaxTest, InitStretchesAndLinesUpThePanelsAroundTheCamera) {
    Parallax& p = Build(false);
    p.Init();
    // fillY keeping the shape: 10.8 m tall, so 21.6 m wide.
    EXPECT_FLOAT_EQ(p.backgroundWidth, 21.6f);
    EXPECT_EQ(p.leftIndex, 0);
    EXPECT_EQ(p.rightIndex, 2);
    // 0.4 of the view width: 0.4 × 19.2 = 7.68 m. It is the distance from the camera at which an
    // end panel triggers recycling.
    EXPECT_FLOAT_EQ(p.offSet, 0.4f * 1920.0f / 1080.0f * 10.8f);
    Frames(1);
    // The first update moves the root to camera x × 0.5, which puts the middle panel on the camera.
    EXPECT_FLOAT_EQ(p.transform().Position().x, 50.0f);
    // The root stands at the camera's height although the speed along y is 0; only x is scaled by
    // the speed.
    EXPECT_FLOAT_EQ(p.transform().Position().y, 4.0f);
    EXPECT_FLOAT_EQ(PanelX(p, 1), 100.0f);
    EXPECT_FLOAT_EQ(PanelX(p, 0), 100.0f - 21.6f);
    EXPECT_FLOAT_EQ(PanelX(p, 2), 100.0f + 21.6f);
}

TEST_F(ParallaxTest, HalfSpeedMovesTheBackgroundHalfAsFar) {
    Parallax& p = Build(false);
    p.Init();
    Frames(1);
    const float before = p.transform().Position().x;
    MoveCamera(110.0f);
    Frames(1);
    // The camera went 10 m, from 100 to 110, so the root goes 10 × 0.5 = 5 m. The difference is
    // taken so that the starting offset plays no part.
    EXPECT_FLOAT_EQ(p.transform().Position().x - before, 5.0f);
    EXPECT_FLOAT_EQ(PanelX(p, 1), 105.0f) << "so the panels drift 5 m left on screen";
}

TEST_F(ParallaxTest, DrivingOnRecyclesTheLeftmostPanelToTheRight) {
    Parallax& p = Build(false);
    p.Init();
    Frames(1);
    // The rightmost panel (x = cam + 21.6 − 0.5 d after d metres) comes within offSet (7.68) once the
    // camera has gone 2 × (21.6 − 7.68) = 27.84 m.
    MoveCamera(127.0f);
    // After 27 m the rightmost panel is still 21.6 − 13.5 = 8.1 m ahead, more than 7.68.
    Frames(1);
    EXPECT_EQ(p.leftIndex, 0) << "not yet";
    MoveCamera(128.5f);
    // After 28.5 m it is 21.6 − 14.25 = 7.35 m ahead, inside the limit, so panel 0 goes behind
    // panel 2 and the row reads 1, 2, 0.
    Frames(1);
    EXPECT_EQ(p.leftIndex, 1);
    EXPECT_EQ(p.rightIndex, 0);
    EXPECT_FLOAT_EQ(PanelX(p, 0), PanelX(p, 2) + 21.6f);
    // Keep going: each panel in turn moves to the front; at most one move per frame.
    for (float x = 128.5f; x < 400.0f; x += 3.0f) {
        // Steps of 3 m shift the row only 1.5 m against the camera, while one recycling gains 21.6
        // m, so one move per frame keeps up. A jump of several panel widths would not be covered
        // by this.
        MoveCamera(x);
        Frames(1);
        const float left = PanelX(p, p.leftIndex), right = PanelX(p, p.rightIndex);
        EXPECT_NEAR(right - left, 2.0f * 21.6f, 1e-3f) << "a closed row of three at x " << x;
        // A panel reaches 10.8 m to each side of its centre and the view 9.6 m to each side of the
        // camera, so the outer edges are compared, not the centres.
        EXPECT_LE(left - 10.8f, x - 0.5f * 19.2f) << "the view's left edge stays covered";
        EXPECT_GE(right + 10.8f, x + 0.5f * 19.2f) << "the view's right edge stays covered";
    }
}

TEST_F(ParallaxTest, DrivingBackRecyclesTheRightmostPanelToTheLeft) {
    Parallax& p = Build(false);
    p.Init();
    Frames(1);
    // The mirror of driving on: 28.5 m back leaves the leftmost panel 7.35 m behind the camera, so
    // panel 2 goes in front of panel 0 and the row reads 2, 0, 1.
    MoveCamera(100.0f - 28.5f);
    Frames(1);
    EXPECT_EQ(p.leftIndex, 2);
    EXPECT_EQ(p.rightIndex, 1);
    EXPECT_FLOAT_EQ(PanelX(p, 2), PanelX(p, 0) - 21.6f);
    for (float x = 71.5f; x > -200.0f; x -= 3.0f) {
        MoveCamera(x);
        Frames(1);
        EXPECT_LE(PanelX(p, p.leftIndex) - 10.8f, x - 9.6f);
        EXPECT_GE(PanelX(p, p.rightIndex) + 10.8f, x + 9.6f);
    }
}

TEST_F(ParallaxTest, DistinctFirstPictureLeavesOnceTheLeftIndexReachesTwo) {
    Parallax& p = Build(true);
    p.Init();
    // Order matters: the first picture is the repeating one, the second the distinct one for the
    // middle panel.
    const engine::Sprite* pictures[] = {&repeating, &landmark};
    p.SetParallaxBacgroundSprites(pictures);
    EXPECT_EQ(renderers[0]->sprite, &repeating);
    EXPECT_EQ(renderers[1]->sprite, &landmark) << "the middle panel shows the landmark at the start";
    EXPECT_EQ(renderers[2]->sprite, &repeating);
    Frames(1);
    MoveCamera(128.5f);
    Frames(1);
    ASSERT_EQ(p.leftIndex, 1);
    EXPECT_EQ(renderers[1]->sprite, &landmark) << "still on its way out";
    EXPECT_TRUE(p.isFirstDiff);
    // Another recycling needs the row to drift one panel width, 21.6 m, which at half speed takes
    // 43.2 m of driving. This time the leftmost panel is number 1, the one with the landmark.
    MoveCamera(128.5f + 43.2f);
    Frames(1);
    ASSERT_EQ(p.leftIndex, 2);
    EXPECT_EQ(renderers[1]->sprite, &repeating) << "recycled: it shows the repeating picture from now on";
    EXPECT_FALSE(p.isFirstDiff);
    // Later laps leave every panel on the repeating picture.
    for (float x = 171.7f; x < 600.0f; x += 4.0f) {
        MoveCamera(x);
        Frames(1);
    }
    for (engine::SpriteRenderer* r : renderers) EXPECT_EQ(r->sprite, &repeating);
}

TEST_F(ParallaxTest, TwoPicturesWithoutFirstDiffGiveEveryPanelTheFirst) {
    Parallax& p = Build(false);
    const engine::Sprite* pictures[] = {&repeating, &landmark};
    // Works without Init, as the pictures go straight to the renderers. The second call below
    // shows that a later list replaces the earlier one.
    p.SetParallaxBacgroundSprites(pictures);
    for (engine::SpriteRenderer* r : renderers) EXPECT_EQ(r->sprite, &repeating);
    const engine::Sprite* one[] = {&other};
    p.SetParallaxBacgroundSprites(one);
    for (engine::SpriteRenderer* r : renderers) EXPECT_EQ(r->sprite, &other);
}

TEST_F(ParallaxTest, PictureListsOfZeroOrThreeAreLoggedAndChangeNothing) {
    Parallax& p = Build(true);
    // Has to exist before the two calls, since it counts the messages logged while it is alive.
    // Both bad lists must log, hence the count of 2.
    engine::LogCapture log;
    p.SetParallaxBacgroundSprites({});
    const engine::Sprite* three[] = {&other, &landmark, &other};
    p.SetParallaxBacgroundSprites(three);
    EXPECT_EQ(log.Count("Sprites length has to be 1 or 2"), 2);
    for (engine::SpriteRenderer* r : renderers) EXPECT_EQ(r->sprite, &repeating);
}

TEST_F(ParallaxTest, NothingMovesBeforeInit) {
    Parallax& p = Build(false);
    const engine::Vec3 before = p.transform().Position();
    // Far enough to show: a running background would put its root at 300 × 0.5 = 150.
    MoveCamera(300.0f);
    Frames(3);
    EXPECT_EQ(p.transform().Position(), before);
    EXPECT_FALSE(p.IsRunning());
}

// One row of the table below: the mode, the screen size in pixels, the scale before Resize and the
// scale after it. A start scale with different numbers per axis shows which axes Resize leaves
// alone.
struct StretchCase {
    FillMode mode;
    bool preserveAspect;
    int width, height;
    engine::Vec3 startScale;
    engine::Vec3 expected;
};

class AutoStretchSpriteTest : public testing_support::EngineTest,
                              public ::testing::WithParamInterface<StretchCase> {};

TEST_P(AutoStretchSpriteTest, ResizeFillsTheView) {
    const StretchCase c = GetParam();
    engine::NullRenderer2D screen(c.width, c.height);
    engine->SetRenderer(&screen);
    engine::Sprite picture;
    picture.size = {24.0f, 12.0f};
    auto& camObject = scene->CreateObject("camera");
    auto& cam = camObject.AddComponent<engine::Camera2D>();
    cam.orthographicSize = 5.0f;  // V = 10
    auto& panel = scene->CreateObject("panel");
    panel.transform().SetLocalScale(c.startScale);
    auto& r = panel.AddComponent<engine::SpriteRenderer>();
    r.sprite = &picture;
    auto& stretch = panel.AddComponent<AutoStretchSprite>();
    stretch.fillMode = c.mode;
    stretch.preserveAspect = c.preserveAspect;
    stretch.picture = r;
    stretch._camera = cam;
    // Called directly with no frame stepped, so the scale read next comes from this one call.
    // Renderer, picture and camera have to be set before it.
    stretch.Resize();
    const engine::Vec3 s = panel.transform().LocalScale();
    EXPECT_NEAR(s.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(s.y, c.expected.y, 1e-5f);
    EXPECT_FLOAT_EQ(s.z, c.expected.z);
    // The screen is a local and dies at the end of this body, before TearDown, so the engine must
    // let go of it here.
    engine->SetRenderer(nullptr);
}

// View 10 m tall; 13.333 m wide on 4:3, 17.778 m on 16:9. Picture 24 × 12.
constexpr float kU43 = 10.0f * 4.0f / 3.0f, kU169 = 10.0f * 16.0f / 9.0f;
// A factor is view size over picture size: on 16:9, fillX gives 17.778 / 24 = 0.741 and fillY
// gives 10 / 12 = 0.833. The fillAll rows with the shape kept expect the start scale back
// unchanged. In every row z keeps its start value.
INSTANTIATE_TEST_SUITE_P(
    Modes, AutoStretchSpriteTest,
    ::testing::Values(
        StretchCase{FillMode::fillAll, false, 1024, 768, {1, 1, 1}, {kU43 / 24.0f, 10.0f / 12.0f, 1}},
        StretchCase{FillMode::fillAll, false, 1920, 1080, {1, 1, 1}, {kU169 / 24.0f, 10.0f / 12.0f, 1}},
        StretchCase{FillMode::fillX, false, 1024, 768, {2, 3, 4}, {kU43 / 24.0f, 3, 4}},
        StretchCase{FillMode::fillX, false, 1920, 1080, {2, 3, 4}, {kU169 / 24.0f, 3, 4}},
        // fillY: the height is the view's on both screens, the width stays.
        StretchCase{FillMode::fillY, false, 1024, 768, {2, 3, 4}, {2, 10.0f / 12.0f, 4}},
        StretchCase{FillMode::fillY, false, 1920, 1080, {2, 3, 4}, {2, 10.0f / 12.0f, 4}},
        StretchCase{FillMode::fillAll, true, 1024, 768, {2, 3, 4}, {2, 3, 4}},
        StretchCase{FillMode::fillAll, true, 1920, 1080, {2, 3, 4}, {2, 3, 4}},
        // Keeping the shape from a uniform scale: both axes get the same factor.
        StretchCase{FillMode::fillX, true, 1024, 768, {1, 1, 1}, {kU43 / 24.0f, kU43 / 24.0f, 1}},
        StretchCase{FillMode::fillX, true, 1920, 1080, {1, 1, 1}, {kU169 / 24.0f, kU169 / 24.0f, 1}},
        StretchCase{FillMode::fillY, true, 1024, 768, {1, 1, 1}, {10.0f / 12.0f, 10.0f / 12.0f, 1}},
        StretchCase{FillMode::fillY, true, 1920, 1080, {1, 1, 1}, {10.0f / 12.0f, 10.0f / 12.0f, 1}},
        // From a non-uniform scale the other axis follows the rule y ← x × sx / sy (fillX) and
        // x ← y × sy / sx (fillY).
        StretchCase{FillMode::fillX, true, 1920, 1080, {2, 4, 1}, {kU169 / 24.0f, kU169 / 24.0f * 0.5f, 1}},
        StretchCase{FillMode::fillY, true, 1024, 768, {2, 4, 1}, {10.0f / 12.0f * 2.0f, 10.0f / 12.0f, 1}}));

// Runs on an engine of its own with an empty scene instead of the fixture. The parent turns to 40°
// before the first frame, so the 15° must be taken when the component is added; taken in that
// frame it would be 55°.
TEST(RotationFixTest, KeepsTheWorldRotationWhateverTheParentDoes) {
    engine::Engine e;
    engine::SceneManager::SetBuildList({"test"});
    engine::SceneManager::RegisterBuilder("test", [](engine::SceneBuild&) {});
    engine::Scene& scene = e.LoadNow("test");
    auto& parent = scene.CreateObject("parent");
    auto& child = scene.CreateObject("child", &parent.transform());
    child.transform().SetRotation(15.0f);
    child.AddComponent<game::RotationFix>();
    parent.transform().SetLocalRotation(40.0f);
    e.Frame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(child.transform().Rotation(), 15.0f);
    // The child's local rotation is now 15 − 40 = −25°, so without a new correction this turn
    // would leave it at −28° in the world.
    parent.transform().SetLocalRotation(-3.0f);
    e.Frame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(child.transform().Rotation(), 15.0f);
}

}  // namespace
