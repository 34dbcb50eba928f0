/*
 * Works out a tween's change once in Begin, then in Apply writes a share of it. Both visit the
 * channel that is set, so one body serves floats, vectors and colours through the Add, Sub and
 * Scale overloads, and an empty channel does nothing.
 */
#include "engine/tween/TweenValue.h"

namespace engine {
namespace {

float Add(float a, float b) { return a + b; }
Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
float Sub(float a, float b) { return a - b; }
Vec2 Sub(Vec2 a, Vec2 b) { return a - b; }
Vec3 Sub(Vec3 a, Vec3 b) { return a - b; }
Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
float Scale(float a, float s) { return a * s; }
Vec2 Scale(Vec2 a, float s) { return a * s; }
Vec3 Scale(Vec3 a, float s) { return a * s; }
Color Scale(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

}  // namespace

void TweenValue::Begin(bool relative) {
    std::visit(
        [relative](auto& c) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(c)>, std::monostate>) {
                using T = decltype(c.start);
                if (relative) {
                    // The change is the value given; start is only used when there is no getter.
                    c.change = c.end;
                    if (!c.hasFrom) c.start = c.get ? c.get() : T{};
                    return;
                }
                if (!c.hasFrom) c.start = c.get ? c.get() : T{};
                // From 2 to 10 the change is 8, so eased 0.25 later writes 4.
                c.change = Sub(c.end, c.start);
            }
        },
        channel);
}

void TweenValue::Apply(float eased, bool relative, float& lastEased) {
    std::visit(
        [&](auto& c) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(c)>, std::monostate>) {
                if (!c.set) return;
                if (relative && c.get) {
                    // With a change of 10, going from eased 0.2 to 0.5 adds 3; an easing that
                    // swings back gives a negative step.
                    c.set(Add(c.get(), Scale(c.change, eased - lastEased)));
                } else {
                    // Computing from the fixed start each time keeps rounding errors from adding
                    // up.
                    c.set(Add(c.start, Scale(c.change, eased)));
                }
                lastEased = eased;
            }
        },
        channel);
}

}  // namespace engine
