// The interface's per-frame cost: layout and drawing of a HUD-sized canvas of 60 elements (20 buttons
// with labels, 20 images, some filled, and 20 rich texts, a third of them coin amounts), laid out by
// rows of layout groups, drawn into the null renderer. Counters report draw calls and triangles per
// frame. A second case rewrites six texts each frame (counters ticking), so their layout is redone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/NullRenderer2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScreenSize.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace engine;

// Constructing a Hud builds the whole interface and draws it once, so a benchmark that makes one
// before its loop times neither. The raw pointers refer to objects that live in the engine's scene
// and are valid only as long as the engine is.
struct Hud {
    std::unique_ptr<Engine> engine;
    Scene* scene = nullptr;        // not owning
    Canvas* canvas = nullptr;      // not owning
    std::vector<RichText*> texts;  // not owning
    NullRenderer2D renderer{1920, 1080};

    Hud() {
        engine = std::make_unique<Engine>();
        SceneManager::SetBuildList({"bench"});
        // The builder adds nothing, so the loaded scene holds just what this constructor creates
        // below.
        SceneManager::RegisterBuilder("bench", [](SceneBuild&) {});
        scene = &engine->LoadNow("bench");
        // Same size as the renderer above, so that layout and drawing agree on the screen.
        engine->Module<ScreenSize>().Set(1920, 1080);
        SceneObject& root = scene->CreateObject("Canvas");
        canvas = &root.AddComponent<Canvas>();
        root.AddComponent<CanvasScaler>();

        // Five rows of twelve elements: button, image, text, repeated.
        SceneObject& columnObject = scene->CreateObject("rows", &root.transform());
        auto& column = columnObject.AddComponent<RectTransform>();
        column.Stretch();
        auto& vertical = columnObject.AddComponent<VerticalLayoutGroup>();
        // The rows fit the screen height: 5 rows of 180, 4 gaps of 12 and 40 of padding make 988
        // of 1080.
        vertical.spacing = 12;
        vertical.padding = {20, 20, 20, 20};
        for (int r = 0; r < 5; ++r) {
            SceneObject& rowObject = scene->CreateObject("row", &columnObject.transform());
            // 1880 is the screen width less the padding of 20 on both sides.
            rowObject.AddComponent<RectTransform>().SetSizeDelta({1880, 180});
            rowObject.AddComponent<HorizontalLayoutGroup>().spacing = 8;
            for (int i = 0; i < 12; ++i) {
                // kind picks button, image or text by column, and n numbers the elements 0 to 59
                // across all rows.
                int kind = i % 3, n = r * 12 + i;
                SceneObject& o = scene->CreateObject("element", &rowObject.transform());
                auto& rt = o.AddComponent<RectTransform>();
                // Twelve elements of 148 and 11 gaps of 8 take 1864, just inside the row's 1880.
                rt.SetSizeDelta({148, 160});
                if (kind == 0) {
                    o.AddComponent<Image>().SetColor({0.2f, 0.6f, 0.3f, 1});
                    o.AddComponent<Button>();
                    SceneObject& label = scene->CreateObject("label", &o.transform());
                    label.AddComponent<RectTransform>().Stretch();
                    auto& t = label.AddComponent<RichText>();
                    t.SetText("Play");
                    t.alignX = TextAlignX::Center;
                    t.alignY = TextAlignY::Middle;
                } else if (kind == 1) {
                    auto& img = o.AddComponent<Image>();
                    // A row adds an even 12 to n, so the images in columns 1 and 7 are filled and
                    // those in 4 and 10 are not: 10 filled of 20.
                    if (n % 2) {
                        img.type = Image::Type::Filled;
                        img.SetFillAmount(0.4f);
                    }
                } else {
                    auto& t = o.AddComponent<RichText>();
                    t.SetFontSize(30);
                    t.SetText(n % 3 == 2 ? std::to_string(n * 137) + " <sprite=0>" : "Distance");
                    texts.push_back(&t);
                }
            }
        }
        DrawFrame();  // glyphs rasterised and the page uploaded before timing
    }
    // The body runs before any member is destroyed, so the engine and its scene go while the
    // renderer still exists. The canvas and text pointers dangle from here on and must not be
    // used.
    ~Hud() {
        scene = nullptr;
        engine.reset();
    }

    void DrawFrame() {
        renderer.BeginFrame({});
        CanvasSystem::Of(*scene).Draw(renderer);
        renderer.EndFrame();
    }
};

// Reads the figures of the last frame drawn, not an average, so it belongs after the timing loop.
void ReportCounters(benchmark::State& state, Hud& hud) {
    state.counters["drawCalls/frame"] = hud.renderer.LastFrameStats().drawCalls;
    state.counters["triangles/frame"] = hud.renderer.LastFrameStats().triangles;
    // 5 rows of 12; the button labels are extra objects and are not counted.
    state.counters["elements"] = 60;
}

// Nothing changes between iterations, so this is the cost of a HUD at rest.
void BM_UiLayoutAndDraw60(benchmark::State& state) {
    Hud hud;
    for (auto _ : state) {
        hud.canvas->UpdateLayout();
        hud.DrawFrame();
    }
    ReportCounters(state, hud);
}
BENCHMARK(BM_UiLayoutAndDraw60)->Unit(benchmark::kMicrosecond);

void BM_UiLayoutAndDraw60TickingTexts(benchmark::State& state) {
    Hud hud;
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        for (size_t i = 0; i < 6 && i < hud.texts.size(); ++i) {
            // The number stays within 1000 to 9999, so the text keeps four digits and its length
            // while its content differs from the frame before. Tick 1 gives 1001 to 1006 for the
            // six texts; a sum of 9000 wraps to 1000.
            hud.texts[i]->SetText(std::to_string(1000 + (tick + static_cast<int>(i)) % 9000) + " <sprite=0>");
        }
        // Layout follows the text changes, so the frame drawn next already shows the new numbers
        // in place.
        hud.canvas->UpdateLayout();
        hud.DrawFrame();
    }
    ReportCounters(state, hud);
}
BENCHMARK(BM_UiLayoutAndDraw60TickingTexts)->Unit(benchmark::kMicrosecond);

}  // namespace
