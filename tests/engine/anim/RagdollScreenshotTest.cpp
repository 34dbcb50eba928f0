// Zombies thrown as ragdolls onto hilly terrain, drawn by the software renderer: pictures of the fall
// and of the pile for people to look at (into $DFR_SCREENSHOT_DIR, else the temp folder), and the
// checks a machine can make: nobody falls through the ground, the pieces stay together, the figures
// stay drawn where their bodies lie.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/anim/Ragdoll.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera2D.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer2D.h"
#include "support/EngineTest.h"

namespace {
namespace fs = std::filesystem;
using engine::Vec2;

// Two sine waves around -1.6, so the height stays between -2.4 and -0.8. It both shapes the
// terrain and serves as the reference for the check on the bones.
float GroundY(float x) { return -1.6f + 0.55f * std::sin(0.7f * x) + 0.25f * std::sin(1.9f * x + 1.0f); }

// Draws the terrain line as a filled strip down to the bottom of the view.
class TerrainDrawer : public engine::Renderer {
public:
    // Must be filled, from left to right, before the first draw: WorldBounds takes its sides from
    // the first and last point.
    std::vector<Vec2> points;
    bool WorldBounds(engine::Rect& out) const override {
        // From -10 to 2 holds the whole strip, as the ground never rises above -0.8.
        out = engine::Rect::FromMinMax({points.front().x, -10}, {points.back().x, 2});
        return true;
    }
    void Draw(engine::DrawContext& context) override {
        std::vector<engine::Vertex2D> v;
        std::vector<int> idx;
        const engine::Color soil = engine::Color::FromHex(0x8a5a34), grass = engine::Color::FromHex(0x5aa032);
        // Three vertices per point, so point i owns 3i, 3i + 1 and 3i + 2: the grass line, the
        // grass 0.12 lower, and the soil at the bottom.
        for (size_t i = 0; i < points.size(); ++i) {
            v.push_back({points[i], grass, {}});
            v.push_back({{points[i].x, points[i].y - 0.12f}, grass, {}});
            v.push_back({{points[i].x, -10}, soil, {}});
        }
        // Joins each point to the next, so the last one starts no strip of its own.
        for (int i = 0; i + 1 < static_cast<int>(points.size()); ++i) {
            // First vertices of the two neighbouring columns: 0 and 3 for i = 0. The twelve
            // indices make four triangles, two for the grass band and two for the soil below it.
            const int a = i * 3, b = (i + 1) * 3;
            for (int k : {a, b, a + 1, b, b + 1, a + 1, a + 1, b + 1, a + 2, b + 1, b + 2, a + 2})
                idx.push_back(k);
        }
        context.DrawWorldTriangles(0, v, idx);
    }
};

class RagdollScreenshotTest : public testing_support::EngineTest {
protected:
    // The base class goes first, because the engine and the scene are used from here on.
    void SetUp() override {
        EngineTest::SetUp();
        screen = engine::SdlRenderer2D::CreateOffscreen(1280, 640);
        ASSERT_NE(screen, nullptr);
        engine->SetRenderer(screen.get());
        engine->Module<engine::FrameRenderer>();
        engine::PhysicsSettings settings;
        // Set before the world is created, since the settings are passed in at that point.
        settings.layers.SetCollides(18, 18, false);  // bones pass through each other, as in the game
        world = &scene->AddSystem<engine::PhysicsWorld>(settings);
        auto& cam = scene->CreateObject("camera");
        cam.tag = engine::Camera2D::kMainCameraTag;
        cam.transform().SetPosition({0, 0.6f, -10});
        auto& c = cam.AddComponent<engine::Camera2D>();
        // Half the view height. At 1280 by 640 the view is 12.8 by 6.4 units, from -6.4 to 6.4
        // across, so the terrain from -8 to 8 runs past both sides.
        c.orthographicSize = 3.2f;
        c.backgroundColor = engine::Color::FromHex(0x9fd3f0);
        auto& ground = scene->CreateObject("terrain");
        ground.layer = 22;
        std::vector<Vec2> pts;
        // Gives 65 points; the bound of 8.01 leaves room for the last one at 8.
        for (float x = -8.0f; x <= 8.01f; x += 0.25f) pts.push_back({x, GroundY(x)});
        ground.AddComponent<engine::ChainCollider>().SetPoints(pts);
        // The same points as the collider's, so the picture shows the ground the bodies really
        // hit.
        ground.AddComponent<TerrainDrawer>().points = pts;
        dir = std::getenv("DFR_SCREENSHOT_DIR") ? fs::path(std::getenv("DFR_SCREENSHOT_DIR"))
                                                : fs::temp_directory_path();
    }
    void TearDown() override {
        EngineTest::TearDown();  // before the renderer: the atlas lets go of its textures
        screen.reset();
    }
    // Builds an animated figure with a Ragdoll component that is not thrown yet; the test does
    // that later through Apply. The scene's object holds the component that is returned.
    engine::SkeletonAnimation& Zombie(const std::string& figure, const std::string& animation, Vec2 at,
                                      int skin) {
        auto& o = scene->CreateObject(figure);
        o.layer = 17;
        o.transform().SetPosition({at, 0});
        auto& a = o.AddComponent<engine::SkeletonAnimation>(figure, animation);
        a.SetSkin(skin);
        a.skeleton().SetSlotsToSetupPose();
        o.AddComponent<engine::Ragdoll>();
        return a;
    }
    std::unique_ptr<engine::SdlRenderer2D> screen;
    engine::PhysicsWorld* world = nullptr;  // not owning
    fs::path dir;
};

TEST_F(RagdollScreenshotTest, ZombiesThrownOntoTerrainLieOnItInOnePiece) {
    struct Throw {
        const char* figure;
        const char* animation;
        Vec2 at;
        int skin;
        Vec2 velocity;
        float rootMass;
    };
    // The start points lie about 3 units apart and inside the view. Skins are numbers in
    // enumeration order, so 9 on the hanging zombie is "Santa".
    const Throw throws[] = {{"small_zombie", "walk", {-4.5f, 0.2f}, 2, {1.5f, 4.0f}, 4.0f},
                            {"big_zombie", "walk", {-1.5f, 0.0f}, 3, {-1.0f, 2.0f}, 10.0f},
                            {"running_zombie", "run", {1.5f, 0.0f}, 2, {2.0f, 5.0f}, 40.0f},
                            {"hanging_zombie", "Hang", {4.6f, 2.6f}, 9, {-2.0f, 0.0f}, 8.0f}};
    // Filled in the order of throws, so the same index i finds a figure and its throw in the loops
    // below.
    std::vector<engine::SkeletonAnimation*> zombies;
    for (const Throw& t : throws) zombies.push_back(&Zombie(t.figure, t.animation, t.at, t.skin));
    // Lets the animations run first, so the figures are thrown out of a moving pose.
    Frames(10);
    for (size_t i = 0; i < zombies.size(); ++i) {
        engine::Ragdoll& r = *zombies[i]->gameObject().GetComponent<engine::Ragdoll>();
        // The mass is set before Apply, so it is in place when the throw begins.
        r.SetRootMass(throws[i].rootMass);
        ASSERT_TRUE(r.Apply(throws[i].velocity)) << throws[i].figure;
    }
    // Long enough to be off the start pose but still early in the fall, for the first picture.
    Frames(24);
    EXPECT_TRUE(engine::Screenshot::WritePng(*screen, (dir / "ragdolls_falling.png").string()));
    // Time for the figures to come to rest; the checks below look at this final state.
    Frames(200);
    EXPECT_TRUE(engine::Screenshot::WritePng(*screen, (dir / "ragdolls_resting.png").string()));

    const engine::Rect view = engine::Camera2D::Main()->ViewRect();
    for (size_t i = 0; i < zombies.size(); ++i) {
        engine::SkeletonAnimation& z = *zombies[i];
        for (int b = 0; b < z.skeleton().BoneCount(); ++b) {
            // Bone positions are relative to the figure, so they go through its transform before
            // being compared with the ground.
            const Vec2 p = z.transform().TransformPoint(z.skeleton().BonePosition(b));
            // The collider is made of straight pieces between points 0.25 apart and departs
            // slightly from the curve, so a bone may lie up to 0.15 below it.
            EXPECT_GT(p.y, GroundY(p.x) - 0.15f) << throws[i].figure << " bone " << b << " under the ground";
        }
        // Pieces stay joined: the head is still about a torso's length from the hips.
        const Vec2 hip = z.skeleton().BonePosition(z.skeleton().FindBone("torso"));
        // Both points stay in the figure's own space, the same one the bone's length is given in,
        // so no transform is needed.
        const Vec2 neck = z.skeleton().BonePosition(z.skeleton().FindBone("head"));
        const float torso =
            z.skeleton().Data().bones[static_cast<size_t>(z.skeleton().FindBone("torso"))].length;
        // The head starts where the torso ends, so a joint pulled apart or pushed together by more
        // than 0.05 fails here.
        EXPECT_NEAR(Vec2::Distance(hip, neck), torso, 0.05f) << throws[i].figure;
        engine::Rect bounds;
        // Takes the bounds of what is drawn, not of the bodies, so a figure that rolled away or is
        // drawn in the wrong place is noticed.
        ASSERT_TRUE(z.Renderer()->WorldBounds(bounds));
        EXPECT_TRUE(bounds.Overlaps(view)) << throws[i].figure << " left the picture";
    }
}

}  // namespace
