// Pictures of the hazards drawn by the software renderer, for people to look at (into
// $DFR_SCREENSHOT_DIR, else the temp folder): a zombie crowd coming at the car, zombies thrown as
// ragdolls by a hit, and a crate and a plank breaking. The checks a machine can make go with them: the
// crowd stands on the ground in view, the thrown zombies fly ahead of the car above the ground, the
// pieces fly from where the crate stood.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/anim/SkeletonRenderer.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "hazards/BigZombie.h"
#include "hazards/BossZombie.h"
#include "hazards/HazardTestSupport.h"
#include "hazards/Obstacle.h"
#include "hazards/ObstaclePart.h"
#include "hazards/RunningZombie.h"
#include "hazards/SmallZombie.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;
using Type = game::Zombie::ZombieType;

// The flat ground as a grass strip over soil, down to the bottom of the view.
class GroundDrawer : public engine::Renderer {
public:
    bool WorldBounds(engine::Rect& out) const override {
        out = engine::Rect::FromMinMax({-400, -20}, {400, 0});
        return true;
    }
    void Draw(engine::DrawContext& context) override {
        const engine::Color grass = engine::Color::FromHex(0x5aa032), soil = engine::Color::FromHex(0x8a5a34);
        const engine::Vertex2D v[] = {{{-400, 0}, grass, {}},     {{400, 0}, grass, {}},
                                      {{400, -0.25f}, grass, {}}, {{-400, -0.25f}, soil, {}},
                                      {{400, -0.25f}, soil, {}},  {{400, -20}, soil, {}},
                                      {{-400, -20}, soil, {}}};
        const int idx[] = {0, 1, 2, 0, 2, 3, 3, 4, 5, 3, 5, 6};
        context.DrawWorldTriangles(0, v, idx);
    }
};

class HazardScreenshotTest : public hazard_test::HazardTest {
protected:
    void SetUp() override {
        screen = engine::SdlRenderer2D::CreateOffscreen(1280, 720);
        ASSERT_NE(screen, nullptr);
        HazardTest::SetUp();
        engine->SetRenderer(screen.get());
        engine->Module<engine::FrameRenderer>();
        camera->backgroundColor = engine::Color::FromHex(0x5fb8e6);
        scene->CreateObject("GroundPicture").AddComponent<GroundDrawer>().sortingOrder = -1;
        dir = std::getenv("DFR_SCREENSHOT_DIR") ? fs::path(std::getenv("DFR_SCREENSHOT_DIR"))
                                                : fs::temp_directory_path();
    }
    void TearDown() override {
        HazardTest::TearDown();  // before the renderer: the atlas lets go of its textures
        screen.reset();
    }
    // The test car with the first car's body and tyre pictures on it.
    game::CarController& DressedCar(Vec2 at, Vec2 velocity) {
        game::CarController& car = MakeCar(at, velocity);
        auto& body = car.gameObject().AddComponent<engine::SpriteRenderer>();
        body.SetSprite("cars/car1_body");
        body.sortingOrder = 100;
        for (float x : {-1.45f, 1.47f}) {
            auto& wheel = scene->CreateObject("Wheel", &car.transform());
            wheel.transform().SetLocalPosition({x, -0.51f, 0.0f});
            auto& picture = wheel.AddComponent<engine::SpriteRenderer>();
            picture.SetSprite("cars/car1_wheel0");
            picture.sortingOrder = 101;
        }
        return car;
    }
    game::Zombie& Zombie(Type kind, const char* animation, float x, int skin, float speed = 1.0f) {
        game::ZombieRecord r = Record(kind, animation, speed);
        r.skin = skin;
        return MakeZombie<game::Zombie>(r, x);
    }
    void Shot(const char* name) {
        const fs::path path = dir / name;
        EXPECT_TRUE(engine::Screenshot::WritePng(*screen, path.string()));
        EXPECT_GT(fs::file_size(path), 10000u) << path;
    }

    std::unique_ptr<engine::SdlRenderer2D> screen;
    fs::path dir;
};

TEST_F(HazardScreenshotTest, AZombieCrowdComesAtTheCar) {
    LookAt(2.0f);
    DressedCar({-6.0f, 1.2f}, {0.0f, 0.0f});
    std::vector<game::Zombie*> crowd = {
        &Zombie(Type::Small, "walk", -1.5f, 0),     &Zombie(Type::Small, "Run", 0.0f, 2, 1.5f),
        &Zombie(Type::Big, "walk", 1.5f, 3),        &Zombie(Type::Small, "walk", 3.0f, 9),
        &Zombie(Type::Large, "run", 4.5f, 2, 1.2f), &Zombie(Type::Small, "idle", 6.0f, 7),
        &Zombie(Type::Big, "idle", 7.5f, 5),        &Zombie(Type::Boss, "idle", 10.0f, 2),
    };
    Frames(45);
    Shot("hazards_zombie_crowd.png");
    const engine::Rect view = camera->ViewRect();
    for (game::Zombie* z : crowd) {
        EXPECT_TRUE(z->body->simulated()) << z->gameObject().name << " woke when seen";
        EXPECT_FALSE(z->ragdollApplied) << z->gameObject().name;
        EXPECT_NEAR(z->transform().Position().y, kGroundY, 0.05f) << z->gameObject().name << " on its feet";
        engine::Rect bounds;
        ASSERT_TRUE(z->skeletonFigure->Renderer()->WorldBounds(bounds));
        EXPECT_TRUE(bounds.Overlaps(view));
    }
}

TEST_F(HazardScreenshotTest, AHitThrowsZombiesAheadOfTheCar) {
    LookAt(4.0f);
    std::vector<game::Zombie*> line = {
        &Zombie(Type::Small, "idle", 0.0f, 1), &Zombie(Type::Big, "idle", 1.2f, 2),
        &Zombie(Type::Small, "idle", 2.4f, 8), &Zombie(Type::Large, "Stand", 3.6f, 3)};
    Frames(2);
    game::CarController& car = DressedCar({-4.0f, 1.2f}, {16.0f, 0.0f});
    for (int i = 0; i < 60 && !line.back()->ragdollApplied; ++i) {
        Frames(1);
        car.carBody->SetVelocity({16.0f, 0.0f});  // a car driving on, not slowed by what it hits
        camera->transform().SetPosition({car.transform().Position().x + 5.0f, 2.0f, -10.0f});
    }
    // The car brakes hard; what it hit flies on ahead of it.
    car.carBody->SetVelocity({4.0f, 0.0f});
    for (int i = 0; i < 14; ++i) {
        Frames(1);
        camera->transform().SetPosition({car.transform().Position().x + 7.0f, 2.0f, -10.0f});
    }
    Shot("hazards_ragdolls_flying.png");
    EXPECT_EQ(Hits(), 4);
    EXPECT_EQ(Coins(), 1 + 3 + 1 + 5);
    for (game::Zombie* z : line) {
        ASSERT_TRUE(z->ragdoll->IsApplied());
        engine::Body* root = z->ragdoll->RootBody();
        EXPECT_GT(root->velocity().x, 5.0f) << z->gameObject().name << " thrown ahead";
        EXPECT_GT(root->position().x, car.transform().Position().x + 1.5f) << z->gameObject().name;
        EXPECT_GT(root->position().y, kGroundY) << z->gameObject().name;
    }
}

TEST_F(HazardScreenshotTest, ACrateAndAPlankBreakUnderTheCar) {
    LookAt(4.0f);
    auto place = [this](const game::ObstacleRecord& r, float x) -> game::Obstacle& {
        engine::SceneObject& o = game::HazardPrefabs::BuildObstacle(*scene, r);
        o.transform().SetPosition({x, kGroundY + r.size.y * 0.5f + 0.01f, 0.0f});
        return *o.GetComponent<game::Obstacle>();
    };
    game::Obstacle& crate = place(game::ObstacleRecord::Crate(1), 2.0f);
    game::Obstacle& plank = place(game::ObstacleRecord::WoodPlank(2), 4.6f);
    game::Obstacle& metal = place(game::ObstacleRecord::Crate(3), 8.0f);
    Frames(10);
    Shot("hazards_obstacles_whole.png");
    game::CarController& car = DressedCar({-3.0f, 1.2f}, {13.0f, 0.0f});
    for (int i = 0; i < 60 && !plank.isDestroyed; ++i) {
        Frames(1);
        car.carBody->SetVelocity({13.0f, 0.0f});
    }
    Frames(5);
    Shot("hazards_crate_breaking.png");
    EXPECT_TRUE(crate.isDestroyed);
    EXPECT_TRUE(plank.isDestroyed);
    EXPECT_FALSE(metal.isDestroyed) << "not reached yet";
    for (const auto& part : crate.obstacleParts) {
        EXPECT_TRUE(part->gameObject().activeSelf());
        EXPECT_GT(part->transform().Position().x, 1.0f) << "flying on from where the crate stood";
    }
}

}  // namespace
