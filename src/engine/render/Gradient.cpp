/*
 * Keeps colour and alpha as two independent key lists, samples each with the same template and
 * joins the results. SetKeys sorts both lists, which the binary search in Sample relies on; the
 * constructor and Between go through it as well.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace engine {
namespace {

// The value of sorted keys at t: blended between neighbours, or the next key's value when fixed.
template <typename Key, typename Value, typename Get, typename Mix>
Value Sample(const std::vector<Key>& keys, float t, Gradient::Mode mode, Value none, Get get, Mix mix) {
    if (keys.empty()) return none;
    // Outside the keys the end values hold. Past these two returns, a numeric t lies strictly
    // between the first and last key, so the key found below has a predecessor.
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    auto next =
        std::lower_bound(keys.begin(), keys.end(), t, [](const Key& k, float v) { return k.time < v; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    // With keys at 0.2 and 0.6, t = 0.3 takes the 0.6 key's value when fixed, and a quarter of the
    // way between them when blended.
    if (mode == Gradient::Mode::Fixed || b.time <= a.time) return get(b);
    return mix(get(a), get(b), (t - a.time) / (b.time - a.time));
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> c, std::vector<GradientAlphaKey> a, Mode m) : mode(m) {
    SetKeys(std::move(c), std::move(a));
}

Gradient Gradient::Between(Color a, Color b) {
    return Gradient({{a, 0.0f}, {b, 1.0f}}, {{a.a, 0.0f}, {b.a, 1.0f}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> c, std::vector<GradientAlphaKey> a) {
    colorKeys = std::move(c);
    alphaKeys = std::move(a);
    // Stable, so keys sharing a time keep their given order, which makes a hard step from the
    // first to the last of them.
    std::stable_sort(colorKeys.begin(), colorKeys.end(),
                     [](const auto& x, const auto& y) { return x.time < y.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(),
                     [](const auto& x, const auto& y) { return x.time < y.time; });
}

Color Gradient::Evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    Color rgb = Sample(
        colorKeys, t, mode, Color{1, 1, 1, 1}, [](const GradientColorKey& k) { return k.color; },
        [](Color x, Color y, float f) { return Color::Lerp(x, y, f); });
    float alpha = Sample(
        alphaKeys, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float x, float y, float f) { return x + (y - x) * f; });
    return rgb.WithAlpha(alpha);
}

Color Gradient::RandomColor() const { return Evaluate(Random::Value()); }

}  // namespace engine
