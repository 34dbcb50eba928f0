#pragma once
// TweenValue: the value one tween animates (a float, a 2D or 3D vector or a colour): how it is read and
// written, where it starts and where it goes.
#include <functional>
#include <variant>

#include "engine/core/Math.h"

namespace engine {

class TweenValue {
public:
    template <typename T>
    using Getter = std::function<T()>;
    template <typename T>
    using Setter = std::function<void(T)>;

    // end is the end value, or the change for a relative tween.
    template <typename T>
    void Assign(Getter<T> get, Setter<T> set, T end) {
        channel = Channel<T>{std::move(get), std::move(set), T{}, end, T{}, false};
    }
    // Fixes the start instead of reading it when the tween begins; false when T is not the tween's type.
    template <typename T>
    bool SetFrom(T start) {
        auto* c = std::get_if<Channel<T>>(&channel);
        if (!c) return false;
        c->start = start;
        c->hasFrom = true;
        return true;
    }
    bool Empty() const { return channel.index() == 0; }
    void Clear() { channel = std::monostate{}; }

    // Called when the tween begins: an absolute tween reads its start (the From value, else the getter,
    // else zero) and works out its change; a relative one keeps its change as given.
    void Begin(bool relative);
    // Writes the value at eased progress. A relative tween adds the progress made since lastEased to the
    // value it reads now, so several relative tweens on one value add up; lastEased is updated.
    void Apply(float eased, bool relative, float& lastEased);

private:
    template <typename T>
    struct Channel {
        Getter<T> get;
        Setter<T> set;
        T start;
        T end;
        T change;
        bool hasFrom;
    };
    std::variant<std::monostate, Channel<float>, Channel<Vec2>, Channel<Vec3>, Channel<Color>> channel;
};

}  // namespace engine
