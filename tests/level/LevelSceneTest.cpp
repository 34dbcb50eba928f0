// Level scenes built headless from their files, as the game loads them: every part is there and wired,
// a body dropped at the start comes to rest on the ground, the camera's wall and collector trail the
// view and take away what falls behind, the build runs in steps, the level play code's steps and object
// kinds plug in, a missing file still gives a drivable stand-in, and the free camera flies.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "camera/CameraFollow.h"
#include "camera/CameraShake.h"
#include "camera/FlyCamera.h"
#include "camera/Parallax.h"
#include "engine/content/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "hazards/HazardPrefabs.h"
#include "hazards/ObstacleSpawner.h"
#include "hazards/Zombie.h"
#include "level/Finish.h"
#include "level/LevelTestSupport.h"
#include "level/LevelTextController.h"
#include "level/ObjectCollector.h"
#include "level/TerrainRenderer.h"
#include "run/LevelData.h"
#include "run/LevelObjectPooler.h"
#include "run/LevelPrefabs.h"
#include "run/TerrainProfile.h"
#include "scenes/LevelScene.h"
#include "tutorial/TurboTutorialTrigger.h"

namespace {

namespace fs = std::filesystem;
using engine::SceneObject;
using engine::Vec2;
using game::LevelScene;
using game::LevelSceneParts;

// One engine per test suite: its sprite library rasterises each level's art once for all the suite's
// scenes, as a program run does.
class LevelSceneTest : public ::testing::Test {
protected:
    // The derived fixtures share this one static, so each suite frees its engine before the next
    // suite's first SetUp builds another.
    static void TearDownTestSuite() { shared.reset(); }
    void SetUp() override {
        if (!shared) shared = std::make_unique<engine::Engine>();
        engine = shared.get();
        engine::SceneManager::SetBuildList(LevelScene::SceneNames());
        LevelScene::Register();
        // fly is static and is read while a scene is built, so each test starts from its defaults.
        LevelScene::fly = {};
    }
    void TearDown() override {
        LevelScene::fly = {};
        game::LevelPrefabs::Clear();
        // These steps can hold references to locals of the finished test and must be gone before
        // the next load. The loop runs after every test, also where no step was added.
        for (const char* step : {"controller", "interface", "test-play"}) LevelScene::RemoveBuildStep(step);
    }
    // Loads at once and refetches parts, which describes the last scene built. A test that calls
    // engine->LoadNow itself leaves parts as it was, null at first.
    engine::Scene& Load(const std::string& name) {
        engine::Scene& scene = engine->LoadNow(name);
        parts = LevelScene::LastBuilt();
        return scene;
    }
    void Frames(int n) {
        // A fixed step of 1/60 s: 60 frames are one simulated second however long they really
        // take.
        for (int i = 0; i < n; ++i) engine->Frame(1.0 / 60.0);
    }

    static inline std::unique_ptr<engine::Engine> shared;
    level_test::TutorialFlag flag{false};
    engine::Engine* engine = nullptr;        // not owning
    const LevelSceneParts* parts = nullptr;  // not owning
};

// Every shipped level with the kinds its file places, as the game's scene list registers them.
class EveryLevelSceneTest : public LevelSceneTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        // Without these kinds the build would log an error for the zombies and spawners in the
        // files, and BuildsEveryPartFromItsFile expects none.
        game::HazardPrefabs::Register();
    }
};

TEST_P(EveryLevelSceneTest, BuildsEveryPartFromItsFile) {
    engine::LogCapture errors(engine::LogLevel::Error);
    engine::Scene& scene = Load(GetParam());
    ASSERT_NE(parts, nullptr);
    // front() is evaluated only when the check fails, so it is not called on an empty list.
    EXPECT_TRUE(errors.Lines().empty()) << errors.Lines().front();
    const game::LevelFile& f = parts->level;
    EXPECT_EQ(f.name, GetParam());
    ASSERT_NE(parts->levelData, nullptr);
    EXPECT_EQ(parts->levelData->levelID, f.level);
    EXPECT_NE(scene.GetSystem<engine::PhysicsWorld>(), nullptr);
    EXPECT_NE(engine::SceneManager::persistentScene().Find("GameDataManager"), nullptr)
        << "the persistent root";

    ASSERT_EQ(parts->terrainChunks.size(), f.chunks.size());
    size_t edgesInFile = 0, edgesInBox2D = 0;
    for (size_t i = 0; i < f.chunks.size(); ++i) {
        SceneObject& chunk = *parts->terrainChunks[i];
        EXPECT_EQ(chunk.layer, f.chunks[i].layer);
        // The chunk's ground in short pieces, one after the other, on the chunk's layer.
        std::vector<engine::Vec2> joined;
        for (engine::Transform* piece : chunk.transform().Children()) {
            auto* chain = piece->Owner().GetComponent<engine::ChainCollider>();
            ASSERT_NE(chain, nullptr);
            EXPECT_TRUE(chain->HasShapes());
            EXPECT_EQ(piece->Owner().layer, chunk.layer);
            EXPECT_LE(chain->points().size(), 9u);
            if (!joined.empty()) {
                EXPECT_EQ(chain->points().front(), joined.back()) << "pieces share their end points";
                // The shared point is dropped once, or it would stand twice in the joined line:
                // pieces a b c and c d give a b c d.
                joined.pop_back();
            }
            joined.insert(joined.end(), chain->points().begin(), chain->points().end());
        }
        // Box2D's ground is the file's line with fewer, longer edges: the ends are the chunk's, every point
        // kept is one of the file's, and every point of the file lies within a centimetre of it.
        const std::vector<engine::Vec2>& drawn = f.chunks[i].points;
        ASSERT_GE(joined.size(), 2u);
        EXPECT_EQ(joined.front(), drawn.front());
        EXPECT_EQ(joined.back(), drawn.back());
        const game::TerrainProfile solid(joined);
        EXPECT_EQ(solid.Points().size(), joined.size()) << "x keeps rising";
        for (const engine::Vec2& p : joined)
            EXPECT_NE(std::find(drawn.begin(), drawn.end(), p), drawn.end()) << p.x << " is not the file's";
        // The tolerance is 1 cm plus 0.0001 for rounding.
        for (const engine::Vec2& p : drawn) EXPECT_LE(solid.DistanceTo(p), 0.0101f) << "at x " << p.x;
        // n points make n - 1 edges. The counts run over all chunks, so one chunk that cannot be
        // thinned does not by itself fail the level.
        edgesInFile += drawn.size() - 1;
        edgesInBox2D += joined.size() - 1;
        auto* ground = chunk.GetComponent<game::TerrainRenderer>();
        ASSERT_NE(ground, nullptr);
        EXPECT_GT(ground->FillTriangles(), 0);
        EXPECT_GT(ground->EdgeTriangles(), 0);
    }
    // Whole-number form of "less than two thirds of the file's edges", with no rounding: for 300
    // edges in the file 199 pass and 200 fail.
    EXPECT_LT(edgesInBox2D * 3, edgesInFile * 2) << "at least a third fewer edges";
    EXPECT_EQ(parts->startPosition->transform().Position().XY(), f.start);
    EXPECT_EQ(parts->finishPosition->transform().Position().XY(), f.finish);
    ASSERT_TRUE(parts->finish);
    EXPECT_TRUE(parts->finish->gameObject().GetComponent<engine::BoxCollider>()->isTrigger());
    EXPECT_EQ(static_cast<bool>(parts->turboTutorialTrigger), f.level == 0);

    ASSERT_TRUE(parts->camera);
    EXPECT_EQ(engine::Camera2D::Main(scene), parts->camera.Get());
    EXPECT_EQ(parts->camera->backgroundColor, parts->levelData->look.skyColor);
    ASSERT_TRUE(parts->cameraFollow);
    EXPECT_EQ(parts->cameraFollow->leftWall.Get(), parts->leftWall.Get());
    // Instance is static and the suite's engine loads scene after scene, so it must point to this
    // scene's shake and not to one of an earlier scene.
    EXPECT_EQ(game::CameraShake::Instance.Get(), parts->cameraShake.Get());
    ASSERT_TRUE(parts->collector);
    EXPECT_EQ(parts->collector->transform().Parent(), &parts->leftWall->transform())
        << "it trails with the wall";
    EXPECT_EQ(parts->snowEmitters.size(), parts->levelData->enableSnow ? 1u : 0u);
    for (const auto& snow : parts->snowEmitters) EXPECT_TRUE(snow->gameObject().activeSelf());

    ASSERT_TRUE(parts->parallax);
    ASSERT_EQ(parts->parallax->layers.size(), 3u);
    for (const auto& b : parts->parallax->backgrounds) {
        ASSERT_NE(b->sprite, nullptr);
        EXPECT_EQ(b->sprite->name, parts->levelData->backgroundSprites[0]);
    }
    ASSERT_TRUE(parts->pools);
    EXPECT_EQ(game::LevelObjectPooler::I.Get(), parts->pools.Get());
    EXPECT_EQ(parts->pools->crateOPs.size(), parts->levelData->obstacleSprites.crateSprites.size());
    EXPECT_TRUE(parts->pools->brokenBeamOP);
    EXPECT_TRUE(parts->levelTextController);
    const SceneObject* scenery = scene.Find("Scenery");
    ASSERT_NE(scenery, nullptr);
    EXPECT_EQ(scenery->transform().ChildCount(), static_cast<int>(f.scenery.size()));

    // Every zombie and obstacle group the file places is built.
    int zombieEntries = 0, spawnerEntries = 0, zombies = 0, spawners = 0;
    for (const game::LevelFile::Object& o : f.objects) {
        // A bool adds 0 or 1. The match is case-sensitive and on the end of the name, so a kind
        // called just "zombie" is not counted.
        zombieEntries += o.kind.ends_with("Zombie");
        spawnerEntries += o.kind == "obstacleSpawner";
    }
    for (const auto& o : scene.Objects()) {
        zombies += o->GetComponent<game::Zombie>() != nullptr;
        spawners += o->GetComponent<game::ObstacleSpawner>() != nullptr;
    }
    // Keeps the next check from passing as 0 == 0; it also means that a level file with no zombie
    // fails.
    EXPECT_GT(zombieEntries, 0);
    EXPECT_EQ(zombies, zombieEntries);
    EXPECT_EQ(spawners, spawnerEntries);
}

TEST_P(EveryLevelSceneTest, BodyDroppedAtTheStartComesToRestOnTheGround) {
    engine::Scene& scene = Load(GetParam());
    const Vec2 start = parts->level.start;
    SceneObject& box = scene.CreateObject("car-sized box");
    box.layer = 8;
    // The box is 1 m high and its centre starts 2 m up, so it falls 1.5 m before it touches; 180
    // frames give it 3 s to settle.
    box.transform().SetPosition({start.x, start.y + 2.0f, 0.0f});
    auto& body = box.AddComponent<engine::Body>();
    box.AddComponent<engine::BoxCollider>().SetSize({3.0f, 1.0f});
    Frames(180);
    EXPECT_LT(body.velocity().Length(), 0.05f);
    // 0.5 is half the box's height: the centre rests that far above the ground.
    EXPECT_NEAR(box.transform().Position().y - 0.5f, start.y, 0.03f) << "resting on the ground, not in it";
    EXPECT_NEAR(box.transform().Position().x, start.x, 0.05f) << "on a flat: it does not slide away";
    EXPECT_TRUE(box.activeSelf());
}

// The scene name becomes the test's suffix. GoogleTest accepts only letters, digits and
// underscores there and no repeats, so scene names must keep to that. The list is read when the
// tests are registered, before any SetUp runs.
INSTANTIATE_TEST_SUITE_P(Levels, EveryLevelSceneTest, ::testing::ValuesIn(LevelScene::SceneNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST_F(LevelSceneTest, WallAndCollectorTrailTheViewAndTakeAwayWhatFallsBehind) {
    engine::Scene& scene = Load("lvl_1_1");
    const Vec2 start = parts->level.start;
    const game::TerrainProfile ground(parts->level.GroundLine());
    // A crate lying 15 m ahead of the start and a stand-in for the car, moved by hand.
    SceneObject& crate = scene.CreateObject("crate");
    crate.layer = 11;
    crate.transform().SetPosition({start.x + 15.0f, ground.HeightAt(start.x + 15.0f) + 0.6f, 0.0f});
    crate.AddComponent<engine::Body>();
    crate.AddComponent<engine::BoxCollider>().SetSize({1.0f, 1.0f});
    SceneObject& car = scene.CreateObject("car");
    car.transform().SetPosition({start.x, start.y + 0.8f, 0.0f});
    // No controller step is added in this test, so the follow's car and both Init calls are done
    // by hand.
    parts->cameraFollow->carController = car;
    parts->cameraFollow->Init();
    parts->parallax->Init();
    Frames(30);
    ASSERT_TRUE(crate.activeSelf());
    float wallX = parts->leftWall->transform().Position().x;
    for (int i = 0; i < 240; ++i) {  // 4 s at 12 m/s
        // 0.2 m a frame at 60 frames a second is 12 m/s; the last pass, i = 239, ends 47.8 m past
        // the start, well beyond the crate at 15 m.
        const float x = start.x + 0.2f * static_cast<float>(i);
        car.transform().SetPosition({x, ground.HeightAt(x) + 0.8f, 0.0f});
        Frames(1);
        const float now = parts->leftWall->transform().Position().x;
        EXPECT_GE(now, wallX) << "the wall only moves forward";
        wallX = now;
    }
    EXPECT_GT(parts->leftWall->transform().Position().x, crate.transform().Position().x);
    EXPECT_FALSE(crate.activeSelf()) << "left behind: collected";
    EXPECT_EQ(parts->collector->collected, 1);
    const float camX = parts->camera->transform().Position().x;
    // A critically damped follow trails a steadily moving car by about speed × smoothing time.
    const float lag = start.x + 0.2f * 239.0f + parts->level.camera.offset.x - camX;
    EXPECT_GT(lag, 0.0f);
    // Speed times smoothSpeed, with half as much again for tolerance: a smoothSpeed of 0.2 would
    // expect 2.4 m and allow 3.6 m.
    EXPECT_LT(lag, 12.0f * parts->level.camera.smoothSpeed * 1.5f);
    EXPECT_TRUE(parts->parallax->IsRunning());
}

TEST_F(LevelSceneTest, SceneIsBuiltInStepsSoTheLoadingScreenShowsProgress) {
    engine->LoadNow("lvl_tutorial");
    auto op = engine::SceneManager::LoadSceneAsync("lvl_2_2");
    ASSERT_TRUE(op);
    // Holds the switch back, so that the progress of the build can be watched up to 0.9 before the
    // scene changes.
    op->allowSceneActivation = false;
    std::vector<float> seen;
    for (int i = 0; i < 20 && op->progress() < 0.9f; ++i) {
        Frames(1);
        // Keeps changes only: frames that repeat a value do not count as steps.
        if (seen.empty() || op->progress() != seen.back()) seen.push_back(op->progress());
    }
    EXPECT_GE(seen.size(), 4u) << "several steps, each reported";
    op->allowSceneActivation = true;
    Frames(2);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(engine::SceneManager::activeScene().name(), "lvl_2_2");
}

TEST_F(LevelSceneTest, PlayStepsRunAfterTheBuildersOwnWithItsParts) {
    std::vector<std::string> ran;
    LevelScene::AddBuildStep("controller", [&](engine::Scene& scene, LevelSceneParts& p) {
        ran.push_back("controller");
        EXPECT_TRUE(p.parallax) << "everything of the builder exists by then";
        EXPECT_TRUE(p.finish);
        EXPECT_NE(scene.Find("Scenery"), nullptr);
    });
    LevelScene::AddBuildStep("interface",
                             [&](engine::Scene&, LevelSceneParts&) { ran.push_back("interface"); });
    // A step's name is its key: adding it again swaps the function and keeps the place, so the
    // order is "controller 2", "interface" and not the reverse.
    LevelScene::AddBuildStep("controller",
                             [&](engine::Scene&, LevelSceneParts&) { ran.push_back("controller 2"); });
    Load("lvl_3_1");
    EXPECT_EQ(ran, (std::vector<std::string>{"controller 2", "interface"})) << "replaced in place, in order";
    LevelScene::RemoveBuildStep("controller");
    LevelScene::RemoveBuildStep("interface");
    ran.clear();
    Load("lvl_3_2");
    EXPECT_TRUE(ran.empty());
}

TEST_F(LevelSceneTest, PoolsTakeTheRegisteredTemplates) {
    int made = 0;
    auto crate = [&made](engine::Scene& s, engine::Transform* parent) -> SceneObject& {
        ++made;
        return s.CreateObject("crate", parent);
    };
    // Templates and pool size are read while the scene is built, so they go in before Load.
    game::LevelPrefabs::Crates() = {crate, crate};
    game::LevelPrefabs::Barrels() = {crate};
    game::LevelPrefabs::PoolSize() = 3;
    Load("lvl_4_1");
    // Two crate templates and one barrel template, 3 objects each: (2 + 1) × 3 = 9. All are made
    // during the load, not on first use.
    EXPECT_EQ(made, 9);
    ASSERT_EQ(parts->pools->barrelOPs.size(), 1u);
    EXPECT_EQ(parts->pools->barrelOPs[0]->pooledObjects.size(), 3u);
    EXPECT_NE(parts->pools->crateOPs[1]->GetObject(), nullptr);
    // The pool for this crate look exists although only looks 0 and 1 have templates; GetObject on
    // a pool without a template gives null.
    EXPECT_EQ(parts->pools->crateOPs[3]->GetObject(), nullptr) << "no template for that look yet";
    EXPECT_TRUE(parts->pools->woodPlankOPs.empty());
}

// A content folder whose levels/ is a copy the test may change; everything else is the real one.
class LevelContentTest : public LevelSceneTest {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        original = engine::ContentPath::Root();
        // The process id keeps test processes that run side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("dfr_level_content_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "levels");
        for (const fs::directory_entry& e : fs::directory_iterator(original)) {
            // Links cost no copying, and remove_all in TearDown deletes the link, not its target.
            // levels/ must be a real folder, or AddObjects would write into the real content.
            if (e.path().filename() != "levels")
                fs::create_directory_symlink(e.path(), dir / e.path().filename());
        }
        // lvl_1_1 is the only level here; a load of another name finds no file, which
        // MissingLevelFileGivesAFlatStandInOfTheRightLength relies on.
        fs::copy_file(fs::path(original) / "levels" / "lvl_1_1.json", dir / "levels" / "lvl_1_1.json");
        engine::ContentPath::SetRoot(dir.string());
    }
    void TearDown() override {
        // The root goes back first, so it does not name a deleted folder.
        engine::ContentPath::SetRoot(original);
        fs::remove_all(dir);
        LevelSceneTest::TearDown();
    }
    // Replaces the whole objects array of lvl_1_1 and leaves the rest of the level as it is. Call
    // it before Load, which reads the file. The JSON is parsed in full before the output stream
    // empties the same file.
    void AddObjects(const nlohmann::json& objects) {
        const fs::path file = dir / "levels" / "lvl_1_1.json";
        std::ifstream in(file);
        nlohmann::json j = nlohmann::json::parse(in);
        j["objects"] = objects;
        std::ofstream(file) << j.dump();
    }

    std::string original;
    fs::path dir;
};

TEST_F(LevelContentTest, ObjectsOfRegisteredKindsAreBuiltAndOthersLoggedOnce) {
    AddObjects(nlohmann::json::parse(R"([
        {"kind": "post", "position": [-100, 1], "settings": {"height": 2}},
        {"kind": "zombie", "position": [-90, 0]},
        {"kind": "post", "position": [-80, 1], "settings": {"height": 3}},
        {"kind": "zombie", "position": [-70, 0]}])"));
    std::vector<float> heights;
    game::LevelPrefabs::RegisterObject("post", [&](engine::Scene& scene, const game::LevelFile::Object& entry,
                                                   const game::LevelBuildContext& c) {
        EXPECT_NE(scene.Find("LevelObjectPooler"), nullptr) << "objects come after the pools";
        EXPECT_EQ(c.level.name, "lvl_1_1");
        heights.push_back(entry.settings.at("height").get<float>());
        scene.CreateObject("post").transform().SetPosition({entry.position, 0.0f});
    });
    engine::LogCapture log(engine::LogLevel::Error);
    engine::Scene& scene = Load("lvl_1_1");
    EXPECT_EQ(heights, (std::vector<float>{2.0f, 3.0f}));
    EXPECT_NE(scene.Find("post"), nullptr);
    // Both zombies lack a builder, but only the first, objects[1], is logged; objects[3] is of the
    // same kind and is not reported again.
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"levels/lvl_1_1.json: objects[1].kind: nothing builds \"zombie\""}));
}

TEST_F(LevelContentTest, MissingLevelFileGivesAFlatStandInOfTheRightLength) {
    engine::LogCapture log(engine::LogLevel::Error);
    engine::Scene& scene = Load("lvl_5_2");
    EXPECT_TRUE(log.ContainsSubstring("levels/lvl_5_2.json: using a flat stand-in"));
    ASSERT_EQ(parts->terrainChunks.size(), 1u);
    EXPECT_FLOAT_EQ(parts->level.finish.x - parts->level.start.x, 250.0f);
    EXPECT_EQ(parts->levelData->levelID, 5) << "still the level's own look";
    SceneObject& box = scene.CreateObject("box");
    box.transform().SetPosition({parts->level.start, 0.0f});
    box.transform().SetPosition({parts->level.start.x, 1.0f, 0.0f});
    box.AddComponent<engine::Body>();
    box.AddComponent<engine::BoxCollider>();
    Frames(120);
    // Half the height of a 1 m box: the flat ground lies at height 0.
    EXPECT_NEAR(box.transform().Position().y, 0.5f, 0.03f);
}

TEST_F(LevelSceneTest, FreeCameraStartsWhereAskedOverTheGroundAndFliesWithTheArrowKeys) {
    LevelScene::fly.enabled = true;
    LevelScene::fly.x = 40.0f;
    engine::Scene& scene = Load("lvl_3_2");
    Frames(1);
    const game::TerrainProfile ground(parts->level.GroundLine());
    engine::Transform& cam = parts->camera->transform();
    EXPECT_FLOAT_EQ(cam.Position().x, 40.0f);
    const engine::Vec2 offset = parts->level.camera.offset;
    // The camera stands where it would if it followed a car: the ground is looked up at 40 -
    // offset.x, the car sits 0.8 above that, and offset.y is added.
    EXPECT_NEAR(cam.Position().y, ground.HeightAt(40.0f - offset.x) + 0.8f + offset.y, 1e-4f);
    EXPECT_FALSE(parts->cameraFollow->enabled()) << "nothing else moves the camera";
    EXPECT_TRUE(parts->parallax->IsRunning());
    EXPECT_NE(scene.Find("FlyCamera"), nullptr);

    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_RIGHT;
    // One key-down counts as held until the key-up, so no repeat events are needed.
    engine::Input::Get().HandleEvent(down);
    Frames(60);  // a second at 25 m/s
    // 40 + 25 m/s × 1 s = 65. The tolerance is a little more than one frame's 0.42 m.
    EXPECT_NEAR(cam.Position().x, 65.0f, 0.5f);
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    engine::Input::Get().HandleEvent(up);
    // Time to come to a halt; the second 10 frames then show that the camera no longer drifts.
    Frames(10);
    const float stopped = cam.Position().x;
    Frames(10);
    EXPECT_FLOAT_EQ(cam.Position().x, stopped);
}

TEST_F(LevelSceneTest, FreeCameraWithoutXStartsWhereTheCarWould) {
    // fly.x keeps the default that SetUp gave it, which means no place was asked for.
    LevelScene::fly.enabled = true;
    Load("lvl_tutorial");
    Frames(1);
    EXPECT_FLOAT_EQ(parts->camera->transform().Position().x,
                    parts->level.start.x + parts->level.camera.offset.x);
}

TEST_F(LevelSceneTest, TheFreeCameraLeavesThePlayCodesStepsOut) {
    int played = 0;
    LevelScene::AddBuildStep("test-play", [&played](engine::Scene&, game::LevelSceneParts&) { ++played; });
    LevelScene::fly.enabled = true;
    Load("lvl_1_1");
    EXPECT_EQ(played, 0) << "no car, controller or interface under the free camera";
    EXPECT_NE(engine::SceneManager::activeScene().Find("FlyCamera"), nullptr);
    // The step is still registered: the free camera skips play steps without removing them, so the
    // next ordinary load runs it once.
    LevelScene::fly = {};
    Load("lvl_1_1");
    EXPECT_EQ(played, 1);
    EXPECT_EQ(engine::SceneManager::activeScene().Find("FlyCamera"), nullptr);
    LevelScene::RemoveBuildStep("test-play");
}

}  // namespace
