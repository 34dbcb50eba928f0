// The posed skeleton: world transforms, skins by index and name, keys stepped and linear.
#include <gtest/gtest.h>

#include "engine/anim/AnimationState.h"
#include "engine/anim/FigureFixture.h"
#include "engine/anim/Skeleton.h"

namespace {
using engine::Animation;
using engine::Skeleton;
using engine::Vec2;

TEST(SkeletonTest, WorldTransformsComposeParentsBeforeChildren) {
    Skeleton s(anim_test::StickFigure());
    // body stands up at y 0.5 (rotated 90°), the arm sits 0.8 along it and points right again.
    const int arm = s.FindBone("arm");
    // The world transforms are read without an update call, so the constructor must already have
    // worked them out. The height is the body's 0.5 plus the arm's 0.8.
    EXPECT_NEAR(s.BonePosition(arm).x, 0.0f, 1e-5f);
    EXPECT_NEAR(s.BonePosition(arm).y, 1.3f, 1e-5f);
    EXPECT_NEAR(s.BoneRotation(arm), 0.0f, 1e-4f);
    s.Pose(s.FindBone("body")).rotation = 0.0f;  // lay the body down
    // The line above changes only the body's local pose; this call carries it to the children.
    // With the body at 0° the arm's offset of 0.8 points along x, and its own -90° is no longer
    // cancelled by the body's 90°.
    s.UpdateWorldTransform();
    EXPECT_NEAR(s.BonePosition(arm).x, 0.8f, 1e-5f);
    EXPECT_NEAR(s.BonePosition(arm).y, 0.5f, 1e-5f);
    EXPECT_NEAR(s.BoneRotation(arm), -90.0f, 1e-4f);
}

TEST(SkeletonTest, BoundsCoverTheShownAttachments) {
    Skeleton s(anim_test::StickFigure());
    engine::Rect r;
    ASSERT_TRUE(s.LocalBounds(r));
    // The body picture runs from y 0.5 to 1.5 and is 0.4 wide; the arm reaches x 0.5.
    EXPECT_NEAR(r.yMin(), 0.5f, 1e-4f);
    EXPECT_NEAR(r.yMax(), 1.5f, 1e-4f);
    EXPECT_NEAR(r.xMin(), -0.2f, 1e-4f);
    EXPECT_NEAR(r.xMax(), 0.5f, 1e-4f);
    // Changing the skin is enough to fill the hat slot; the slots need no reset to the setup pose
    // for the bounds to grow.
    s.SetSkin("Hat");  // the hat slot shows something now, above the body
    ASSERT_TRUE(s.LocalBounds(r));
    EXPECT_GT(r.yMax(), 1.5f);
}

TEST(SkeletonTest, SkinByIndexIsTheSkinAtThatPlaceInTheList) {
    Skeleton s(anim_test::StickFigure());
    const int hatSlot = s.Data().FindSlot("hat");
    EXPECT_EQ(s.SkinIndex(), 0);
    EXPECT_EQ(s.SlotAttachment(hatSlot), nullptr);  // only the Hat skin brings a hat
    struct Case {
        int index;
        const char* name;
        bool hat;
    };
    // The order matters: going from Hat to Red shows that the hat is taken away again, and ending
    // on Default gives the refused calls below a known skin to leave unchanged.
    for (const Case c : {Case{2, "Hat", true}, Case{1, "Red", false}, Case{0, "Default", false}}) {
        ASSERT_TRUE(s.SetSkin(c.index));
        EXPECT_EQ(s.SkinName(), c.name);
        EXPECT_EQ(s.SlotAttachment(hatSlot) != nullptr, c.hat) << c.name;
    }
    // The list holds three skins, so 0 to 2 are valid. Both sides of that range and an unknown
    // name are refused.
    EXPECT_FALSE(s.SetSkin(3));
    EXPECT_FALSE(s.SetSkin(-1));
    EXPECT_FALSE(s.SetSkin("Blue"));
    EXPECT_EQ(s.SkinName(), "Default");
}

TEST(SkeletonTest, SlotsToSetupPoseTakeTheSkinsColours) {
    Skeleton s(anim_test::StickFigure());
    const int arm = s.Data().FindSlot("arm");
    EXPECT_EQ(s.SlotColor(arm), engine::Color::FromHex(0x808080));
    // A skin can bring its own setup colours. The arm starts out grey and must be white once the
    // skin is set and the slots are reset.
    s.SetSkin("Hat");
    s.SetSlotsToSetupPose();
    EXPECT_EQ(s.SlotColor(arm), engine::Color::FromHex(0xffffff));
}

TEST(SkeletonTest, SteppedKeysHoldWhileLinearKeysMove) {
    auto d = anim_test::StickFigure();
    // These references point into the figure data, so d has to stay alive while they are sampled.
    const auto& stepped = d->FindAnimation("step")->bones[0].rotate;
    const auto& linear = d->FindAnimation("walk")->bones[0].rotate;
    struct Case {
        float time, stepped, linear;
    };
    // The linear track turns 90° in one second, so 0.25 gives 22.5 and 0.999 gives 89.91. The
    // stepped one stays at 0 until its next key is reached at exactly 1.0. After the last key, at
    // 2.0, both hold 90.
    for (const Case c : {Case{0.0f, 0, 0}, Case{0.25f, 0, 22.5f}, Case{0.5f, 0, 45}, Case{0.999f, 0, 89.91f},
                         Case{1.0f, 90, 90}, Case{2.0f, 90, 90}}) {
        EXPECT_NEAR(Animation::Sample(stepped, c.time), c.stepped, 1e-3f) << c.time;
        EXPECT_NEAR(Animation::Sample(linear, c.time), c.linear, 1e-3f) << c.time;
    }
}

TEST(SkeletonTest, BezierCurveEasesBetweenKeys) {
    // The four numbers are the two inner control points, (0.42, 0) and (1, 1). Halfway through the
    // time this curve has covered only about 0.32 of the way, which the two limits below enclose.
    Animation::Curve easeIn{Animation::Curve::Kind::Bezier, 0.42f, 0.0f, 1.0f, 1.0f};
    EXPECT_NEAR(easeIn.Evaluate(0.0f), 0.0f, 1e-4f);
    EXPECT_NEAR(easeIn.Evaluate(1.0f), 1.0f, 1e-4f);
    EXPECT_LT(easeIn.Evaluate(0.5f), 0.4f);  // slow start
    EXPECT_GT(easeIn.Evaluate(0.5f), 0.2f);
    // Both control points lie on the diagonal, so the curve is a straight line and must return its
    // input.
    Animation::Curve straight{Animation::Curve::Kind::Bezier, 0.25f, 0.25f, 0.75f, 0.75f};
    EXPECT_NEAR(straight.Evaluate(0.3f), 0.3f, 1e-3f);
}

TEST(SkeletonTest, AttachmentKeysSwitchAttachmentsAndMissingNamesHide) {
    auto d = anim_test::StickFigure();
    Skeleton s(d);
    EXPECT_TRUE(s.SetAttachment("arm", ""));
    EXPECT_EQ(s.SlotAttachment(d->FindSlot("arm")), nullptr);
    EXPECT_TRUE(s.SetAttachment("arm", "arm"));
    EXPECT_NE(s.SlotAttachment(d->FindSlot("arm")), nullptr);
    // An attachment the slot does not know and a slot the figure does not have both return false.
    EXPECT_FALSE(s.SetAttachment("arm", "claw"));
    EXPECT_FALSE(s.SetAttachment("tail", "arm"));
}

}  // namespace
