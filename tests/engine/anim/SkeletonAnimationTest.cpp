// The figure component in a running scene: start animation, switching on and off, skins now, drawing
// and the visibility pass.
#include <gtest/gtest.h>

#include "engine/anim/FigureFixture.h"
#include "engine/anim/FigureLibrary.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera2D.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/NullRenderer2D.h"
#include "support/EngineTest.h"

namespace {
using engine::SkeletonAnimation;

// Counts the visibility hooks of its object.
class Watcher : public engine::Behaviour {
public:
    int seen = 0, lost = 0;
    void OnBecameVisible() override { ++seen; }
    void OnBecameInvisible() override { ++lost; }
};

// The fixture gives each test a scene with a main camera, the "stick" figure in the library and a
// renderer that only keeps statistics. The renderer is a member, so it is still alive while
// TearDown runs.
class SkeletonAnimationTest : public testing_support::EngineTest {
protected:
    // The base SetUp has to run first, because the lines after it already use its scene and
    // engine. The figure is added under the name that MakeFigure later asks for.
    void SetUp() override {
        EngineTest::SetUp();
        engine::FigureLibrary::Current().Add(anim_test::StickFigure("stick"));
        auto& cam = scene->CreateObject("Camera");
        cam.tag = engine::Camera2D::kMainCameraTag;
        // This sets the size of the view. The visibility test relies on x 100 lying outside it and
        // on the origin lying inside.
        cam.AddComponent<engine::Camera2D>().orthographicSize = 5.0f;
        engine->SetRenderer(&renderer);
        engine->Module<engine::FrameRenderer>();
    }
    void TearDown() override { EngineTest::TearDown(); }
    // The figure starts no animation here. Until the first Frames call the start name is only a
    // setting, which is why tests can still change it or set timeScale on the returned component.
    SkeletonAnimation& MakeFigure(const std::string& start = "walk") {
        auto& o = scene->CreateObject("Zombie");
        return o.AddComponent<SkeletonAnimation>("stick", start);
    }
    engine::NullRenderer2D renderer{800, 450};
};

TEST_F(SkeletonAnimationTest, StartAnimationPlaysOnTrackZeroFromTheStartAndAdvancesWithScaledTime) {
    SkeletonAnimation& a = MakeFigure("walk");
    a.timeScale = 0.5f;
    Frames(1);
    engine::TrackEntry* e = a.state().GetCurrent(0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->AnimationName(), "walk");
    EXPECT_TRUE(e->loop);
    // Progress is measured from this reading, so whatever the first frame already added to the
    // track does not count.
    const float t0 = e->TrackTime();
    // Sixty frames make one second of game time, which the figure's own timeScale of 0.5 turns
    // into 0.5 on the track.
    Frames(60);
    EXPECT_NEAR(e->TrackTime() - t0, 0.5f, 1e-3f);
    // The two scales multiply: 30 frames are half a second, doubled to 1.0 by the global scale and
    // halved to 0.5 by the figure's, so the track stands at 1.0 after t0.
    engine::Time::SetTimeScale(2.0f);
    Frames(30);
    // The global scale is static state, so it is put back to 1 before the test ends.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(e->TrackTime() - t0, 1.0f, 1e-3f);
}

TEST_F(SkeletonAnimationTest, AnimationNameReadsTheSettingBeforeStartAndTheTrackAfter) {
    SkeletonAnimation& a = MakeFigure("walk");
    EXPECT_EQ(a.AnimationName(), "walk");
    a.SetAnimationName("raise");  // a zombie choosing its start animation in its own Start
    Frames(1);
    EXPECT_EQ(a.state().GetCurrent(0)->AnimationName(), "raise");
    // The entry pointer serves as identity: if setting the same name started the animation again,
    // the track would hold a different entry.
    engine::TrackEntry* before = a.state().GetCurrent(0);
    a.SetAnimationName("raise");  // the same name does not start it again
    EXPECT_EQ(a.state().GetCurrent(0), before);
    // This goes straight to the state and bypasses the component's setting, so the name read next
    // can only have come from the track.
    a.state().SetAnimation(0, "attack", false);
    EXPECT_EQ(a.AnimationName(), "attack");
}

TEST_F(SkeletonAnimationTest, DisabledFigureHoldsItsPoseButIsStillDrawnAndSeen) {
    SkeletonAnimation& a = MakeFigure("walk");
    auto& watcher = a.gameObject().AddComponent<Watcher>();
    Frames(20);
    // The count must be exactly 1 here, since the check for 2 further down stands for one more
    // appearance.
    ASSERT_EQ(watcher.seen, 1);
    const int arm = a.skeleton().FindBone("arm");
    a.SetEnabled(false);
    // Pose and time are read after switching off, so the 20 frames that follow must leave both
    // exactly as they are.
    const float rotation = a.skeleton().Pose(arm).rotation;
    const float time = a.state().GetCurrent(0)->TrackTime();
    Frames(20);
    EXPECT_FLOAT_EQ(a.skeleton().Pose(arm).rotation, rotation);
    EXPECT_FLOAT_EQ(a.state().GetCurrent(0)->TrackTime(), time);
    EXPECT_GT(renderer.LastFrameStats().triangles, 0);

    // Out of view and back while the animation is off: the object is told both ways.
    a.transform().SetPosition({100, 0, 0});
    Frames(1);
    EXPECT_EQ(watcher.lost, 1);
    a.transform().SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_EQ(watcher.seen, 2);
    a.SetEnabled(true);
    Frames(5);
    EXPECT_GT(a.state().GetCurrent(0)->TrackTime(), time);
}

TEST_F(SkeletonAnimationTest, SkinChangeAppliedNowShowsInTheSameFrame) {
    SkeletonAnimation& a = MakeFigure("walk");
    Frames(3);
    const int hat = a.Data().FindSlot("hat");
    ASSERT_TRUE(a.SetSkin(2));
    // The slots are reset after the skin change so that they take their attachments and colours
    // from the new skin.
    a.skeleton().SetSlotsToSetupPose();
    // No frame runs between the skin change and the checks, so the bounds below can be up to date
    // only through this call.
    a.ApplyNow();
    EXPECT_EQ(a.skeleton().SkinName(), "Hat");
    EXPECT_NE(a.skeleton().SlotAttachment(hat), nullptr);
    engine::Rect bounds;
    ASSERT_TRUE(a.Renderer()->WorldBounds(bounds));
    EXPECT_GT(bounds.yMax(), 1.5f);  // the hat is in the bounds at once
    // An index past the end of the skin list is refused and leaves the current skin in place.
    EXPECT_FALSE(a.SetSkin(7));
    EXPECT_EQ(a.skeleton().SkinName(), "Hat");
}

TEST_F(SkeletonAnimationTest, BoundsFollowTheObject) {
    SkeletonAnimation& a = MakeFigure("walk");
    a.transform().SetPosition({3, -1, 0});
    Frames(1);
    engine::Rect bounds;
    ASSERT_TRUE(a.Renderer()->WorldBounds(bounds));
    // The figure's lowest point is 0.5 above its origin, so with the object at y -1 it lies at
    // -0.5. Its left edge is about 0.2 left of the origin, near x 2.8, which clears the looser
    // limit below.
    EXPECT_NEAR(bounds.yMin(), -0.5f, 1e-3f);
    EXPECT_GT(bounds.xMin(), 2.5f);
}

TEST_F(SkeletonAnimationTest, MissingFigureIsLoggedWithItsFileAndShowsNothing) {
    // The capture starts before the component is added, so an error logged while it is being
    // created is caught as well as one from a later frame.
    engine::LogCapture log(engine::LogLevel::Error);
    auto& o = scene->CreateObject("Ghost");
    auto& a = o.AddComponent<SkeletonAnimation>("no_such_figure", "walk");
    Frames(2);
    EXPECT_FALSE(a.IsValid());
    EXPECT_TRUE(log.ContainsSubstring("figures/no_such_figure.json"));
    engine::Rect bounds;
    // The renderer component exists even without a figure; it answers false instead of giving an
    // empty rectangle.
    EXPECT_FALSE(a.Renderer()->WorldBounds(bounds));
}

}  // namespace
