#pragma once
// Summary: the figures the speed budgets are judged by, published by the benchmarks of one run and
// printed side by side after the last of them (BenchMain.cpp), whichever of them the filter ran.
#include <map>
#include <string>

namespace bench_support {

inline std::map<std::string, double>& Figures() {
    static std::map<std::string, double> figures;
    return figures;
}

inline void Publish(const std::string& name, double value) { Figures()[name] = value; }

}  // namespace bench_support
