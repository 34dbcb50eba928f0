// The ragdoll: pieces placed where the bones are drawn, moving with the given velocity, a root mass that
// holds, pushes on the root, the drawing following the bodies, and no bodies left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/FigureLibrary.h"
#include "engine/anim/Ragdoll.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/EngineTest.h"

namespace {
using engine::Ragdoll;
using engine::SkeletonAnimation;
using engine::Vec2;

constexpr int kCorpseLayer = 18;  // the figures' ragdoll layer

// Gives each test a scene with its own physics world and helpers to put a walking zombie and a
// floor in it. A zombie is animated until the test calls Apply on its Ragdoll; from then on bodies
// move its bones, and Frames advances both the animation and the physics.
class RagdollTest : public testing_support::EngineTest {
protected:
    // The base class must run first, as it provides the scene. The layer matrix is filled in
    // before the world is created from it. With the corpse layer not colliding with itself, the
    // overlapping pieces of a figure don't push each other apart.
    void SetUp() override {
        EngineTest::SetUp();
        engine::PhysicsSettings settings;
        settings.layers.SetCollides(kCorpseLayer, kCorpseLayer, false);  // as in the game's matrix
        world = &scene->AddSystem<engine::PhysicsWorld>(settings);
    }
    // The Ragdoll is added but not applied, so there are no bodies yet. Tests can still set its
    // detail, root mass or collision group first, and fetch it through the returned animation's
    // object.
    SkeletonAnimation& MakeZombie(Vec2 at, const std::string& animation = "walk") {
        auto& o = scene->CreateObject("Zombie");
        o.transform().SetPosition({at, 0});
        auto& a = o.AddComponent<SkeletonAnimation>("small_zombie", animation);
        o.AddComponent<Ragdoll>();
        return a;
    }
    // The box is 1 high and centred half a unit below y, which puts its top at y: for y = 0 it
    // reaches from -1 to 0.
    void Ground(float y) {
        auto& g = scene->CreateObject("Ground");
        g.layer = 9;
        g.transform().SetPosition({0, y - 0.5f, 0});
        g.AddComponent<engine::BoxCollider>().SetSize({100, 1});
    }
    // Skeleton-space bone origins in the world.
    std::vector<Vec2> BoneOrigins(SkeletonAnimation& a) {
        // Goes through the skeleton and not the bodies, so it also covers bones without a piece
        // and shows what is drawn.
        std::vector<Vec2> out;
        for (int b = 0; b < a.skeleton().BoneCount(); ++b)
            out.push_back(a.transform().TransformPoint(a.skeleton().BonePosition(b)));
        return out;
    }
    engine::PhysicsWorld* world = nullptr;  // not owning
};

// Nothing advances between the two measurements, so any difference comes from Apply itself and not
// from the walk or from gravity.
TEST_F(RagdollTest, AppliedWithoutVelocityStartsAtRestWhereThePoseWas) {
    SkeletonAnimation& a = MakeZombie({2, 1});
    Frames(17);  // some way into the walk
    const std::vector<Vec2> before = BoneOrigins(a);
    const float arm = a.skeleton().BoneRotation(a.skeleton().FindBone("fore_f"));
    Ragdoll& r = *a.gameObject().GetComponent<Ragdoll>();
    ASSERT_TRUE(r.Apply({0, 0}));
    // Ten pieces at full detail: torso, head, and an inner and an outer segment for each of two
    // arms and two legs.
    EXPECT_EQ(r.PieceCount(), 10);
    EXPECT_EQ(world->BodyCount(), 10);
    const std::vector<Vec2> now = BoneOrigins(a);
    for (size_t b = 0; b < now.size(); ++b) {
        EXPECT_NEAR(now[b].x, before[b].x, 1e-4f) << b;
        EXPECT_NEAR(now[b].y, before[b].y, 1e-4f) << b;
    }
    EXPECT_NEAR(a.skeleton().BoneRotation(a.skeleton().FindBone("fore_f")), arm, 1e-3f);
    for (const char* bone : {"torso", "head", "fore_f", "shin_b"}) {
        engine::Body* body = r.PieceBody(bone);
        ASSERT_NE(body, nullptr) << bone;
        EXPECT_EQ(body->velocity(), (Vec2{0, 0})) << bone;
        // A body's position is its bone's origin, so the two can be compared directly.
        const Vec2 p = body->position();
        const Vec2 drawn =
            a.transform().TransformPoint(a.skeleton().BonePosition(a.skeleton().FindBone(bone)));
        EXPECT_NEAR(p.x, drawn.x, 1e-4f) << bone;
        EXPECT_NEAR(p.y, drawn.y, 1e-4f) << bone;
    }
}

TEST_F(RagdollTest, AppliedWithAVelocityEveryBoneMovesWithIt) {
    // Without gravity the given velocity alone moves the figure: 3 and 1 units a second over half
    // a second make the 1.5 and 0.5 expected below.
    world->SetGravity({0, 0});
    SkeletonAnimation& a = MakeZombie({0, 0});
    Frames(2);
    const std::vector<Vec2> before = BoneOrigins(a);
    ASSERT_TRUE(a.gameObject().GetComponent<Ragdoll>()->Apply({3, 1}));
    Frames(30);  // half a second
    const std::vector<Vec2> after = BoneOrigins(a);
    // Every bone, with a piece or only following one, has travelled with the figure (damping slows it a
    // little).
    for (size_t b = 1; b < after.size(); ++b) {
        // The loop starts at 1, so bone 0 is not held to this.
        EXPECT_NEAR(after[b].x - before[b].x, 1.5f, 0.1f) << a.skeleton().Data().bones[b].name;
        EXPECT_NEAR(after[b].y - before[b].y, 0.5f, 0.05f) << a.skeleton().Data().bones[b].name;
    }
}

TEST_F(RagdollTest, LightDetailLetsForearmsAndShinsRideStifflyOnTheirLimbs) {
    Ground(0.0f);
    SkeletonAnimation& a = MakeZombie({0, 0});
    Frames(17);
    Ragdoll& r = *a.gameObject().GetComponent<Ragdoll>();
    // Must be set before Apply, which creates the bodies according to it.
    r.detail = Ragdoll::Detail::Light;
    const engine::Skeleton& s = a.skeleton();
    // Elbow and knee: the outer segment's angle to the inner one (degrees, wrapped to ±180).
    auto bend = [&s](const char* outer, const char* inner) {
        // Reads the live skeleton at each call, so the same lambda serves before and after the
        // tumble. The remainder keeps equal bends equal across a full turn: 350 and -20 differ by
        // 370, which becomes 10.
        return std::remainder(s.BoneRotation(s.FindBone(outer)) - s.BoneRotation(s.FindBone(inner)), 360.0f);
    };
    const float elbow = bend("fore_f", "upper_f"), knee = bend("shin_b", "thigh_b");
    const float torso = s.BoneRotation(s.FindBone("torso"));
    ASSERT_TRUE(r.Apply());
    EXPECT_EQ(r.PieceCount(), 6) << "torso, head, two upper arms, two thighs";
    EXPECT_EQ(world->BodyCount(), 6);
    // Forearms and shins get no body of their own here; their bones follow the upper arm or thigh,
    // which is why the bend can be checked to 0.01 degrees after the tumble.
    EXPECT_EQ(r.PieceBody("fore_f"), nullptr);
    EXPECT_EQ(r.PieceBody("shin_b"), nullptr);
    ASSERT_NE(r.PieceBody("head"), nullptr) << "the head keeps its own piece on the root";
    r.RootBody()->AddForce({-1500, 1500});
    Frames(60);
    // The figure tumbled, its elbow and knee bent as they were when it was hit.
    EXPECT_GT(std::fabs(std::remainder(s.BoneRotation(s.FindBone("torso")) - torso, 360.0f)), 5.0f);
    EXPECT_NEAR(bend("fore_f", "upper_f"), elbow, 0.01f);
    EXPECT_NEAR(bend("shin_b", "thigh_b"), knee, 0.01f);
    for (const Vec2& p : BoneOrigins(a)) EXPECT_GT(p.y, -0.1f) << "nothing through the ground";
}

// The mass set before Apply has to be kept until the root body exists, and a later call has to
// change the living body. The head's mass is checked as well, to show that the value goes to the
// root and not to every piece.
TEST_F(RagdollTest, RootMassIsTheOneSetBeforeOrAfterApplying) {
    SkeletonAnimation& a = MakeZombie({0, 0});
    Ragdoll& r = *a.gameObject().GetComponent<Ragdoll>();
    EXPECT_EQ(r.RootBody(), nullptr);
    r.SetRootMass(12.0f);
    ASSERT_TRUE(r.Apply());
    ASSERT_NE(r.RootBody(), nullptr);
    EXPECT_EQ(r.RootBody(), r.PieceBody("torso"));
    EXPECT_NEAR(r.RootBody()->mass(), 12.0f, 1e-4f);
    r.SetRootMass(30.0f);
    EXPECT_NEAR(r.RootBody()->mass(), 30.0f, 1e-4f);
    EXPECT_LT(r.PieceBody("head")->mass(), 30.0f);
}

TEST_F(RagdollTest, PushOnTheRootThrowsTheWholeFigure) {
    world->SetGravity({0, 0});
    SkeletonAnimation& a = MakeZombie({0, 0});
    Ragdoll& r = *a.gameObject().GetComponent<Ragdoll>();
    r.SetRootMass(2.0f);
    ASSERT_TRUE(r.Apply());
    const char* bones[] = {"torso", "head", "shin_f", "fore_b"};
    std::vector<float> start;
    // Start positions are read after Apply, since PieceBody has nothing to return before it. The
    // shin and the forearm hang two hinges away from the torso, so they show whether the pull
    // travels down the limbs.
    for (const char* bone : bones) start.push_back(r.PieceBody(bone)->position().x);
    r.RootBody()->AddForce({-1500, 0});  // one step of it
    Frames(30);
    // The root drags every piece along through the hinges.
    for (size_t i = 0; i < std::size(bones); ++i)
        EXPECT_LT(r.PieceBody(bones[i])->position().x - start[i], -0.5f) << bones[i];
}

// Bounds are measured in the figure's own space. They can sink only if the bones move relative to
// the object, which is how the drawing is seen to follow the bodies.
TEST_F(RagdollTest, FallsOntoTheGroundAndTheDrawingFollows) {
    Ground(0.0f);
    SkeletonAnimation& a = MakeZombie({0, 1.0f});
    Frames(1);
    engine::Rect start;
    ASSERT_TRUE(a.skeleton().LocalBounds(start));
    ASSERT_TRUE(a.gameObject().GetComponent<Ragdoll>()->Apply());
    // Four seconds, long enough to fall the one unit and come to rest; the head check below needs
    // a still figure.
    Frames(240);
    engine::Rect rest;
    ASSERT_TRUE(a.skeleton().LocalBounds(rest));
    EXPECT_LT(rest.yMin(), start.yMin() - 0.5f);                 // it came down…
    for (const Vec2& p : BoneOrigins(a)) EXPECT_GT(p.y, -0.1f);  // …and lies on the ground, not through it
    // The animation keeps running but no longer poses the bones.
    const Vec2 head = a.skeleton().BonePosition(a.skeleton().FindBone("head"));
    // "Run" would shift the head within a frame if the tracks still posed the bones.
    a.state().SetAnimation(0, "Run", true);
    Frames(1);
    EXPECT_NEAR(a.skeleton().BonePosition(a.skeleton().FindBone("head")).x, head.x, 0.01f);
}

// The slab's top is at 1 and the ground's at 0. In group 0 the figure must stay on the slab, its
// lowest bone above 0.9; in group 1, which the slab is in as well, it must end between -0.1 and
// 0.6. The ground is given no group and holds the figure both times.
TEST_F(RagdollTest, PiecesPassThroughDebrisOfTheirCollisionGroup) {
    // A slab lying on the ground under the figure: a ragdoll lands on it, unless both are debris.
    for (const int group : {0, 1}) {
        SCOPED_TRACE(group);
        Ground(0.0f);
        auto& slab = scene->CreateObject("Slab");
        slab.transform().SetPosition({0, 0.5f, 0});
        auto& box = slab.AddComponent<engine::BoxCollider>();
        box.SetSize({6, 1});
        box.SetCollisionGroup(1);
        SkeletonAnimation& a = MakeZombie({0, 1.5f});
        // Set before Apply, so that the pieces are created with it.
        a.gameObject().GetComponent<Ragdoll>()->collisionGroup = group;
        Frames(1);
        ASSERT_TRUE(a.gameObject().GetComponent<Ragdoll>()->Apply());
        Frames(240);
        float lowest = 1e9f;
        for (const Vec2& p : BoneOrigins(a)) lowest = std::min(lowest, p.y);
        if (group == 0) {
            EXPECT_GT(lowest, 0.9f) << "lies on the slab";
        } else {
            EXPECT_LT(lowest, 0.6f) << "fell through the slab to the ground";
            EXPECT_GT(lowest, -0.1f);
        }
        // Both rounds share one scene. A slab, ground or figure left from the first would still be
        // there to land on in the second.
        for (auto* o : {&slab, &a.gameObject(), scene->Find("Ground")})
            engine::Engine::Current().DestroyObjectNow(*o);
        Frames(1);
    }
}

// The deactivated zombie of the first round stays in the scene, so the count of 10 in the second
// also shows that it added nothing.
TEST_F(RagdollTest, DeactivatedOrDestroyedObjectLeavesNoBodies) {
    for (bool destroy : {false, true}) {
        SkeletonAnimation& a = MakeZombie({0, 0});
        Frames(1);
        ASSERT_TRUE(a.gameObject().GetComponent<Ragdoll>()->Apply());
        ASSERT_EQ(world->BodyCount(), 10);
        if (destroy) {
            engine::Destroy(a.gameObject());
        } else {
            a.gameObject().SetActive(false);
        }
        // Bodies are counted after a frame and not straight after the call, so the removal may
        // take until then.
        Frames(1);
        EXPECT_EQ(world->BodyCount(), 0) << (destroy ? "destroyed" : "deactivated");
    }
}

// Disabling the component must release the skeleton at once, as both flags are read before the
// next frame. Only the bodies are given a frame to go.
TEST_F(RagdollTest, RemovedRagdollGivesTheFigureBackToItsAnimation) {
    SkeletonAnimation& a = MakeZombie({0, 0});
    Ragdoll& r = *a.gameObject().GetComponent<Ragdoll>();
    Frames(1);
    ASSERT_TRUE(r.Apply());
    EXPECT_TRUE(a.skeleton().IsExternallyDriven());
    r.SetEnabled(false);
    EXPECT_FALSE(r.IsApplied());
    EXPECT_FALSE(a.skeleton().IsExternallyDriven());
    Frames(1);
    EXPECT_EQ(world->BodyCount(), 0);
}

TEST_F(RagdollTest, FigureWithoutRagdollIsRefused) {
    auto& o = scene->CreateObject("Balloon");
    o.AddComponent<SkeletonAnimation>("zombie_balloon", "idle");
    Ragdoll& r = o.AddComponent<Ragdoll>();
    // Has to exist before Apply is called, or the error would be logged without being captured.
    // The message must name the figure.
    engine::LogCapture log(engine::LogLevel::Error);
    EXPECT_FALSE(r.Apply());
    EXPECT_TRUE(log.ContainsSubstring("zombie_balloon"));
    EXPECT_EQ(world->BodyCount(), 0);
}

}  // namespace

namespace {

// The hanging zombie's drop: its attack queued on track 1 after an empty animation, heavier gravity
// when the attack starts, and on completion all tracks cleared and the figure ragdolled, after which
// nothing more is heard from the animation.
TEST_F(RagdollTest, HangingZombieAttacksThenDropsAsARagdoll) {
    auto& o = scene->CreateObject("Hanging");
    o.transform().SetPosition({0, 3, 0});
    auto& a = o.AddComponent<SkeletonAnimation>("hanging_zombie", "Hang");
    Ragdoll& r = o.AddComponent<Ragdoll>();
    Frames(10);
    int starts = 0, completes = 0, later = 0;
    // The empty animation gives the attack something to blend from on track 1, while "Hang" goes
    // on playing on track 0.
    a.state().SetEmptyAnimation(1, 0.0f);
    engine::TrackEntry* attack = a.state().AddAnimation(1, "Hang w Attack", false, 0.0f);
    ASSERT_NE(attack, nullptr);
    // The blend time and the listeners are set before any frame runs, so the start of the attack
    // can't be missed.
    attack->mixDuration = 0.2f;
    attack->onStart.Add([&](engine::TrackEntry&) { ++starts; });
    // The order matters: tracks are cleared first, and the listeners that count into "later" are
    // added after that, so they hear only what comes after the drop. Applying with zero velocity
    // leaves the fall to gravity. The callbacks hold references to the test's locals, so they must
    // not run once it has returned.
    attack->onComplete.Add([&](engine::TrackEntry&) {
        ++completes;
        a.state().ClearTracks();
        a.state().onStart.Add([&](engine::TrackEntry&) { ++later; });
        a.state().onEvent.Add([&](engine::TrackEntry&, const engine::AnimationEvent&) { ++later; });
        r.Apply(Vec2{0, 0});
    });
    const Vec2 handsBefore =
        o.transform().TransformPoint(a.skeleton().BonePosition(a.skeleton().FindBone("fore_f")));
    // After 30 frames the attack must have started but not ended, and after 60 more it must be
    // over. An attack of half a second or less, or of more than about one and a half, would break
    // these checks.
    Frames(30);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 0);
    // Mid-attack the figure swings away from its hanging pose.
    const Vec2 mid = o.transform().TransformPoint(a.skeleton().BonePosition(a.skeleton().FindBone("fore_f")));
    EXPECT_GT(Vec2::Distance(mid, handsBefore), 0.05f);
    Frames(60);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(r.IsApplied());
    // There is no ground in this test, so from a start near y = 3 the root can fall below 0. The
    // extra time would also bring out a second completion or a late event.
    Frames(120);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(later, 0);
    EXPECT_LT(r.RootBody()->position().y, 0.0f);  // it dropped
}

}  // namespace
