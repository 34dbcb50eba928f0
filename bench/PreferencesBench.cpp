// A preference write (one committed, fsynced SQLite WAL transaction) against the simplest durable
// alternative: write the same bytes to a temporary file, fsync it, rename it over the old one and
// fsync the folder. Both run in one temporary folder on the same disk, side by side in one loop, so
// the "ratio" counter (preference write time / file rewrite time) compares like with like.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "dfr-prefs-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// The value the game rewrites most: "bestResults", 72 floats in the typed Base64 array encoding
// (1 + 4 * 72 = 289 bytes, 388 characters of Base64).
std::string BestResultsLikeValue(int variant) {
    std::string value(388, 'A');
    value[static_cast<size_t>(variant % 300)] = static_cast<char>('B' + variant % 20);
    value[386] = '=';
    value[387] = '=';
    return value;
}

// Writes `bytes` durably the classic way: temp file, fsync, rename, fsync of the folder.
void RewriteFile(const fs::path& dir, int dirFd, const std::string& bytes) {
    const std::string tmp = (dir / "save.json.tmp").string();
    const std::string target = (dir / "save.json").string();
    const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) std::abort();
    if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    if (fsync(fd) != 0) std::abort();
    close(fd);
    if (std::rename(tmp.c_str(), target.c_str()) != 0) std::abort();
    if (fsync(dirFd) != 0) std::abort();
}

struct Fixture {
    Fixture() {
        engine::Log::SetStderrLevel(engine::LogLevel::Error);
        prefs = engine::Preferences::Open(dir.path.string());
        if (prefs->Path().empty()) std::abort();  // must measure the file store, not the fallback
        dirFd = open(dir.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd < 0) std::abort();
    }
    ~Fixture() { close(dirFd); }
    TempDir dir;
    std::unique_ptr<engine::Preferences> prefs;
    int dirFd = -1;
};

// Both writes in every iteration, timed separately; the counters are mean microseconds per write.
void BM_PreferenceWriteVsFileRewrite(benchmark::State& state) {
    Fixture f;
    const std::string key = "bestResults";
    Clock::duration prefTime{}, fileTime{};
    int variant = 0;
    for (auto _ : state) {
        const std::string value = BestResultsLikeValue(variant++);
        const auto t0 = Clock::now();
        if (!f.prefs->SetString(key, value)) state.SkipWithError("preference write refused");
        const auto t1 = Clock::now();
        RewriteFile(f.dir.path, f.dirFd, key + value);
        const auto t2 = Clock::now();
        prefTime += t1 - t0;
        fileTime += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    const double prefUs = std::chrono::duration<double, std::micro>(prefTime).count() / n;
    const double fileUs = std::chrono::duration<double, std::micro>(fileTime).count() / n;
    state.counters["pref_us"] = prefUs;
    state.counters["file_us"] = fileUs;
    state.counters["ratio"] = prefUs / fileUs;
}
BENCHMARK(BM_PreferenceWriteVsFileRewrite)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

// Each alone, for the plain figures.
void BM_PreferenceWrite(benchmark::State& state) {
    Fixture f;
    int variant = 0;
    for (auto _ : state) {
        if (!f.prefs->SetString("bestResults", BestResultsLikeValue(variant++))) {
            state.SkipWithError("preference write refused");
        }
    }
}
BENCHMARK(BM_PreferenceWrite)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->UseRealTime();

void BM_FileRewriteWithFsync(benchmark::State& state) {
    Fixture f;
    int variant = 0;
    for (auto _ : state) RewriteFile(f.dir.path, f.dirFd, "bestResults" + BestResultsLikeValue(variant++));
}
BENCHMARK(BM_FileRewriteWithFsync)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->UseRealTime();

// A read from the in-memory copy, for scale.
void BM_PreferenceRead(benchmark::State& state) {
    Fixture f;
    f.prefs->SetString("bestResults", BestResultsLikeValue(0));
    for (auto _ : state) benchmark::DoNotOptimize(f.prefs->GetString("bestResults"));
}
BENCHMARK(BM_PreferenceRead);

}  // namespace
