// FrameTimes: the percentiles --stats prints, nearest rank, so a few slow frames among many show in the
// 99th percentile and the slowest, never in the median.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FrameTimes.h"

namespace {

struct PercentileCase {
    std::string name;
    std::vector<double> frames;
    game::FrameTimes::Summary expected;
};

std::vector<double> Repeat(double ms, int n) { return std::vector<double>(static_cast<size_t>(n), ms); }

std::vector<double> Join(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<double> OneToHundred() {
    std::vector<double> v;
    for (int i = 100; i >= 1; --i) v.push_back(i);  // out of order: the summary sorts
    return v;
}

class FrameTimesTest : public ::testing::TestWithParam<PercentileCase> {};

TEST_P(FrameTimesTest, SummaryIsTheNearestRankPercentiles) {
    const PercentileCase& c = GetParam();
    game::FrameTimes times;
    for (double ms : c.frames) times.Add(ms);
    const game::FrameTimes::Summary s = times.Summarise();
    EXPECT_EQ(times.Count(), static_cast<int64_t>(c.frames.size()));
    EXPECT_FLOAT_EQ(s.median, c.expected.median);
    EXPECT_FLOAT_EQ(s.p90, c.expected.p90);
    EXPECT_FLOAT_EQ(s.p99, c.expected.p99);
    EXPECT_FLOAT_EQ(s.max, c.expected.max);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FrameTimesTest,
    ::testing::Values(
        PercentileCase{"NoFrames", {}, {0, 0, 0, 0}}, PercentileCase{"OneFrame", {5.0}, {5, 5, 5, 5}},
        PercentileCase{"OneToHundred", OneToHundred(), {50, 90, 99, 100}},
        // One hitch in a hundred frames is the slowest, but the 99th is an ordinary frame.
        PercentileCase{"OneHitchInAHundred", Join(Repeat(2.0, 99), {40.0}), {2, 2, 2, 40}},
        // Three in two hundred reach the 99th percentile.
        PercentileCase{"ThreeHitchesInTwoHundred", Join(Repeat(2.0, 197), Repeat(30.0, 3)), {2, 2, 30, 30}},
        PercentileCase{"SlowTenth", Join(Repeat(1.0, 89), Repeat(9.0, 11)), {1, 9, 9, 9}}),
    [](const ::testing::TestParamInfo<PercentileCase>& info) { return info.param.name; });

}  // namespace
