#pragma once
// ShapeBuilder: turns a collider's geometry (in its object's local space, before scale) into Box2D
// fixtures on the body that carries it, checking every shape first so that Box2D never sees a degenerate
// one (a bad shape is skipped with a warning naming the object).
#include <box2d/b2_fixture.h>

#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class b2Body;

namespace engine {

// Maps a point of the collider's object (local, unscaled) into the space of the Box2D body.
struct ShapeFrame {
    Vec2 origin;         // the collider object's origin in body space, metres
    float angle = 0.0f;  // the collider object's rotation relative to the body, radians
    Vec2 scale{1, 1};    // the collider object's world scale
};

class ShapeBuilder {
public:
    ShapeBuilder(b2Body& body, const ShapeFrame& frame, const b2FixtureDef& base,
                 const std::string& ownerName, std::vector<b2Fixture*>& out);

    Vec2 Scale() const { return frame.scale; }
    // Largest absolute scale factor: how a circle's radius grows.
    float RadiusScale() const;

    // A circle; the radius is final (already scaled), the centre is local.
    void AddCircle(Vec2 localCenter, float radius);
    // A convex polygon of 3–8 local points.
    void AddPolygon(std::span<const Vec2> localPoints);
    // A one-sided polyline, hit from the left of the direction its points run (a terrain line running
    // left to right is hit from above). Ghost points are the neighbours beyond each end, for a smooth
    // join with the next chunk.
    void AddChain(std::span<const Vec2> localPoints, bool loop, Vec2 prevGhost, Vec2 nextGhost);
    // A two-sided segment.
    void AddEdge(Vec2 a, Vec2 b);

    bool MadeChain() const { return madeChain; }

private:
    Vec2 ToBody(Vec2 local) const;
    void Make(const b2Shape& shape);

    b2Body& body;
    ShapeFrame frame;
    b2FixtureDef base;
    const std::string& ownerName;
    std::vector<b2Fixture*>& out;
    bool madeChain = false;
};

}  // namespace engine
