#include "scenes/LevelScene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "camera/AutoStretchSprite.h"
#include "camera/CameraFollow.h"
#include "camera/CameraShake.h"
#include "camera/FlyCamera.h"
#include "camera/Parallax.h"
#include "camera/RotationFix.h"
#include "engine/content/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/PhysicsConfigReader.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "level/Finish.h"
#include "level/LevelTextController.h"
#include "level/ObjectCollector.h"
#include "level/TerrainRenderer.h"
#include "run/LevelData.h"
#include "run/LevelObjectPooler.h"
#include "run/LevelPrefabs.h"
#include "run/TerrainProfile.h"
#include "scenes/PersistentRoot.h"
#include "tutorial/TurboTutorialTrigger.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

// How far the ground Box2D is given may lie from the level file's line, metres: where the ground is
// nearly straight, one long edge stands for many of the file's one-metre ones (the broad phase holds one
// entry per edge), and neither a wheel nor a ground ray can tell the difference.
constexpr float kGroundTolerance = 0.01f;
// The camera stands this far in front of the level plane (only the order of things matters in 2D).
constexpr float kCameraZ = -10.0f;
// The car's origin above the ground at the start marker, metres: where the camera looks before the car
// exists.
constexpr float kCarHeight = 0.8f;
// Drawing: the background behind everything, scenery behind the ground, snow in front of all.
constexpr int kBackgroundLayer = -100;
constexpr int kSnowLayer = 100;
// Flakes: size in metres, speed in metres per second, life in seconds.
constexpr engine::ParticleSystem::Range kFlakeSize{0.05f, 0.14f};
constexpr engine::ParticleSystem::Range kFlakeSpeed{0.8f, 2.2f};
constexpr engine::ParticleSystem::Range kFlakeLife{2.5f, 4.0f};

struct BuildStep {
    std::string id;
    LevelScene::Step step;
};

std::vector<BuildStep>& PlaySteps() {
    static std::vector<BuildStep> steps;
    return steps;
}

std::shared_ptr<LevelSceneParts>& Last() {
    static std::shared_ptr<LevelSceneParts> parts;
    return parts;
}

const engine::PhysicsSettings& Physics() {
    static const engine::PhysicsSettings settings =
        engine::PhysicsConfigReader::LoadOrDefault(engine::ContentPath::Resolve("config/physics.json"));
    return settings;
}

// A scene name's level and section; false when it names no level scene.
bool ParseName(const std::string& name, int& level, int& section) {
    if (name == "lvl_tutorial") {
        level = section = 0;
        return true;
    }
    return std::sscanf(name.c_str(), "lvl_%d_%d", &level, &section) == 2 && level >= 1 && level <= 8 &&
           section >= 1 && section <= 3 && LevelFile::SceneName(level, section) == name;
}

// A flat stretch of the right length, so a missing or broken level file still gives a drivable scene.
LevelFile FlatStandIn(const std::string& name, int level, int section, float length) {
    LevelFile f;
    f.name = name;
    f.level = level;
    f.section = section;
    f.record = LevelData::FileFor(level);
    f.sectionLength = length;
    f.start = {-length / 2.0f, 0.0f};
    f.finish = {length / 2.0f, 0.0f};
    f.chunks.push_back({9, {{f.start.x - 60.0f, 0.0f}, {f.finish.x + 80.0f, 0.0f}}});
    f.finishLine = {{f.finish.x, 40.0f}, {2.0f, 100.0f}};
    return f;
}

const engine::Sprite* SpriteOr(const std::string& name, const char* fallback) {
    engine::SpriteLibrary& library = engine::SpriteLibrary::Current();
    if (!name.empty()) {
        if (const engine::Sprite* s = library.Get(name)) return s;
    }
    return fallback ? library.Get(fallback) : nullptr;
}

// A box on the default layer at a level file's area, as a trigger or a solid block.
engine::SceneObject& Box(engine::Scene& scene, const char* name, const LevelFile::Area& area, bool trigger,
                         int layer = 0) {
    engine::SceneObject& o = scene.CreateObject(name);
    o.layer = layer;
    o.transform().SetPosition({area.center, 0.0f});
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize(area.size);
    box.SetTrigger(trigger);
    return o;
}

void ReadLevel(const std::string& sceneName, LevelSceneParts& parts) {
    int level = 0, section = 0;
    if (!ParseName(sceneName, level, section)) {
        engine::Log::Error("{} is not a level scene; building the tutorial's level", sceneName);
        level = section = 0;
    }
    parts.sceneName = sceneName;
    const std::string file = LevelFile::FileFor(LevelFile::SceneName(level, section));
    std::optional<LevelFile> loaded = LevelFile::Load(file);
    if (loaded && (loaded->level != level || loaded->section != section)) {
        engine::Log::Error("{}: name: holds {}, not {}", file, loaded->name,
                           LevelFile::SceneName(level, section));
        loaded.reset();
    }
    if (loaded) {
        parts.level = std::move(*loaded);
    } else {
        engine::Log::Error("{}: using a flat stand-in", file);
        parts.level = FlatStandIn(LevelFile::SceneName(level, section), level, section, 250.0f);
    }
    parts.levelData = &LevelData::Shipped(level);
}

// A chunk's ground goes to Box2D as short chains, each on a static body of its own: Box2D walks a body's
// whole contact list for every new pair it finds, and a chunk-long chain under a heap of ragdoll parts
// holds hundreds of contacts. Each piece keeps its neighbours' points as ghosts, so nothing catches.
void AddGroundColliders(engine::Scene& scene, engine::SceneObject& chunk, const std::vector<Vec2>& points,
                        std::optional<Vec2> previous, std::optional<Vec2> next) {
    constexpr size_t kEdgesPerPiece = 8;
    const size_t edges = points.size() - 1;
    for (size_t first = 0, piece = 0; first < edges; first += kEdgesPerPiece, ++piece) {
        const size_t last = std::min(first + kEdgesPerPiece, edges);  // index of the piece's end point
        engine::SceneObject& ground =
            scene.CreateObject(fmt::format("Ground{}", piece), &chunk.transform());
        ground.layer = chunk.layer;
        ground.AddComponent<engine::ChainCollider>().SetPoints(
            std::vector<Vec2>(points.begin() + static_cast<std::ptrdiff_t>(first),
                              points.begin() + static_cast<std::ptrdiff_t>(last) + 1),
            first > 0 ? std::optional<Vec2>(points[first - 1]) : previous,
            last < edges ? std::optional<Vec2>(points[last + 1]) : next);
    }
}

void BuildTerrain(engine::Scene& scene, LevelSceneParts& parts) {
    const LevelFile& f = parts.level;
    const LevelData& data = *parts.levelData;
    const engine::Sprite* fill = SpriteOr(data.look.terrainFill, LevelData::kFallbackFill);
    const engine::Sprite* edge = SpriteOr(data.look.terrainEdge, nullptr);
    // The ground is drawn from the file's points; Box2D gets the same line with fewer, longer edges.
    std::vector<std::vector<Vec2>> solid;
    solid.reserve(f.chunks.size());
    for (const LevelFile::Chunk& c : f.chunks)
        solid.push_back(TerrainProfile(c.points).Simplified(kGroundTolerance).Points());
    engine::SceneObject& root = scene.CreateObject("Terrain");
    float arc = 0.0f;
    for (size_t i = 0; i < f.chunks.size(); ++i) {
        const LevelFile::Chunk& c = f.chunks[i];
        // Ghosts: the neighbours beyond each end, so wheels roll over the joins without catching.
        std::optional<Vec2> previous, next, solidPrevious, solidNext;
        if (i > 0) {
            previous = f.chunks[i - 1].points[f.chunks[i - 1].points.size() - 2];
            solidPrevious = solid[i - 1][solid[i - 1].size() - 2];
        }
        if (i + 1 < f.chunks.size()) {
            next = f.chunks[i + 1].points[1];
            solidNext = solid[i + 1][1];
        }
        engine::SceneObject& chunk = scene.CreateObject(fmt::format("Chunk{}", i), &root.transform());
        chunk.layer = c.layer;
        AddGroundColliders(scene, chunk, solid[i], solidPrevious, solidNext);
        float lowest = c.points.front().y;
        for (Vec2 p : c.points) lowest = std::min(lowest, p.y);
        auto& renderer = chunk.AddComponent<TerrainRenderer>();
        renderer.SetGround(c.points, lowest - f.fillDepth, fill, edge, previous, next, arc);
        arc += renderer.LineLength();
        parts.terrainChunks.emplace_back(chunk);
    }
}

void BuildMarkersAndTriggers(engine::Scene& scene, LevelSceneParts& parts) {
    const LevelFile& f = parts.level;
    engine::SceneObject& start = scene.CreateObject("StartPosition");
    start.transform().SetPosition({f.start, 0.0f});
    parts.startPosition = start;
    engine::SceneObject& finish = scene.CreateObject("FinishPosition");
    finish.transform().SetPosition({f.finish, 0.0f});
    parts.finishPosition = finish;
    parts.finish = Box(scene, "FinishLine", f.finishLine, true).AddComponent<Finish>();
    if (f.turboTutorialTrigger) {
        parts.turboTutorialTrigger = Box(scene, "TurboTutorialTrigger", *f.turboTutorialTrigger, true)
                                         .AddComponent<TurboTutorialTrigger>();
    }
    for (const LevelFile::Area& a : f.putAwayAreas)
        Box(scene, "PutAwayArea", a, false, LevelFile::kPutAwayLayer);
}

void BuildCamera(engine::Scene& scene, LevelSceneParts& parts) {
    const LevelFile& f = parts.level;
    const LevelFile::Camera& c = f.camera;
    engine::SceneObject& camObject = scene.CreateObject("Main Camera");
    camObject.tag = engine::Camera2D::kMainCameraTag;
    const Vec3 offset{c.offset, kCameraZ};
    // Where the follow will put it once the car stands at the start.
    camObject.transform().SetPosition(Vec3{f.start.x, f.start.y + kCarHeight, 0.0f} + offset);
    auto& camera = camObject.AddComponent<engine::Camera2D>();
    camera.orthographicSize = c.orthographicSize;
    camera.backgroundColor = parts.levelData->look.skyColor;
    parts.camera = camera;

    auto& follow = camObject.AddComponent<CameraFollow>();
    follow.gameCamera = camera;
    follow.cameraOffset = offset;
    follow.smoothSpeed = c.smoothSpeed;
    follow.cameraZoomSpeed = c.zoomSpeed;
    follow.leftWallOffset = {c.leftWallOffset, -kCameraZ};
    parts.cameraFollow = follow;
    auto& shake = camObject.AddComponent<CameraShake>();
    shake.mainCamera = camera;
    parts.cameraShake = shake;

    // The wall: solid, so the car cannot roll out of the view behind; the collector covers it and the
    // ground behind, so what the wall reaches is taken away before it is shoved.
    engine::SceneObject& wall = scene.CreateObject("LeftWall");
    wall.transform().SetPosition(camObject.transform().Position() + follow.leftWallOffset);
    wall.AddComponent<engine::BoxCollider>().SetSize(c.leftWallSize);
    follow.leftWall = wall;
    parts.leftWall = wall;
    engine::SceneObject& collector = scene.CreateObject("ObjectCollector", &wall.transform());
    collector.layer = ObjectCollector::kAreaLayer;
    collector.transform().SetLocalPosition({c.collector.center, 0.0f});
    // A moving body: only then does its trigger see static objects (geysers) as well as moving ones.
    auto& body = collector.AddComponent<engine::Body>();
    body.SetGravityScale(0.0f);
    body.SetFixedRotation(true);
    body.SetSleepingAllowed(false);
    auto& area = collector.AddComponent<engine::BoxCollider>();
    area.SetSize(c.collector.size);
    area.SetTrigger(true);
    parts.collector = collector.AddComponent<ObjectCollector>();

    for (size_t i = 0; i < f.snowEmitters.size(); ++i) {
        const LevelFile::SnowEmitter& s = f.snowEmitters[i];
        engine::SceneObject& snow = scene.CreateObject(fmt::format("Snow{}", i), &camObject.transform());
        snow.transform().SetLocalPosition({s.offset, -kCameraZ});
        // Upside down: particles fly out along the emitter's up direction.
        snow.transform().SetLocalRotation(180.0f);
        auto& flakes = snow.AddComponent<engine::ParticleSystem>();
        flakes.emissionRate = s.rate;
        flakes.shapeRadius = s.width * 0.5f;
        flakes.shapeAngle = 30.0f;
        flakes.startSpeed = kFlakeSpeed;
        flakes.startSize = kFlakeSize;
        flakes.startLifetime = kFlakeLife;
        flakes.startRotation = {0.0f, 90.0f};
        flakes.gravityModifier = 0.02f;
        flakes.startColor = engine::Color(1.0f, 1.0f, 1.0f, 0.9f);
        // Flakes fade in and out instead of popping up in the middle of the view.
        flakes.colorOverLifetime = engine::Gradient(
            {{engine::Color(1, 1, 1), 0.0f}}, {{0.0f, 0.0f}, {1.0f, 0.15f}, {1.0f, 0.8f}, {0.0f, 1.0f}});
        flakes.sortingLayer = kSnowLayer;
        snow.AddComponent<RotationFix>();
        snow.SetActive(parts.levelData->enableSnow);
        parts.snowEmitters.emplace_back(flakes);
    }
}

void BuildBackground(engine::Scene& scene, LevelSceneParts& parts) {
    const LevelData& data = *parts.levelData;
    engine::SceneObject& root = scene.CreateObject("Background");
    auto& parallax = root.AddComponent<Parallax>();
    parallax.cameraNode = parts.camera->gameObject();
    parallax.parallaxSpeed = {parts.level.camera.parallaxSpeed, 0.0f, 0.0f};
    parallax.isFirstDiff = parts.level.camera.firstPictureDiffers;
    // The panels start with the repeating picture: its width is what the ring is measured by.
    const engine::Sprite* picture = data.backgroundSprites.empty()
                                        ? nullptr
                                        : engine::SpriteLibrary::Current().Get(data.backgroundSprites[0]);
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& panel = scene.CreateObject(fmt::format("Panel{}", i), &root.transform());
        auto& renderer = panel.AddComponent<engine::SpriteRenderer>();
        renderer.sprite = picture;
        renderer.sortingLayer = kBackgroundLayer;
        auto& stretch = panel.AddComponent<AutoStretchSprite>();
        stretch.fillMode = AutoStretchSprite::FillMode::fillY;
        stretch.preserveAspect = true;
        stretch.picture = renderer;
        stretch._camera = parts.camera;
        parallax.layers.emplace_back(stretch);
        parallax.backgrounds.emplace_back(renderer);
    }
    parts.parallax = parallax;
}

void FillPools(engine::SceneObject& root, const char* name, const std::vector<engine::Prefab>& prefabs,
               size_t count, std::vector<engine::Ref<ObjectPooler>>& out) {
    for (size_t i = 0; i < count; ++i) {
        engine::SceneObject& o = root.scene().CreateObject(fmt::format("{}{}", name, i), &root.transform());
        auto& pool = o.AddComponent<ObjectPooler>();
        pool.canGrow = true;
        if (i < prefabs.size()) {
            pool.pooledObject = prefabs[i];
            pool.Fill(LevelPrefabs::PoolSize());
        }
        out.emplace_back(pool);
    }
}

void BuildPoolsAndTexts(engine::Scene& scene, LevelSceneParts& parts) {
    engine::SceneObject& root = scene.CreateObject("LevelObjectPooler");
    auto& pools = root.AddComponent<LevelObjectPooler>();
    const size_t crateLooks = parts.levelData->obstacleSprites.crateSprites.size();
    FillPools(root, "CratePool", LevelPrefabs::Crates(), std::max(crateLooks, LevelPrefabs::Crates().size()),
              pools.crateOPs);
    FillPools(root, "WoodPlankPool", LevelPrefabs::WoodPlanks(), LevelPrefabs::WoodPlanks().size(),
              pools.woodPlankOPs);
    FillPools(root, "BarrelPool", LevelPrefabs::Barrels(), LevelPrefabs::Barrels().size(), pools.barrelOPs);
    std::vector<engine::Ref<ObjectPooler>> beam;
    std::vector<engine::Prefab> beamPrefab;
    if (LevelPrefabs::BrokenBeamPiece()) beamPrefab.push_back(LevelPrefabs::BrokenBeamPiece());
    FillPools(root, "BrokenBeamPool", beamPrefab, 1, beam);
    pools.brokenBeamOP = beam.front();
    parts.pools = pools;
    parts.levelTextController = scene.CreateObject("LevelTexts").AddComponent<LevelTextController>();
}

void BuildScenery(engine::Scene& scene, LevelSceneParts& parts) {
    engine::SceneObject& root = scene.CreateObject("Scenery");
    engine::SpriteLibrary& library = engine::SpriteLibrary::Current();
    for (const LevelFile::Scenery& s : parts.level.scenery) {
        const engine::Sprite* sprite = library.Get(s.sprite);
        if (!sprite) continue;  // logged once by the library
        engine::SceneObject& o = scene.CreateObject(s.sprite, &root.transform());
        o.transform().SetPosition({s.position, 0.0f});
        o.transform().SetLocalRotation(s.rotation);
        o.transform().SetLocalScale({s.scale, s.scale, 1.0f});
        auto& r = o.AddComponent<engine::SpriteRenderer>();
        r.sprite = sprite;
        r.flipX = s.flipX;
        r.sortingOrder = s.order;
    }
}

void BuildObjects(engine::Scene& scene, LevelSceneParts& parts) {
    std::set<std::string> missing;
    const std::string file = LevelFile::FileFor(parts.level.name);
    for (size_t i = 0; i < parts.level.objects.size(); ++i) {
        const LevelFile::Object& entry = parts.level.objects[i];
        if (const LevelPrefabs::ObjectBuilder* builder = LevelPrefabs::FindObject(entry.kind)) {
            (*builder)(scene, entry, parts);
        } else if (missing.insert(entry.kind).second) {
            engine::Log::Error("{}: objects[{}].kind: nothing builds \"{}\"", file, i, entry.kind);
        }
    }
}

// Every picture the level shows, each once.
std::vector<std::string> LevelPictures(const LevelSceneParts& parts) {
    std::vector<std::string> names = parts.levelData->backgroundSprites;
    names.push_back(parts.levelData->look.terrainFill);
    names.push_back(parts.levelData->look.terrainEdge);
    for (const LevelFile::Scenery& s : parts.level.scenery) names.push_back(s.sprite);
    std::vector<std::string> unique;
    for (std::string& n : names) {
        if (!n.empty() && std::find(unique.begin(), unique.end(), n) == unique.end())
            unique.push_back(std::move(n));
    }
    return unique;
}

void BuildFlyCamera(engine::Scene& scene, LevelSceneParts& parts) {
    auto& fly = scene.CreateObject("FlyCamera").AddComponent<FlyCamera>();
    fly.camera = parts.camera;
    fly.parallax = parts.parallax;
    fly.backgroundSprites = parts.levelData->BackgroundSpriteList();
    fly.ground = TerrainProfile(parts.level.GroundLine());
    fly.cameraOffset = parts.level.camera.offset;
    fly.carHeight = kCarHeight;
    fly.startX = LevelScene::fly.x ? *LevelScene::fly.x : parts.level.start.x + parts.level.camera.offset.x;
}

}  // namespace

void LevelScene::AddBuildStep(const std::string& id, Step step) {
    for (BuildStep& s : PlaySteps()) {
        if (s.id == id) {
            s.step = std::move(step);
            return;
        }
    }
    PlaySteps().push_back({id, std::move(step)});
}

void LevelScene::RemoveBuildStep(const std::string& id) {
    auto& steps = PlaySteps();
    steps.erase(std::remove_if(steps.begin(), steps.end(), [&](const BuildStep& s) { return s.id == id; }),
                steps.end());
}

const std::vector<std::string>& LevelScene::SceneNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n{LevelFile::SceneName(0, 0)};
        for (int level = 1; level <= 8; ++level) {
            for (int section = 1; section <= 3; ++section) n.push_back(LevelFile::SceneName(level, section));
        }
        return n;
    }();
    return names;
}

void LevelScene::Register() {
    for (const std::string& name : SceneNames())
        engine::SceneManager::RegisterBuilder(name, &LevelScene::Build);
}

const LevelSceneParts* LevelScene::LastBuilt() { return Last().get(); }

void LevelScene::Build(engine::SceneBuild& build) {
    auto parts = std::make_shared<LevelSceneParts>();
    Last() = parts;
    build.Step([](engine::Scene& scene) {
        if (onBuildStart) onBuildStart(scene);
        PersistentRoot::Build(scene);
    });
    // The level file and record are read now: which pictures to prepare depends on them.
    ReadLevel(build.scene.name(), *parts);
    build.Step([](engine::Scene& scene) { scene.AddSystem<engine::PhysicsWorld>(Physics()); });
    // The first build of a level in a program run rasterises its pictures. They start at once, side by
    // side on worker threads, and are collected a step each, so a loading screen keeps moving.
    const std::vector<std::string> pictures = LevelPictures(*parts);
    engine::SpriteLibrary::Current().Prefetch(pictures);
    for (const std::string& name : pictures) {
        build.Step([name](engine::Scene&) { engine::SpriteLibrary::Current().Get(name); });
    }
    build.Step([parts](engine::Scene& scene) { BuildTerrain(scene, *parts); });
    build.Step([parts](engine::Scene& scene) {
        BuildMarkersAndTriggers(scene, *parts);
        BuildCamera(scene, *parts);
        BuildBackground(scene, *parts);
    });
    build.Step([parts](engine::Scene& scene) {
        BuildPoolsAndTexts(scene, *parts);
        BuildScenery(scene, *parts);
        BuildObjects(scene, *parts);
    });
    // The free camera looks at the level before the car exists: the play code's steps (controller, car,
    // interface, intro) stay out of its way.
    if (fly.enabled) {
        build.Step([parts](engine::Scene& scene) { BuildFlyCamera(scene, *parts); });
        return;
    }
    for (const BuildStep& s : PlaySteps()) {
        build.Step([parts, step = s.step](engine::Scene& scene) { step(scene, *parts); });
    }
}

}  // namespace game
