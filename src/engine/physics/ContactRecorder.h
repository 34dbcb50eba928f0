#pragma once
// ContactRecorder: Box2D's contact listener for one world. During a step it only records: each touch
// that begins, with both colliders, the bodies' velocities at the contact (taken as the touch begins,
// before the solver resolves the impact) and the contact points. The world delivers the records after
// the step. A touch is one begin per collider pair, however many Box2D contacts stand for it (a chain
// has one per segment; a shape in several pieces one per piece).
#include <box2d/b2_world_callbacks.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Body;
class Collider;

class ContactRecorder : public b2ContactListener {
public:
    struct Record {
        Ref<Collider> a, b;
        Ref<Body> bodyA, bodyB;     // null on the static ground
        Vec2 velocityA, velocityB;  // at the contact as it began (units/s)
        std::array<Vec2, 2> points{};
        std::array<float, 2> separations{};
        int pointCount = 0;
        Vec2 normal;  // from a towards b
        bool trigger = false;
    };

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    std::vector<Record>& Records() { return records; }
    // Number of collider pairs touching through more than one Box2D contact (for tests).
    size_t TrackedPairs() const { return pairTouches.size(); }

private:
    struct PairHash {
        size_t operator()(const std::pair<uintptr_t, uintptr_t>& p) const {
            return std::hash<uintptr_t>()(p.first * 31u + p.second);
        }
    };
    // True when this Box2D contact starts a new touch of its collider pair.
    bool CountBegin(const Collider& a, const Collider& b);
    void CountEnd(const Collider& a, const Collider& b);

    std::vector<Record> records;
    std::unordered_map<std::pair<uintptr_t, uintptr_t>, int, PairHash> pairTouches;
};

}  // namespace engine
