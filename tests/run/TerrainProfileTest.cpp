// The ground line simplified for Box2D: a straight or gently curved stretch becomes one long edge, a
// bend sharper than the tolerance keeps its point, the ends stay, and the result never strays further
// from the original line than the tolerance.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "run/TerrainProfile.h"

namespace {

using engine::Vec2;
using game::TerrainProfile;

// y = f(x) sampled once a metre from x0 to x1, as the level generator writes the ground.
template <typename F>
std::vector<Vec2> Sampled(float x0, float x1, F f) {
    std::vector<Vec2> out;
    for (float x = x0; x <= x1 + 1e-4f; x += 1.0f) out.push_back({x, f(x)});
    return out;
}

struct SimplifyCase {
    std::string name;
    std::vector<Vec2> line;
    std::vector<Vec2> expected;  // empty: only the general promises are checked
};

class SimplifiedTest : public ::testing::TestWithParam<SimplifyCase> {};

TEST_P(SimplifiedTest, KeepsTheEndsAndStaysWithinTheTolerance) {
    const SimplifyCase& c = GetParam();
    const TerrainProfile original(c.line);
    const TerrainProfile simple = original.Simplified(0.01f);
    ASSERT_GE(simple.Points().size(), 2u);
    EXPECT_EQ(simple.Points().front(), c.line.front());
    EXPECT_EQ(simple.Points().back(), c.line.back());
    if (!c.expected.empty()) {
        EXPECT_EQ(simple.Points(), c.expected);
    }
    for (const Vec2& p : c.line) EXPECT_LE(simple.DistanceTo(p), 0.01f + 1e-5f) << "x " << p.x;
    for (const Vec2& p : simple.Points()) EXPECT_LE(original.DistanceTo(p), 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SimplifiedTest,
    ::testing::Values(
        SimplifyCase{"Flat", Sampled(0, 40, [](float) { return 2.0f; }), {{0, 2}, {40, 2}}},
        SimplifyCase{"Ramp", Sampled(-5, 5, [](float x) { return 0.5f * x; }), {{-5, -2.5f}, {5, 2.5f}}},
        // A bump 3 cm high in the middle of a flat: its top and both feet stay.
        SimplifyCase{"Bump",
                     {{0, 0}, {1, 0}, {2, 0.03f}, {3, 0}, {4, 0}},
                     {{0, 0}, {1, 0}, {2, 0.03f}, {3, 0}, {4, 0}}},
        // Half a centimetre: the flat edge passes within the tolerance of it.
        SimplifyCase{"Ripple", {{0, 0}, {1, 0}, {2, 0.005f}, {3, 0}, {4, 0}}, {{0, 0}, {4, 0}}},
        SimplifyCase{"Hill", Sampled(-30, 30, [](float x) { return 4.0f * std::cos(x / 10.0f); }), {}},
        SimplifyCase{"Valley", Sampled(0, 60, [](float x) { return 0.02f * (x - 30.0f) * (x - 30.0f); }), {}},
        SimplifyCase{"TwoPoints", {{0, 0}, {1, 1}}, {{0, 0}, {1, 1}}}),
    [](const ::testing::TestParamInfo<SimplifyCase>& info) { return info.param.name; });

TEST(TerrainProfileTest, ACurveKeepsFewerPointsTheGentlerItBends) {
    auto kept = [](float radius) {
        // An arc of the given radius (metres) sampled a metre apart over 40 m.
        return TerrainProfile(Sampled(-20, 20, [&](float x) { return -x * x / (2.0f * radius); }))
            .Simplified(0.01f)
            .Points()
            .size();
    };
    EXPECT_LT(kept(400.0f), kept(100.0f));
    EXPECT_LT(kept(100.0f), kept(20.0f));
    // An edge may span about sqrt(8 r tolerance) metres: 5.7 m at 400 m, 1.3 m at 20 m.
    EXPECT_LE(kept(400.0f), 9u);
    EXPECT_GE(kept(20.0f), 30u);
}

}  // namespace
