// Keyframe curves (cubic Hermite between keys, held outside them) and colour gradients.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Random.h"
#include "engine/render/Curve.h"
#include "engine/render/Gradient.h"

namespace {

using engine::Color;
using engine::Curve;
using engine::Gradient;
using engine::Keyframe;

// A key is time, value, slope coming in, slope going out. The uneven spacing of 0, 0.5 and 2 makes
// the lookup find the right segment instead of assuming equal steps.
TEST(CurveTest, PassesThroughItsKeysAndHoldsOutsideThem) {
    Curve c({{0.0f, 1.0f, 0.0f, 3.0f}, {0.5f, -2.0f, 1.0f, -1.0f}, {2.0f, 4.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(c.Evaluate(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), -2.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(2.0f), 4.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(-5.0f), 1.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(9.0f), 4.0f);
}

// With s the fraction of the way from a to b, the value is h00·a + h10·span·out + h01·b +
// h11·span·in. Slopes are per unit of time, hence the factor span. First case: s = 0.25 gives
// 3·0.0625 - 2·0.015625 = 0.15625.
TEST(CurveTest, HermiteValuesBetweenKeys) {
    struct Case {
        Keyframe a, b;
        float t;
        float expected;
    };
    const Case cases[] = {
        // Flat ends: smoothstep 3s² − 2s³.
        {{0, 0, 0, 0}, {1, 1, 0, 0}, 0.25f, 0.15625f},
        {{0, 0, 0, 0}, {1, 1, 0, 0}, 0.5f, 0.5f},
        // Slopes matching the chord: a straight line.
        {{0, 0, 1, 1}, {1, 1, 1, 1}, 0.3f, 0.3f},
        // Span 2, out slope 2, in slope 0, at s = 0.5: h10 = 0.125, h01 = 0.5 → 0.125·2·2 + 0.5·1.
        {{0, 0, 0, 2}, {2, 1, 0, 0}, 1.0f, 1.0f},
        // Same slope both ends, values equal: a bump of h10·span·m + h11·span·m = (0.125 − 0.125)·… = 0.
        {{1, 3, 0, 4}, {3, 3, 4, 0}, 2.0f, 3.0f},
        // In slope used at the segment's end: s = 0.75, h11 = −0.140625, span 1, m = −2 → 0.28125.
        {{0, 0, 0, 0}, {1, 0, -2, 0}, 0.75f, 0.28125f},
    };
    for (const Case& k : cases) {
        Curve c({k.a, k.b});
        EXPECT_NEAR(c.Evaluate(k.t), k.expected, 1e-5f) << "t = " << k.t;
    }
}

// Infinity put through the Hermite sum would give infinity or NaN, so a stepped segment needs its
// own branch. The new value starts exactly at the second key's time.
TEST(CurveTest, InfiniteSlopeHoldsTheKeyValueUntilTheNextKey) {
    const float inf = std::numeric_limits<float>::infinity();
    Curve c({{0, 1, 0, inf}, {1, 5, inf, 0}});
    EXPECT_FLOAT_EQ(c.Evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 5.0f);
}

TEST(CurveTest, EmptyAndSingleKeyCurves) {
    Curve empty;
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);
    // Both slopes are 1, yet the value stays 7 on either side: a lone key has no segment for its
    // slopes to act on.
    Curve one({{2, 7, 1, 1}});
    EXPECT_EQ(one.Evaluate(-1.0f), 7.0f);
    EXPECT_EQ(one.Evaluate(2.0f), 7.0f);
    EXPECT_EQ(one.Evaluate(4.0f), 7.0f);
}

TEST(CurveTest, KeysAreKeptInTimeOrder) {
    Curve c({{1, 10, 0, 0}, {0, 0, 0, 0}});
    EXPECT_EQ(c.StartTime(), 0.0f);
    EXPECT_EQ(c.EndTime(), 1.0f);
    // AddKey returns the index where the key landed: 0.5 goes between 0 and 1, at index 1, and 2.0
    // then goes last, at index 3.
    EXPECT_EQ(c.AddKey({0.5f, 3, 0, 0}), 1u);
    EXPECT_EQ(c.AddKey({2.0f, 1, 0, 0}), 3u);
    EXPECT_EQ(c.Length(), 4u);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 3.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(2.0f), 1.0f);
}

// The two keys at time 1 span no time, so dividing by that span must be avoided. Before the jump
// the curve heads for the first one's value, 1; at the shared time the second one's, 5, counts.
// Sorting therefore has to keep equal keys in their given order.
TEST(CurveTest, EqualKeyTimesMakeAJump) {
    Curve c({{0, 0, 0, 0}, {1, 1, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}});
    EXPECT_NEAR(c.Evaluate(0.999f), 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 5.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 5.0f);
}

TEST(CurveTest, Factories) {
    // Start time and value, then end time and value: the slope is (10 - 2) / 4 = 2, so time 1
    // gives 4 and time 3 gives 8.
    EXPECT_FLOAT_EQ(Curve::Linear(0, 2, 4, 10).Evaluate(1.0f), 4.0f);
    EXPECT_FLOAT_EQ(Curve::Linear(0, 2, 4, 10).Evaluate(3.0f), 8.0f);
    // Smoothstep at a quarter is 0.15625, times the rise of 2.
    EXPECT_FLOAT_EQ(Curve::EaseInOut(0, 0, 1, 2).Evaluate(0.25f), 0.3125f);
    EXPECT_FLOAT_EQ(Curve::Constant(0, 1, 0.7f).Evaluate(0.4f), 0.7f);
}

TEST(GradientTest, BlendsColourAndAlphaKeysSeparately) {
    // The colour keys stop at 0.5 while the alpha keys run to 1, so one shared key position for
    // both would give wrong values. At 0.25 the colour is halfway but alpha is just 0.25.
    Gradient g({{Color{1, 0, 0}, 0.0f}, {Color{0, 0, 1}, 0.5f}}, {{0.0f, 0.0f}, {1.0f, 1.0f}});
    Color mid = g.Evaluate(0.25f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-6f);
    EXPECT_NEAR(mid.b, 0.5f, 1e-6f);
    EXPECT_NEAR(mid.a, 0.25f, 1e-6f);
    Color late = g.Evaluate(0.75f);
    EXPECT_EQ(late.b, 1.0f) << "held after the last colour key";
    EXPECT_NEAR(late.a, 0.75f, 1e-6f);
    EXPECT_EQ(g.Evaluate(-1.0f), (Color{1, 0, 0, 0})) << "clamped below 0";
    EXPECT_EQ(g.Evaluate(2.0f), (Color{0, 0, 1, 1})) << "clamped above 1";
}

// Nothing is blended: the first key at or after the time supplies the colour. A key's own time
// still belongs to it, so 0.3 is red and 0.31 already green. Without alpha keys the result is
// opaque.
TEST(GradientTest, FixedModeTakesTheNextKey) {
    Gradient g({{Color{1, 0, 0}, 0.3f}, {Color{0, 1, 0}, 0.6f}, {Color{0, 0, 1}, 1.0f}}, {},
               Gradient::Mode::Fixed);
    EXPECT_EQ(g.Evaluate(0.1f), (Color{1, 0, 0, 1}));
    EXPECT_EQ(g.Evaluate(0.3f), (Color{1, 0, 0, 1}));
    EXPECT_EQ(g.Evaluate(0.31f), (Color{0, 1, 0, 1}));
    EXPECT_EQ(g.Evaluate(0.9f), (Color{0, 0, 1, 1}));
}

TEST(GradientTest, DefaultIsOpaqueWhiteAndKeysAreSorted) {
    EXPECT_EQ(Gradient().Evaluate(0.4f), (Color{1, 1, 1, 1}));
    // Given in reverse. Once sorted, white at 0 fades to black at 1, which leaves 0.75 at a
    // quarter.
    Gradient g({{Color{0, 0, 0}, 1.0f}, {Color{1, 1, 1}, 0.0f}}, {});
    EXPECT_NEAR(g.Evaluate(0.25f).r, 0.75f, 1e-6f);
}

TEST(GradientTest, RandomColourIsThePointAtADrawnTime) {
    Gradient g = Gradient::Between(Color{0, 0, 0, 0}, Color{1, 0.5f, 0, 1});
    // The generator's state is shared, so seeding it twice with the same number makes RandomColor
    // draw the very value read here.
    engine::Random::Seed(42);
    const float t = engine::Random::Value();
    engine::Random::Seed(42);
    EXPECT_EQ(g.RandomColor(), g.Evaluate(t));
    // Draws spread over the range.
    float lowest = 1.0f, highest = 0.0f;
    // The draws continue from the fixed seed, so the extremes found are the same on each run and
    // the bounds below cannot fail by chance.
    for (int i = 0; i < 200; ++i) {
        Color c = g.RandomColor();
        EXPECT_NEAR(c.g, c.r * 0.5f, 1e-6f) << "on the gradient";
        lowest = std::min(lowest, c.r);
        highest = std::max(highest, c.r);
    }
    EXPECT_LT(lowest, 0.1f);
    EXPECT_GT(highest, 0.9f);
}

}  // namespace
