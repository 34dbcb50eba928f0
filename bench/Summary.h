#pragma once
// Summary: the figures the speed budgets are judged by, published by the benchmarks of one run and
// printed side by side after the last of them (BenchMain.cpp), whichever of them the filter ran.
#include <time.h>

#include <map>
#include <string>

namespace bench_support {

inline std::map<std::string, double>& Figures() {
    static std::map<std::string, double> figures;
    return figures;
}

inline void Publish(const std::string& name, double value) { Figures()[name] = value; }

// Processor seconds this thread has used: on a shared, loaded machine far steadier than the wall clock.
inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

}  // namespace bench_support
