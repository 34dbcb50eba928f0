#include "engine/physics/TunnelGuard.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A centre that moved less than this in a step cannot have crossed an edge it was not already touching
// (every shape reaches at least Box2D's skin of two slops beyond its core).
constexpr float kMinTravel = 2.0f * b2_linearSlop;

// How far the body's shapes reach from its centre of mass against the direction `normal`.
float ReachAgainst(const b2Body& body, b2Vec2 normal) {
    const b2Transform& xf = body.GetTransform();
    const b2Vec2 centre = body.GetWorldCenter();
    float reach = 0.0f;
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        const b2Shape* shape = f->GetShape();
        if (shape->GetType() == b2Shape::e_circle) {
            const auto* circle = static_cast<const b2CircleShape*>(shape);
            const b2Vec2 p = b2Mul(xf, circle->m_p);
            reach = std::max(reach, b2Dot(centre - p, normal) + circle->m_radius);
        } else if (shape->GetType() == b2Shape::e_polygon) {
            const auto* polygon = static_cast<const b2PolygonShape*>(shape);
            for (int i = 0; i < polygon->m_count; ++i) {
                const b2Vec2 v = b2Mul(xf, polygon->m_vertices[i]);
                reach = std::max(reach, b2Dot(centre - v, normal) + polygon->m_radius);
            }
        }
    }
    return reach;
}

// The one-sided ground edge that `contact` pairs `body` with, in world space; false when the other
// side is not static one-sided ground or the pair is switched off.
bool GroundEdgeOf(const b2Contact& contact, const b2Body& body, b2Vec2& v1, b2Vec2& v2) {
    if (!contact.IsEnabled()) return false;
    const b2Fixture* a = contact.GetFixtureA();
    const b2Fixture* b = contact.GetFixtureB();
    const bool mineIsA = a->GetBody() == &body;
    const b2Fixture* other = mineIsA ? b : a;
    const b2Fixture* mine = mineIsA ? a : b;
    if (other->IsSensor() || mine->IsSensor() || other->GetBody()->GetType() != b2_staticBody) return false;
    b2EdgeShape edge;
    const b2Shape* shape = other->GetShape();
    if (shape->GetType() == b2Shape::e_chain) {
        static_cast<const b2ChainShape*>(shape)->GetChildEdge(&edge, mineIsA ? contact.GetChildIndexB()
                                                                             : contact.GetChildIndexA());
    } else if (shape->GetType() == b2Shape::e_edge) {
        edge = *static_cast<const b2EdgeShape*>(shape);
        if (!edge.m_oneSided) return false;
    } else {
        return false;
    }
    const b2Transform& xf = other->GetBody()->GetTransform();
    v1 = b2Mul(xf, edge.m_vertex1);
    v2 = b2Mul(xf, edge.m_vertex2);
    return true;
}

}  // namespace

void TunnelGuard::Note(b2Body* b) {
    if (b && b->GetType() == b2_dynamicBody && b->IsAwake() && b->IsEnabled())
        noted.emplace_back(b, b->GetWorldCenter());
}

int TunnelGuard::After() {
    int caught = 0;
    for (auto [body, from] : noted) {
        const b2Vec2 to = body->GetWorldCenter();
        const b2Vec2 travel = to - from;
        if (travel.LengthSquared() < kMinTravel * kMinTravel) continue;
        // The first ground edge the centre went through, front to back.
        float first = 2.0f;
        b2Vec2 normal{0.0f, 0.0f};
        for (const b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) {
            b2Vec2 v1, v2;
            if (!GroundEdgeOf(*ce->contact, *body, v1, v2)) continue;
            const b2Vec2 along = v2 - v1;
            const float length = along.Length();
            if (length < b2_epsilon) continue;
            // Box2D's one-sided edges face to the right of v1 → v2.
            const b2Vec2 n{along.y / length, -along.x / length};
            const float before = b2Dot(n, from - v1);
            const float after = b2Dot(n, to - v1);
            if (before < 0.0f || after >= 0.0f) continue;
            const float t = before / (before - after);
            const float u = b2Dot(from + t * travel - v1, along) / (length * length);
            if (u < 0.0f || u > 1.0f || t >= first) continue;
            first = t;
            normal = n;
        }
        if (first > 1.0f) continue;
        const b2Vec2 crossing = from + first * travel;
        const b2Vec2 centre = crossing + (ReachAgainst(*body, normal) + b2_linearSlop) * normal;
        body->SetTransform(body->GetPosition() + (centre - to), body->GetAngle());
        const b2Vec2 v = body->GetLinearVelocity();
        const float into = b2Dot(v, normal);
        if (into < 0.0f) body->SetLinearVelocity(v - into * normal);
        ++caught;
    }
    noted.clear();
    return caught;
}

}  // namespace engine
