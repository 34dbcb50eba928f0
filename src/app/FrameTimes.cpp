#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// An hour at 60 frames a second: a recording that never grows in the frame loop of an ordinary run.
constexpr size_t kReservedFrames = 216000;
}  // namespace

FrameTimes::FrameTimes() { times.reserve(kReservedFrames); }

void FrameTimes::Add(double milliseconds) { times.push_back(static_cast<float>(milliseconds)); }

FrameTimes::Summary FrameTimes::Summarise() const {
    Summary s;
    if (times.empty()) return s;
    std::vector<float> sorted(times);
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest time that at least q of the frames do not exceed.
    auto rank = [&](double q) {
        const auto k = static_cast<size_t>(std::ceil(q * static_cast<double>(sorted.size())));
        return static_cast<double>(sorted[std::clamp<size_t>(k, 1, sorted.size()) - 1]);
    };
    s.median = rank(0.5);
    s.p90 = rank(0.9);
    s.p99 = rank(0.99);
    s.max = sorted.back();
    return s;
}

}  // namespace game
