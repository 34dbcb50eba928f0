#pragma once
// TweenId: what a tween is found by again: a text ("BGM"), a number, or an object's identity.
// An object id matches tweens tagged with that object and tweens whose target is that object.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

class TweenId {
public:
    enum class Kind : uint8_t { None, Text, Number, Object };

    TweenId() = default;
    TweenId(const char* text) : kind(text ? Kind::Text : Kind::None), text(text ? text : "") {}
    TweenId(std::string_view t) : kind(Kind::Text), text(t) {}
    TweenId(const std::string& t) : kind(Kind::Text), text(t) {}
    // Any integer type (tags drawn with Random::Range, instance numbers, …).
    template <typename I, typename = std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>>
    TweenId(I value) : kind(Kind::Number), number(static_cast<int64_t>(value)) {}
    TweenId(const Object& object) : kind(Kind::Object), anchor(object.Anchor()) {}
    TweenId(const Object* object)
        : kind(object ? Kind::Object : Kind::None), anchor(object ? object->Anchor() : nullptr) {}
    // A transform stands for the object that owns it (transform tweens target that object).
    TweenId(const Transform& transform);
    template <typename T>
    TweenId(const Ref<T>& ref) : TweenId(static_cast<const Object*>(ref.Get())) {}

    Kind GetKind() const { return kind; }
    bool IsNone() const { return kind == Kind::None; }
    // The object's identity; stays unique while this id is held, even after the object is gone.
    const ObjectAnchor* ObjectKey() const { return anchor.get(); }
    const std::string& Text() const { return text; }
    int64_t Number() const { return number; }

    bool operator==(const TweenId& other) const;

private:
    Kind kind = Kind::None;
    std::string text;
    int64_t number = 0;
    std::shared_ptr<ObjectAnchor> anchor;
};

}  // namespace engine
