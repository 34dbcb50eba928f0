/*
 * Turns Box2D's contact callbacks into a list of records, one per new touch. BeginContact finds
 * the colliders through the fixtures' user data, asks CountBegin whether the pair was already
 * touching, then stores velocities and points. EndContact only lowers the count. Begins and ends
 * must stay matched, because pairTouches decides whether a later begin is recorded.
 */
#include "engine/physics/ContactRecorder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMath.h"

namespace engine {

namespace {

Collider* ColliderOf(b2Fixture* f) {  // not owning
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

Body* BodyOf(b2Fixture* f) {  // not owning
    return reinterpret_cast<Body*>(f->GetBody()->GetUserData().pointer);
}

// Orders the two addresses so that a pair has one key, whichever fixture Box2D calls A.
std::pair<uintptr_t, uintptr_t> Key(const Collider& a, const Collider& b) {
    auto x = reinterpret_cast<uintptr_t>(&a), y = reinterpret_cast<uintptr_t>(&b);
    return x < y ? std::pair{x, y} : std::pair{y, x};
}

}  // namespace

bool ContactRecorder::CountBegin(const Collider& a, const Collider& b) {
    // With no multiContact collider in the pair, the map is skipped and each begin counts as a new
    // touch.
    if (!a.multiContact && !b.multiContact) return true;
    return ++pairTouches[Key(a, b)] == 1;
}

void ContactRecorder::CountEnd(const Collider& a, const Collider& b) {
    if (!a.multiContact && !b.multiContact) return;
    auto it = pairTouches.find(Key(a, b));
    if (it == pairTouches.end()) return;
    // A body sliding over two chain segments counts 1 (recorded), 2 (not recorded), 1, then 0,
    // where the entry goes and the next begin is recorded again.
    if (--it->second <= 0) pairTouches.erase(it);
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider* a = ColliderOf(fa);
    Collider* b = ColliderOf(fb);
    if (!a || !b) return;
    if (!CountBegin(*a, *b)) return;

    Record r;
    r.a = a;
    r.b = b;
    r.bodyA = BodyOf(fa);
    r.bodyB = BodyOf(fb);
    r.trigger = fa->IsSensor() || fb->IsSensor();
    const b2Body* ba = fa->GetBody();
    const b2Body* bb = fb->GetBody();
    // Sensor contacts have no manifold points, so they take the branch with the bodies' plain
    // linear velocities.
    if (!r.trigger && contact->GetManifold()->pointCount > 0) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        r.pointCount = contact->GetManifold()->pointCount;
        r.normal = FromB2(wm.normal);
        b2Vec2 mid(0.0f, 0.0f);
        for (int i = 0; i < r.pointCount; ++i) {
            r.points[static_cast<size_t>(i)] = FromB2(wm.points[i]);
            r.separations[static_cast<size_t>(i)] = wm.separations[i];
            mid += wm.points[i];
        }
        // Velocities are taken at the mean of the points, so spin counts too: points at x = 1 and
        // x = 3 give x = 2.
        mid *= 1.0f / static_cast<float>(r.pointCount);
        r.velocityA = FromB2(ba->GetLinearVelocityFromWorldPoint(mid));
        r.velocityB = FromB2(bb->GetLinearVelocityFromWorldPoint(mid));
    } else {
        r.velocityA = FromB2(ba->GetLinearVelocity());
        r.velocityB = FromB2(bb->GetLinearVelocity());
    }
    records.push_back(std::move(r));
}

void ContactRecorder::EndContact(b2Contact* contact) {
    Collider* a = ColliderOf(contact->GetFixtureA());
    Collider* b = ColliderOf(contact->GetFixtureB());
    if (a && b) CountEnd(*a, *b);
}

}  // namespace engine
