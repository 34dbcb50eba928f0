#pragma once
// Ref<T>: the weak handle every non-owner uses. It reads null once its target is destroyed.
#include <cassert>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : anchor(target ? target->Anchor() : nullptr) {}
    Ref(T& target) : anchor(target.Anchor()) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : anchor(other.RawAnchor()) {}

    T* Get() const {
        if (!anchor || !anchor->target) return nullptr;
        return static_cast<T*>(anchor->target);
    }
    T* operator->() const {
        T* p = Get();
        assert(p && "dereferencing a null Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { anchor.reset(); }

    const std::shared_ptr<ObjectAnchor>& RawAnchor() const { return anchor; }

private:
    std::shared_ptr<ObjectAnchor> anchor;
};

// Downcast of a ref; null when the target is not a U.
template <typename U, typename T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

}  // namespace engine
