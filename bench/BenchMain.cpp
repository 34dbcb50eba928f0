// The benchmark program: Google Benchmark's own run, then the speed figures side by side, each with
// the budget it is held to.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "Summary.h"
#include "scenes/LevelScene.h"

namespace {

std::optional<double> Get(const std::string& name) {
    const auto& f = bench_support::Figures();
    auto it = f.find(name);
    return it == f.end() ? std::nullopt : std::optional<double>(it->second);
}

std::string Show(const std::string& name, const char* format) {
    const auto v = Get(name);
    if (!v) return "-";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, *v);
    return buffer;
}

void PrintSummary() {
    if (bench_support::Figures().empty()) return;
    std::printf("\nSide by side, from this run (\"-\": not run)\n");
    std::printf("  %-58s %s\n", "headless sim s per wall s, lvl_8_1 (the slowest section)",
                Show("run.lvl_8_1.sim_per_wall", "%.1f").c_str());
    std::printf("  %-58s %s\n", "headless sim s per wall s, lvl_8_3 (the longest)",
                Show("run.lvl_8_3.sim_per_wall", "%.1f").c_str());
    std::printf("  %-58s %s   (budget <= 1.10)\n", "fixed step / raw Box2D step, same world and settings",
                Show("physics.ratio", "%.3f").c_str());
    std::printf("  %-58s %s\n", "fixed step / Box2D's own step in lvl_8_3 (game logic too)",
                Show("run.lvl_8_3.ratio", "%.3f").c_str());
    std::printf("  %-58s %s ms empty art cache, %s ms filled   (budget <= 250)\n", "start to first frame",
                Show("start.cold_ms", "%.0f").c_str(), Show("start.warm_ms", "%.0f").c_str());
    std::printf("  %-58s median %s ms, p99 %s ms   (budgets 8, 16.7)\n",
                "window 1280x720 under Xvfb, lvl_8_1 driven 20 s", Show("window.median_ms", "%.1f").c_str(),
                Show("window.p99_ms", "%.1f").c_str());
    if (!Get("build.lvl_1_1.first_ms")) return;
    std::printf("  level builds, ms of wall time (budget for a first build: 100)\n");
    std::printf("    %-14s %22s %22s %14s\n", "scene", "first, empty cache", "first, filled cache",
                "warm rebuild");
    for (const std::string& name : game::LevelScene::SceneNames()) {
        std::printf("    %-14s %22s %22s %14s\n", name.c_str(),
                    Show("build." + name + ".cold_ms", "%.1f").c_str(),
                    Show("build." + name + ".first_ms", "%.1f").c_str(),
                    Show("build." + name + ".warm_ms", "%.1f").c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    PrintSummary();
    benchmark::Shutdown();
    return 0;
}
