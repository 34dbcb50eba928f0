// The benchmark program: Google Benchmark's own run, then the speed figures side by side, each with
// the budget it is held to.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Summary.h"
#include "scenes/LevelScene.h"

namespace {

// Looks up one figure by the key its benchmark published it under. An empty result means that
// benchmark did not run, for example because a command-line filter left it out, so a missing
// figure stays distinct from a measured 0.
std::optional<double> Get(const std::string& name) {
    const auto& f = bench_support::Figures();
    auto it = f.find(name);
    return it == f.end() ? std::nullopt : std::optional<double>(it->second);
}

// The format must take exactly one double, since that is all snprintf is given. Text beyond 31
// characters is cut, not written past the buffer. With "%.1f" a figure of 412.34 becomes "412.3".
std::string Show(const std::string& name, const char* format) {
    const auto v = Get(name);
    if (!v) return "-";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, *v);
    return buffer;
}

// The scene the section scan found slowest to simulate, and its figure; empty when the scan did not run.
std::pair<std::string, double> SlowestScanned() {
    std::pair<std::string, double> slowest{"", 0.0};
    for (const std::string& name : game::LevelScene::SceneNames()) {
        const auto v = Get("scan." + name + ".sim_per_cpu");
        // A lower figure means a slower scene, so this keeps the minimum. The empty name marks
        // that nothing has been found yet and lets the first figure in whatever its value. On a
        // tie the earlier scene stays: 900, 650, 650 gives the second.
        if (v && (slowest.first.empty() || *v < slowest.second)) slowest = {name, *v};
    }
    return slowest;
}

void PrintSummary() {
    // A run in which no benchmark published a figure ends with the library's own report alone.
    if (bench_support::Figures().empty()) return;
    std::printf("\nSide by side, from this run (\"-\": not run)\n");
    const auto [slowest, scanned] = SlowestScanned();
    // Only the label depends on the scan; the figures printed beside it come from the fixed
    // "run.slowest" keys.
    const std::string slowestName = slowest.empty() ? "lvl_8_1" : slowest;
    std::printf(
        "  %-58s %s\n", ("slowest of the 25 to simulate (scan, sim s per cpu s)"),
        slowest.empty() ? "-" : (slowest + " " + Show("scan." + slowest + ".sim_per_cpu", "%.0f")).c_str());
    // The strings behind these c_str() pointers are temporaries that live until the printf call
    // ends, so the pointers must not be stored for later use.
    std::printf("  %-58s %s   (budget >= 400; per cpu s %s)\n",
                ("headless sim s per wall s, " + slowestName + " (the slowest)").c_str(),
                Show("run.slowest.sim_per_wall", "%.1f").c_str(),
                Show("run.slowest.sim_per_cpu", "%.1f").c_str());
    std::printf("  %-58s %s   (per cpu s %s)\n", "headless sim s per wall s, lvl_8_3 (the longest)",
                Show("run.longest.sim_per_wall", "%.1f").c_str(),
                Show("run.longest.sim_per_cpu", "%.1f").c_str());
    std::printf("  %-58s %s   (budget <= 1.10)\n", "fixed step / raw Box2D step, same world and settings",
                Show("physics.ratio", "%.3f").c_str());
    std::printf("  %-58s %s\n", "fixed step / Box2D's own step in lvl_8_3 (game logic too)",
                Show("run.longest.ratio", "%.3f").c_str());
    std::printf("  %-58s %s ms empty art cache, %s ms filled   (budget <= 250)\n", "start to first frame",
                Show("start.cold_ms", "%.0f").c_str(), Show("start.warm_ms", "%.0f").c_str());
    std::printf("  %-58s median %s ms, p99 %s ms   (budgets 8, 16.7)\n",
                "window 1280x720 under Xvfb, lvl_8_1 driven 20 s", Show("window.median_ms", "%.1f").c_str(),
                Show("window.p99_ms", "%.1f").c_str());
    // The 50-body step time decides whether the table is printed at all. Inside it, a figure that
    // is absent shows as 0 instead of "-".
    if (Get("growth.50.step_us")) {
        std::printf("  growth: a stress stretch with N awake bodies (half zombies walking, half crates), us of\n"
                    "  wall time and of processor time (cpu), each also per awake body\n");
        std::printf("    %5s %6s %10s %9s %9s %9s %10s %9s %9s %9s\n", "N", "awake", "step", "per body",
                    "step cpu", "per body", "frame", "per body", "frame cpu", "per body");
        for (const char* n : {"50", "200", "800"}) {
            const std::string key = std::string("growth.") + n;
            const double awake = Get(key + ".awake").value_or(0.0);
            // With no body awake this gives 0 and avoids dividing by zero; 1200 us over 50 awake
            // bodies gives 24.
            auto per = [&](double us) { return awake > 0 ? us / awake : 0.0; };
            const double step = Get(key + ".step_us").value_or(0.0),
                         stepCpu = Get(key + ".step_cpu_us").value_or(0.0),
                         frame = Get(key + ".frame_us").value_or(0.0),
                         frameCpu = Get(key + ".frame_cpu_us").value_or(0.0);
            std::printf("    %5s %6.0f %10.1f %9.3f %9.1f %9.3f %10.1f %9.3f %9.1f %9.3f\n", n, awake, step,
                        per(step), stepCpu, per(stepCpu), frame, per(frame), frameCpu, per(frameCpu));
        }
    }
    // This return skips the rest of the function, so a section that does not depend on the level
    // builds has to be printed above it.
    if (!Get("build.lvl_1_1.first_ms")) return;
    std::printf("  level builds, ms of wall time (budget for a first build: 100)\n");
    std::printf("    %-14s %22s %22s %14s\n", "scene", "first, empty cache", "first, filled cache",
                "warm rebuild");
    for (const std::string& name : game::LevelScene::SceneNames()) {
        // "cold_ms" is the first build with an empty cache and "first_ms" the first with a filled
        // one, in the order of the headings.
        std::printf("    %-14s %22s %22s %14s\n", name.c_str(),
                    Show("build." + name + ".cold_ms", "%.1f").c_str(),
                    Show("build." + name + ".first_ms", "%.1f").c_str(),
                    Show("build." + name + ".warm_ms", "%.1f").c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken the flags it knows out of argv, so anything left is unknown and
    // ends the program before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    // Has to follow the run, because the benchmarks publish their figures while they execute.
    PrintSummary();
    benchmark::Shutdown();
    return 0;
}
