// The game's program started as a player starts it, timed from its own clock (--stats):
//  - "start to first frame": a fresh store, headless, to the end of the splash's first frame, with an
//    empty art cache (the first start after an install or a rasteriser change) and with the cache the
//    first start left (every start after it);
//  - windowed frames: 1280 × 720 under Xvfb (Mesa's software OpenGL, as on these machines), the busiest
//    section (lvl_8_1) driven by the autopilot for 20 s: the median and 99th percentile frame time, with
//    the 90th and the slowest as well. Skipped where xvfb-run is missing.
// The numbers are the program's own; the benchmark's time is the child's whole life.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "ProgramRun.h"
#include "Summary.h"

namespace {

namespace fs = std::filesystem;
using bench_support::Figure;
using bench_support::RunProgram;

// A fresh folder under the system's temporary folder, removed afterwards.
struct Scratch {
    Scratch()
        : path(fs::temp_directory_path() /
               ("dfr-bench-" + std::to_string(getpid()) + "-" + std::to_string(++serial))) {
        fs::create_directories(path);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
    static inline int serial = 0;
};

void BM_StartToFirstFrame(benchmark::State& state) {
    Scratch cache;
    double cold = 0.0, warm = 0.0;
    int runs = 0;
    for (auto _ : state) {
        for (bool first : {true, false}) {
            if (first) fs::remove_all(cache.path / "dustfang-rally");
            Scratch data;
            auto r = RunProgram({DFR_GAME_BINARY, "--headless", "--frames", "1", "--stats", "--mute",
                                 "--data-dir", data.path.string()},
                                {"XDG_CACHE_HOME=" + cache.path.string()}, data.path / "out.txt");
            const auto ms = Figure(r.output, "first frame");
            if (!r.Ok() || !ms) {
                state.SkipWithError(("the program did not start: " + r.output).c_str());
                return;
            }
            (first ? cold : warm) += *ms;
        }
        ++runs;
    }
    state.counters["cold_cache_ms"] = cold / runs;
    state.counters["warm_cache_ms"] = warm / runs;
    bench_support::Publish("start.cold_ms", cold / runs);
    bench_support::Publish("start.warm_ms", warm / runs);
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_WindowedFramesUnderXvfb(benchmark::State& state) {
    if (!bench_support::OnPath("xvfb-run")) {
        state.SkipWithError("xvfb-run is not installed");
        return;
    }
    Scratch cache;
    for (auto _ : state) {
        Scratch data;
        // The cache is filled first, so that the measured run starts as a player's second start does.
        RunProgram({DFR_GAME_BINARY, "--headless", "--scene", "lvl_8_1", "--frames", "1", "--data-dir",
                    data.path.string()},
                   {"XDG_CACHE_HOME=" + cache.path.string()}, data.path / "warm.txt");
        auto r = RunProgram({"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", DFR_GAME_BINARY, "--window",
                             "1280x720", "--scene", "lvl_8_1", "--seed", "7", "--autopilot", "--seconds",
                             "20", "--stats", "--mute", "--data-dir", data.path.string()},
                            {"XDG_CACHE_HOME=" + cache.path.string()}, data.path / "out.txt");
        const auto median = Figure(r.output, "median"), p90 = Figure(r.output, "p90"),
                   p99 = Figure(r.output, "p99"), max = Figure(r.output, "max");
        if (!r.Ok() || !median || !p99) {
            state.SkipWithError(("no frame figures from the windowed run: " + r.output).c_str());
            return;
        }
        state.counters["median_ms"] = *median;
        state.counters["p90_ms"] = p90.value_or(0.0);
        state.counters["p99_ms"] = *p99;
        state.counters["max_ms"] = max.value_or(0.0);
        bench_support::Publish("window.median_ms", *median);
        bench_support::Publish("window.p99_ms", *p99);
    }
}
BENCHMARK(BM_WindowedFramesUnderXvfb)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
