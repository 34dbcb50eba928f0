// Transform and colour shortcuts: world and local moves, scale, rotation, fades that keep the colour,
// and the one-line field and property forms other components use.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "support/EngineTest.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::TweenManager;
using engine::TweenShortcuts;
using engine::Vec2;
using engine::Vec3;

// Stands in for an interface image: a colour field and an anchored position property.
class Picture : public engine::Behaviour {
public:
    // Public because the shortcuts reach fields through a pointer to member, as in
    // &Picture::color.
    Color color{1, 1, 1, 1};
    float fill = 0.0f;
    Vec2 AnchoredPosition() const { return anchored; }
    void SetAnchoredPosition(Vec2 p) { anchored = p; }

private:
    // Private, so the tween has to go through the getter and setter pair above.
    Vec2 anchored;
};

class TweenShortcutsTest : public testing_support::EngineTest {
protected:
    engine::Transform& Make(const char* name, engine::Transform* parent = nullptr) {
        return scene->CreateObject(name, parent).transform();
    }
};

TEST_F(TweenShortcutsTest, MoveReachesAWorldPositionUnderAMovedParent) {
    auto& parent = Make("parent");
    parent.SetPosition({10, 0, 0});
    parent.SetLocalScale({2, 2, 1});
    auto& child = Make("child", &parent);
    child.SetLocalPosition({0, 0, 5});
    // Under a parent at x = 10 with scale 2, the world goal (4, 6) is the local point ((4 - 10) /
    // 2, 6 / 2) = (-3, 3). Writing the goal as a local position would miss it.
    TweenShortcuts::DoMove(child, Vec2{4, 6}, 0.5f);
    Frames(30);
    EXPECT_NEAR(child.Position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(child.Position().y, 6.0f, 1e-4f);
    EXPECT_NEAR(child.LocalPosition().z, 5.0f, 1e-5f) << "a 2D move keeps z";
}

TEST_F(TweenShortcutsTest, LocalMoveAndSingleAxisMoves) {
    auto& t = Make("t");
    t.SetLocalPosition({1, 2, 3});
    TweenShortcuts::DoLocalMove(t, Vec3{5, 6, 7}, 0.5f).SetEase(Ease::Linear);
    // Half of the 30 frames: x goes from 1 to 5 and passes 3, z goes from 3 to 7 and passes 5.
    Frames(15);
    EXPECT_NEAR(t.LocalPosition().x, 3.0f, 1e-4f);
    EXPECT_NEAR(t.LocalPosition().z, 5.0f, 1e-4f);
    Frames(15);
    EXPECT_EQ(t.LocalPosition(), (Vec3{5, 6, 7}));

    // A bob: only y changes, so another tween may move x meanwhile.
    TweenShortcuts::DoLocalMoveY(t, 10.0f, 0.5f);
    // Runs alongside the y tween. Each must write its own axis only, or the later one would put
    // back the other's old value; z stays at 7 from the move before.
    TweenShortcuts::DoLocalMoveX(t, 0.0f, 0.5f);
    Frames(30);
    EXPECT_EQ(t.LocalPosition(), (Vec3{0, 10, 7}));
}

TEST_F(TweenShortcutsTest, UniformScaleAndRotation) {
    auto& t = Make("t");
    t.SetLocalScale({1, 2, 1});
    // Fifteen frames long, so it is finished at the first check. The scale starts uneven, at (1,
    // 2, 1), and all three axes still end at 3.
    TweenShortcuts::DoScale(t, 3.0f, 0.25f);
    TweenShortcuts::DoLocalRotate(t, 360.0f, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_EQ(t.LocalScale(), (Vec3{3, 3, 3}));
    // The scale is done while the rotation is half way through its 30 frames.
    EXPECT_NEAR(t.LocalRotation(), 180.0f, 1e-3f);
    Frames(15);
    EXPECT_EQ(t.LocalRotation(), 360.0f) << "degrees are not wrapped, so it turns once";
}

TEST_F(TweenShortcutsTest, WorldRotationUnderARotatedParent) {
    auto& parent = Make("parent");
    parent.SetLocalRotation(30.0f);
    auto& child = Make("child", &parent);
    TweenShortcuts::DoRotate(child, 90.0f, 0.5f);
    Frames(30);
    EXPECT_NEAR(child.Rotation(), 90.0f, 1e-3f);
    // The parent already supplies 30 of the 90 degrees, so the child's own share is 60.
    EXPECT_NEAR(child.LocalRotation(), 60.0f, 1e-3f);
}

TEST_F(TweenShortcutsTest, FadeChangesOnlyAlphaAndKeepsAColourTweenOfTheSameObject) {
    auto& pic = scene->CreateObject("pic").AddComponent<Picture>();
    pic.color = Color{1, 0, 0, 0};
    TweenShortcuts::DoFade(pic, &Picture::color, 1.0f, 0.5f).SetEase(Ease::Linear);
    // Both tweens write the same field. This getter reports alpha as 0 and the setter puts the
    // current alpha back, so the colour tween never disturbs the fade.
    TweenShortcuts::DoColor(
        pic,
        [&] {
            return Color{pic.color.r, pic.color.g, pic.color.b, 0};
        },
        [&](Color c) { pic.color = c.WithAlpha(pic.color.a); }, Color{0, 0, 1, 0}, 0.5f)
        .SetEase(Ease::Linear);
    Frames(15);
    // Half way, red has fallen from 1 to 0.5 while blue and alpha have both risen from 0 to 0.5.
    EXPECT_NEAR(pic.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(pic.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(pic.color.b, 0.5f, 1e-4f);
    Frames(15);
    // The alpha of 1 comes from the fade; the 0 in the colour tween's end value is dropped by its
    // setter.
    EXPECT_EQ(pic.color, (Color{0, 0, 1, 1}));
}

TEST_F(TweenShortcutsTest, FieldAndPropertyFormsAreOneLineAndFollowTheirObject) {
    auto& obj = scene->CreateObject("ui");
    auto& pic = obj.AddComponent<Picture>();
    // A pointer to member is enough: the shortcut builds the reading and writing from it and takes
    // the component as the tween's target.
    TweenShortcuts::DoField(pic, &Picture::fill, 1.0f, 0.5f).SetEase(Ease::Linear);
    // Relative, so the property ends 80 above wherever it stood when the tween began.
    TweenShortcuts::DoProperty(pic, &Picture::AnchoredPosition, &Picture::SetAnchoredPosition, Vec2{0, 80},
                               0.5f)
        .SetRelative();
    Frames(15);
    EXPECT_NEAR(pic.fill, 0.5f, 1e-4f);
    EXPECT_TRUE(TweenManager::Get().IsTweening(pic));
    EXPECT_FALSE(TweenManager::Get().IsTweening(obj)) << "the component is the target, not its object";
    Frames(15);
    EXPECT_NEAR(pic.AnchoredPosition().x, 0.0f, 1e-5f);
    EXPECT_NEAR(pic.AnchoredPosition().y, 80.0f, 1e-4f);
    // Both tweens lasted 30 frames, and the component is no longer a target once they have ended.
    EXPECT_FALSE(TweenManager::Get().IsTweening(pic));
}

TEST_F(TweenShortcutsTest, KillingATransformsTweensLeavesItsComponentsTweens) {
    // A hint: its transform pulses forever while its text fades.
    auto& obj = scene->CreateObject("hint");
    auto& pic = obj.AddComponent<Picture>();
    pic.color.a = 0.0f;
    // Endless, so it can only go away through the kill below.
    TweenShortcuts::DoScale(obj.transform(), 1.2f, 0.25f).SetLoops(-1, engine::LoopType::Yoyo);
    TweenShortcuts::DoFade(pic, &Picture::color, 1.0f, 0.3f);
    Frames(5);
    // A count of 1 shows that the fade, whose target is a component of the same object, was not
    // matched.
    EXPECT_EQ(TweenManager::Get().Kill(obj.transform()), 1);
    EXPECT_TRUE(TweenManager::Get().IsTweening(pic));
    // The fade needs 18 frames and has had 25 by now.
    Frames(20);
    EXPECT_EQ(pic.color.a, 1.0f);
}

}  // namespace
