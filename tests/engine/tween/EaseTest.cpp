// Eases: every ease starts at 0 and ends at 1, the in-out ones pass the middle at 0.5, Back overshoots,
// and names read back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::Easing;

// Turns a loop index into an ease without a range check. The loops below rely on the values
// running from 0 to kCount - 1 without gaps.
Ease At(int i) { return static_cast<Ease>(i); }

TEST(EaseTest, EveryEaseIsZeroAtZeroAndOneAtOne) {
    for (int i = 0; i < Easing::kCount; ++i) {
        // Adds the ease's name to a failure, which would otherwise show only numbers from
        // somewhere in the loop.
        SCOPED_TRACE(std::string(Easing::Name(At(i))));
        EXPECT_NEAR(Easing::Evaluate(At(i), 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(At(i), 1.0f), 1.0f, 1e-5f);
    }
}

TEST(EaseTest, InOutEasesPassTheMiddleAtHalfAndAreSymmetric) {
    for (int i = 0; i < Easing::kCount; ++i) {
        std::string name(Easing::Name(At(i)));
        // rfind with position 0 can match only at the start, so this keeps just the names
        // beginning with "InOut".
        if (name.rfind("InOut", 0) != 0) continue;
        SCOPED_TRACE(name);
        EXPECT_NEAR(Easing::Evaluate(At(i), 0.5f), 0.5f, 1e-5f);
        for (float t : {0.1f, 0.3f, 0.45f}) {
            // Point symmetry about (0.5, 0.5): the value at 0.1 and the value at 0.9 must add up
            // to 1.
            EXPECT_NEAR(Easing::Evaluate(At(i), t), 1.0f - Easing::Evaluate(At(i), 1.0f - t), 1e-4f) << t;
        }
    }
}

TEST(EaseTest, InAndOutFormsMirrorEachOther) {
    // out(t) = 1 - in(1 - t) for every family.
    for (int i = 1; i < Easing::kCount; i += 3) {
        Ease in = At(i);
        Ease out = At(i + 1);
        SCOPED_TRACE(std::string(Easing::Name(in)));
        for (float t : {0.1f, 0.25f, 0.5f, 0.8f}) {
            EXPECT_NEAR(Easing::Evaluate(out, t), 1.0f - Easing::Evaluate(in, 1.0f - t), 1e-4f) << t;
        }
    }
}

TEST(EaseTest, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Worked out by hand from the formulas: OutQuad at 0.5 is 1 - 0.5² = 0.75, InExpo at 0.5 is
    // 2^-5 = 1/32, and OutCirc at 0.5 is √(1 - 0.25).
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutSine, 1.0f / 3.0f, 0.5f},
        {Ease::InOutSine, 0.25f, (1.0f - std::sqrt(0.5f)) * 0.5f},
        {Ease::InExpo, 0.5f, 1.0f / 32.0f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << Easing::Name(c.ease) << " at " << c.t;
    }
}

TEST(EaseTest, OutBackOvershootsAndInBackDipsBelowZero) {
    float peak = 0.0f;
    float dip = 0.0f;
    // Steps of 0.01 come close enough to the true extremes for the tolerance of 0.01 below.
    for (int i = 1; i < 100; ++i) {
        float t = static_cast<float>(i) / 100.0f;
        peak = std::max(peak, Easing::Evaluate(Ease::OutBack, t));
        dip = std::min(dip, Easing::Evaluate(Ease::InBack, t));
    }
    // The standard overshoot of 1.70158 peaks about 10 % past the end.
    EXPECT_NEAR(peak, 1.1f, 0.01f);
    // InBack mirrors OutBack, so it dips as far below 0 as the other rises above 1.
    EXPECT_NEAR(dip, -0.1f, 0.01f);
    // A larger overshoot pulls further.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.6f, 3.0f), Easing::Evaluate(Ease::OutBack, 0.6f));
}

TEST(EaseTest, PlainEasesRiseSteadily) {
    // Only eases without a turn back belong in this list; Back would fail, since it leaves the
    // range and returns.
    for (Ease e : {Ease::Linear, Ease::InSine, Ease::OutQuad, Ease::InOutCubic, Ease::OutQuint,
                   Ease::InOutExpo, Ease::InCirc}) {
        float previous = 0.0f;
        for (int i = 1; i <= 50; ++i) {
            float v = Easing::Evaluate(e, static_cast<float>(i) / 50.0f);
            // Equal neighbours are allowed, because a flat stretch can round to the same float.
            EXPECT_GE(v, previous) << Easing::Name(e) << " at step " << i;
            previous = v;
        }
    }
}

TEST(EaseTest, NamesReadBackWhateverTheirCase) {
    for (int i = 0; i < Easing::kCount; ++i) {
        EXPECT_EQ(Easing::FromName(Easing::Name(At(i))), At(i));
    }
    EXPECT_EQ(Easing::FromName("outback"), Ease::OutBack);
    EXPECT_EQ(Easing::FromName("INOUTSINE"), Ease::InOutSine);
    // The whole name has to match: one extra letter gives an empty result, not the nearest ease.
    EXPECT_FALSE(Easing::FromName("OutBackk").has_value());
    EXPECT_FALSE(Easing::FromName("").has_value());
}

TEST(EaseTest, DefaultIsOutQuad) { EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad); }

}  // namespace
