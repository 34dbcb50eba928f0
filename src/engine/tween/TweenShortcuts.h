#pragma once
// TweenShortcuts: one-line tweens of a transform (world and local position, scale, rotation) and of
// colours and alpha on any object, through getter/setter functions or a field. Transform tweens target
// the transform's scene object, so destroying that object ends them and Kill(transform) finds them.
#include <functional>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class Transform;

class TweenShortcuts {
public:
    // World position; the Vec2 forms keep z.
    static Tween DoMove(Transform& transform, Vec3 to, float duration);
    static Tween DoMove(Transform& transform, Vec2 to, float duration);
    static Tween DoMoveX(Transform& transform, float to, float duration);
    static Tween DoMoveY(Transform& transform, float to, float duration);
    // Local position; the Vec2 forms keep z.
    static Tween DoLocalMove(Transform& transform, Vec3 to, float duration);
    static Tween DoLocalMove(Transform& transform, Vec2 to, float duration);
    static Tween DoLocalMoveX(Transform& transform, float to, float duration);
    static Tween DoLocalMoveY(Transform& transform, float to, float duration);
    // Local scale; the float form scales x, y and z alike.
    static Tween DoScale(Transform& transform, Vec3 to, float duration);
    static Tween DoScale(Transform& transform, float to, float duration);
    // Rotation in degrees (world or local); not wrapped, so 360 turns once.
    static Tween DoRotate(Transform& transform, float degrees, float duration);
    static Tween DoLocalRotate(Transform& transform, float degrees, float duration);

    // Colour or alpha of any object through its getter and setter; the alpha tween keeps the colour's
    // red, green and blue as they are at each step.
    static Tween DoColor(Object& target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                         float duration);
    // Any callables: when each holds no more than a pointer, the tween keeps them without allocating.
    template <typename Get, typename Set>
    static Tween DoFade(Object& target, Get get, Set set, float alpha, float duration) {
        return TweenManager::Get().To([get] { return get().a; }, [get, set](float a) { set(get().WithAlpha(a)); },
                                      alpha, duration, Ref<Object>(target));
    }

    // The same through a field: DoColor(image, &Image::color, Color{1, 0, 0}, 0.4f).
    template <typename O>
    static Tween DoColor(O& target, Color O::*field, Color to, float duration) {
        static_assert(std::is_base_of_v<Object, O>);
        O* object = &target;  // not owning; the tween stops calling these once the target is gone
        return DoColor(
            target, [object, field] { return object->*field; },
            [object, field](Color c) { object->*field = c; }, to, duration);
    }
    template <typename O>
    static Tween DoFade(O& target, Color O::*field, float alpha, float duration) {
        static_assert(std::is_base_of_v<Object, O>);
        O* object = &target;  // not owning
        return DoFade(
            target, [object, field] { return object->*field; },
            [object, field](Color c) { object->*field = c; }, alpha, duration);
    }
    // Any float, Vec2, Vec3 or Color field: DoField(rect, &RectTransform::anchoredPosition, Vec2{0, 80},
    // 0.5f).
    template <typename O, typename T>
    static Tween DoField(O& target, T O::*field, T to, float duration) {
        static_assert(std::is_base_of_v<Object, O>);
        O* object = &target;  // not owning
        return TweenManager::Get().To([object, field] { return object->*field; },
                                      [object, field](T v) { object->*field = v; }, to, duration,
                                      Ref<Object>(static_cast<Object&>(target)));
    }
    // Any property with a getter and a setter method: DoProperty(rect, &RectTransform::AnchoredPosition,
    // &RectTransform::SetAnchoredPosition, Vec2{0, 0}, 0.4f).
    template <typename O, typename T, typename GetResult, typename SetArg>
    static Tween DoProperty(O& target, GetResult (O::*get)() const, void (O::*set)(SetArg), T to,
                            float duration) {
        static_assert(std::is_base_of_v<Object, O>);
        O* object = &target;  // not owning
        return TweenManager::Get().To([object, get] { return static_cast<T>((object->*get)()); },
                                      [object, set](T v) { (object->*set)(v); }, to, duration,
                                      Ref<Object>(static_cast<Object&>(target)));
    }
};

}  // namespace engine
