#pragma once
// FrameTimes: how long each frame of a run took, for --stats: the median, 90th and 99th percentiles and
// the slowest, which show hitches that a mean hides.
#include <cstdint>
#include <vector>

namespace game {

class FrameTimes {
public:
    struct Summary {
        double median = 0.0, p90 = 0.0, p99 = 0.0, max = 0.0;  // milliseconds
    };

    FrameTimes();
    void Add(double milliseconds);
    int64_t Count() const { return static_cast<int64_t>(times.size()); }
    // Nearest-rank percentiles of the frames so far (all zero before the first frame).
    Summary Summarise() const;

private:
    std::vector<float> times;
};

}  // namespace game
