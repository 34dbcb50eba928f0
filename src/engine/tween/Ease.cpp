/*
 * Turns normalised time into eased progress with closed-form curves and maps the ease values to
 * their names and back. Evaluate picks one formula per ease; the power and bounce families share
 * the small helpers above it, and the rest are written out in the switch. In-out eases join two
 * half-size curves, which meet at 0.5 when t is 0.5. Nothing here keeps state, and Evaluate does
 * not clamp t, so keeping it in [0, 1] is up to the caller.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {

// clang-format off
constexpr std::array<std::string_view, Easing::kCount> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};
// clang-format on

float OutBounce(float t) {
    // Four parabolic hops whose heights fall off; 7.5625 = 2.75² makes the first arc reach 1 at t = 1/2.75.
    constexpr float kN = 7.5625f;
    constexpr float kD = 2.75f;
    // Each later hop shifts t to the middle of its arc and adds that arc's lowest value, so
    // neighbouring arcs meet at 1. At t = 2/2.75 the second hop gives 7.5625 * (0.5/2.75)² + 0.75
    // = 0.25 + 0.75 = 1. Changing one constant alone opens a jump between hops.
    if (t < 1.0f / kD) return kN * t * t;
    if (t < 2.0f / kD) {
        t -= 1.5f / kD;
        return kN * t * t + 0.75f;
    }
    if (t < 2.5f / kD) {
        t -= 2.25f / kD;
        return kN * t * t + 0.9375f;
    }
    // The last hop is centred on 2.625/2.75 and ends at exactly 1: 0.015625 + 0.984375 at t = 1.
    t -= 2.625f / kD;
    return kN * t * t + 0.984375f;
}

// t^n by multiplication (n is 2 to 5): far cheaper than powf, and these run for every tween each frame.
float Pow(float t, int n) {
    float r = t;
    // n = 1 skips the loop and gives t itself, which InOutPow needs for its factor when n is 2.
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

// In, out and in-out forms of t^n.
float InPow(float t, int n) { return Pow(t, n); }
// The in form turned around both axes: OutPow(0.25, 2) = 1 - 0.75² = 0.4375.
float OutPow(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
float InOutPow(float t, int n) {
    // The factor 2^(n-1) brings the first half to 0.5 at the middle. With n = 3, t = 0.25 gives 4
    // * 0.015625 = 0.0625, and t = 0.75 gives the mirrored 0.9375.
    if (t < 0.5f) return Pow(2.0f, n - 1) * Pow(t, n);
    return 1.0f - Pow(-2.0f * t + 2.0f, n) * 0.5f;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t, float overshoot) {
    // The elastic eases ring at a period of a third (in/out) or 4/9 (in-out) of the tween.
    constexpr float kElastic = 2.0f * kPi / 3.0f;
    constexpr float kElasticInOut = 2.0f * kPi / 4.5f;
    const float s = overshoot;
    // In-out Back squeezes each pull into half the time and half the height, so it uses a larger
    // factor: 1.70158 becomes about 2.595.
    const float sInOut = overshoot * 1.525f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            // 2^-10 is about 0.001 and not 0, so without the test the curve would start with a
            // small step. The other Expo eases pin their ends for the same reason.
            return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f
                            : (2.0f - std::exp2(-20.0f * t + 10.0f)) * 0.5f;
        case Ease::InCirc:
            // max keeps the square root real when rounding carries t slightly past 1; a negative
            // argument would give NaN.
            return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
        case Ease::OutCirc:
            return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t))) * 0.5f
                            : (std::sqrt(std::max(0.0f, 1.0f - Pow(-2.0f * t + 2.0f, 2))) + 1.0f) * 0.5f;
        case Ease::InBack:
            // Dips below 0 before rising: t = 0.5 with the default overshoot gives about 0.338 -
            // 0.425 = -0.088. At t = 1 the terms leave (s + 1) - s = 1 for whatever s is passed.
            return (s + 1.0f) * t * t * t - s * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
        }
        case Ease::InOutBack:
            if (t < 0.5f) return (4.0f * t * t * ((sInOut + 1.0f) * 2.0f * t - sInOut)) * 0.5f;
            {
                // u runs from -1 to 0 over the second half; at -1 the formula gives (-1 + 2) / 2 =
                // 0.5, where the first half stops.
                float u = 2.0f * t - 2.0f;
                return (u * u * ((sInOut + 1.0f) * u + sInOut) + 2.0f) * 0.5f;
            }
        case Ease::InElastic:
            // The ends are pinned because the decaying sine is not exactly 0 or 1 at both of them.
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElastic);
        case Ease::OutElastic:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            // Swings past the end and settles: at t = 0.15 the sine is 1, so the result is 2^-1.5
            // + 1, about 1.354.
            return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElastic) + 1.0f;
        case Ease::InOutElastic:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            {
                // At t = 0.5 the sine is -1, which makes both branches below give 0.5.
                const float ring = std::sin((20.0f * t - 11.125f) * kElasticInOut);
                if (t < 0.5f) return -std::exp2(20.0f * t - 10.0f) * ring * 0.5f;
                return std::exp2(-20.0f * t + 10.0f) * ring * 0.5f + 1.0f;
            }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached only by a value outside the enum, such as one cast from a bad integer; it then runs
    // linearly.
    return t;
}

// The enum value is the index into kNames, so both lists must keep the same order, and InOutBounce
// must stay last because kCount is derived from it. A value out of range gives an empty view.
std::string_view Easing::Name(Ease ease) {
    int i = static_cast<int>(ease);
    return i >= 0 && i < kCount ? kNames[static_cast<size_t>(i)] : std::string_view{};
}

std::optional<Ease> Easing::FromName(std::string_view name) {
    for (int i = 0; i < kCount; ++i) {
        std::string_view known = kNames[static_cast<size_t>(i)];
        if (known.size() != name.size()) continue;
        bool same = true;
        for (size_t c = 0; c < name.size() && same; ++c) {
            // tolower is undefined for negative values, and a plain char may be negative, hence
            // the casts.
            same = std::tolower(static_cast<unsigned char>(known[c])) ==
                   std::tolower(static_cast<unsigned char>(name[c]));
        }
        if (same) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

}  // namespace engine
