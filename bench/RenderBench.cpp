// A busy world frame: 2,000 sprites from several atlas pages in four sorting layers and 500
// particles, through the whole frame (update, visibility pass, sorting, batching) into the SDL
// software renderer at 1920 × 1080, and the same frame into the null renderer (the CPU side alone).
// Counters: draw calls and triangles per frame (target: one draw call per run of one page within a
// layer), and sprites and particles drawn. "Interleaved" shows the same sprites with pages
// alternating inside one layer: every sprite becomes its own draw call.
// Also: rasterising art files at load (a background panel, the splash), and one screen-wide textured
// quad on the software renderer, which cuts it into small triangles.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "engine/content/ContentPath.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera2D.h"
#include "engine/render/NullRenderer2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/SdlRenderer2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorArtReader.h"
#include "engine/render/VectorRasterizer.h"
#include "engine/render/WorldRenderer.h"

namespace {

constexpr int kSprites = 2000;
constexpr int kParticles = 500;
constexpr int kLayers = 4;

// Sprites spread over pages of 512 pixels: a fixed set of the sample art (so the figures do not move
// as the game's art grows) plus four filler pictures that each take most of a page.
std::vector<const engine::Sprite*> MakeSprites(engine::SpriteLibrary& library) {
    std::vector<const engine::Sprite*> out;
    for (const char* name : {"car_body", "terrain_fill", "crate", "coin", "wheel", "zombie_head"}) {
        if (const engine::Sprite* s = library.Get(name)) out.push_back(s);
    }
    for (int i = 0; i < 4; ++i) {
        std::vector<uint32_t> px(400 * 400,
                                 engine::PixelFormat::Pack(static_cast<uint8_t>(60 * i), 120, 200, 255));
        out.push_back(library.AddImage("filler" + std::to_string(i), 400, 400, px, {1.0f, 1.0f}));
    }
    return out;
}

struct World {
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::SpriteLibrary> library;
    engine::ParticleSystem* particles = nullptr;  // not owning
    int pages = 0;
};

// Builds the scene; `interleaved` puts every sprite in one layer with pages alternating.
void Build(World& w, engine::Renderer2D& renderer, bool interleaved) {
    w.engine = std::make_unique<engine::Engine>();
    engine::SceneManager::SetBuildList({"bench"});
    engine::SceneManager::RegisterBuilder("bench", [](engine::SceneBuild&) {});
    engine::Scene& scene = w.engine->LoadNow("bench");
    w.engine->SetRenderer(&renderer);
    w.library = std::make_unique<engine::SpriteLibrary>(engine::ContentPath::Resolve("art"), 512);
    std::vector<const engine::Sprite*> sprites = MakeSprites(*w.library);
    w.pages = w.library->Atlas().PageCount();

    // Sprites grouped by page; layer k draws from the pages with index ≡ k (mod layers).
    std::vector<std::vector<const engine::Sprite*>> byPage(static_cast<size_t>(w.pages));
    for (const engine::Sprite* s : sprites) byPage[static_cast<size_t>(s->page)].push_back(s);

    auto& cam = scene.CreateObject("camera");
    cam.AddComponent<engine::Camera2D>().orthographicSize = 6.0f;
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> x(-10.0f, 10.0f), y(-5.5f, 5.5f), angle(-30.0f, 30.0f);
    for (int i = 0; i < kSprites; ++i) {
        auto& o = scene.CreateObject("sprite");
        o.transform().SetPosition({x(rng), y(rng), 0});
        o.transform().SetRotation(angle(rng));
        o.transform().SetLocalScale({0.3f, 0.3f, 1.0f});
        auto& r = o.AddComponent<engine::SpriteRenderer>();
        int page = interleaved ? i % w.pages : (i % kLayers) % w.pages;
        const auto& pool = byPage[static_cast<size_t>(page)];
        r.sprite = pool[static_cast<size_t>(i / kLayers) % pool.size()];
        r.sortingLayer = interleaved ? 0 : i % kLayers;
    }
    auto& fx = scene.CreateObject("particles");
    auto& ps = fx.AddComponent<engine::ParticleSystem>();
    ps.playOnAwake = false;
    ps.sprite = w.library->Get("coin");
    ps.maxParticles = kParticles;
    ps.startLifetime = 1e6f;
    ps.startSpeed = 0.0f;
    ps.startSize = 0.2f;
    ps.shapeRadius = 5.0f;
    ps.sortingLayer = kLayers;
    ps.Emit(kParticles);
    w.particles = &ps;
    w.engine->Frame(1.0 / 60.0);  // Start, first uploads
}

void Report(benchmark::State& state, engine::Renderer2D& renderer, World& w) {
    const engine::RenderStats& stats = renderer.LastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["pages"] = w.pages;
    auto* world = w.engine->ActiveScene().GetSystem<engine::WorldRenderer>();
    state.counters["renderers_drawn"] = world ? world->LastDrawn() : 0;
    state.counters["particles"] = w.particles->particleCount();
}

void RunFrames(benchmark::State& state, engine::Renderer2D& renderer, bool interleaved) {
    World w;
    Build(w, renderer, interleaved);
    for (auto _ : state) w.engine->Frame(1.0 / 60.0);
    Report(state, renderer, w);
    w.engine->SetRenderer(nullptr);
    w.library.reset();
    w.engine.reset();
}

void BM_FrameSoftware(benchmark::State& state) {
    auto renderer = engine::SdlRenderer2D::CreateOffscreen(1920, 1080);
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    RunFrames(state, *renderer, false);
}
BENCHMARK(BM_FrameSoftware)->Unit(benchmark::kMillisecond);

void BM_FrameNullRenderer(benchmark::State& state) {
    engine::NullRenderer2D renderer(1920, 1080);
    RunFrames(state, renderer, false);
}
BENCHMARK(BM_FrameNullRenderer)->Unit(benchmark::kMillisecond);

void BM_FrameSoftwareInterleavedPages(benchmark::State& state) {
    auto renderer = engine::SdlRenderer2D::CreateOffscreen(1920, 1080);
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    RunFrames(state, *renderer, true);
}
BENCHMARK(BM_FrameSoftwareInterleavedPages)->Unit(benchmark::kMillisecond);

// One art file rasterised at its own size, as the sprite library does at load. Counters: shapes and
// milliseconds per shape.
void RasterizeArt(benchmark::State& state, const std::string& name) {
    std::ifstream in(engine::ContentPath::Resolve("art") + "/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    engine::VectorArt art;
    try {
        art = engine::VectorArtReader::ReadText(text.str(), name);
    } catch (const engine::ContentError& e) {
        state.SkipWithError(e.what());
        return;
    }
    int w = 0, h = 0;
    engine::VectorRasterizer::PixelSize(art, 2044, w, h);
    for (auto _ : state) benchmark::DoNotOptimize(engine::VectorRasterizer::Rasterize(art, w, h));
    state.counters["shapes"] = static_cast<double>(art.shapes.size());
    state.counters["pixels"] = static_cast<double>(w) * h;
}
BENCHMARK_CAPTURE(RasterizeArt, level1_panel1, std::string("backgrounds/level1_panel1"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RasterizeArt, level4_panel2, std::string("backgrounds/level4_panel2"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RasterizeArt, level8_panel2, std::string("backgrounds/level8_panel2"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RasterizeArt, splash, std::string("ui/splash"))->Unit(benchmark::kMillisecond);

// A textured quad over the whole 1920 × 1080 frame on the software renderer (a background panel, a
// full-screen window). Counter: triangles handed to SDL after cutting.
void BM_ScreenQuadSoftware(benchmark::State& state) {
    auto renderer = engine::SdlRenderer2D::CreateOffscreen(1920, 1080);
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    std::vector<uint32_t> px(1024 * 1024, engine::PixelFormat::Pack(200, 120, 60, 255));
    engine::TextureId tex = renderer->CreateTexture(1024, 1024, px);
    const engine::Color white(1, 1, 1, 1);
    const engine::Vertex2D v[4] = {{{0, 1080}, white, {0, 1}},
                                   {{1920, 1080}, white, {1, 1}},
                                   {{1920, 0}, white, {1, 0}},
                                   {{0, 0}, white, {0, 0}}};
    const int i[6] = {0, 1, 2, 0, 2, 3};
    for (auto _ : state) {
        renderer->BeginFrame(white);
        renderer->DrawTriangles(tex, v, i);
        renderer->EndFrame();
    }
    state.counters["submitted_triangles"] = renderer->LastFrameSubmittedTriangles();
}
BENCHMARK(BM_ScreenQuadSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
