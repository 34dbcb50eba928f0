#pragma once
// Object: base of everything a Ref can point at (scene objects and behaviours).
// Each object owns an anchor that outlives it; refs hold the anchor and read null once the object
// is gone, so a ref never dangles. The anchor is the generation check: every lifetime gets an anchor
// of its own, so an object made later at the same address (a reused slot) is never reached through a
// ref to the one before it.
#include <memory>
#include <string>

namespace engine {

class Object;

struct ObjectAnchor {
    Object* target = nullptr;  // not owning; cleared when the object is destroyed
};

class Object {
public:
    Object() : anchor(std::make_shared<ObjectAnchor>(ObjectAnchor{this})) {}
    virtual ~Object() { anchor->target = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<ObjectAnchor>& Anchor() const { return anchor; }

private:
    std::shared_ptr<ObjectAnchor> anchor;
};

}  // namespace engine
