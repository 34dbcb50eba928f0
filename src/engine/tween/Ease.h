#pragma once
// Ease: the easing curves a tween can follow, and Easing, which evaluates them and maps them to names.
#include <optional>
#include <string_view>

namespace engine {

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

// What a tween follows when no ease is named.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// How far the Back eases pull past their ends (the usual 10 % overshoot).
inline constexpr float kDefaultOvershoot = 1.70158f;

// Easing: evaluation of the eases on normalised time, and their names for content files.
class Easing {
public:
    static constexpr int kCount = static_cast<int>(Ease::InOutBounce) + 1;

    // Progress (0 at t = 0, 1 at t = 1; Back and Elastic leave [0, 1] in between) for t in [0, 1].
    // overshoot only affects the Back eases.
    static float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);
    // "OutBack" and the like.
    static std::string_view Name(Ease ease);
    // Case-insensitive inverse of Name ("outBack" and "OUTBACK" both read as OutBack).
    static std::optional<Ease> FromName(std::string_view name);
};

}  // namespace engine
