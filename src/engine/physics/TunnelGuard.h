#pragma once
// TunnelGuard: keeps moving bodies from passing through one-sided ground (chains and one-sided edges)
// in a single step. Box2D's own time-of-impact pass does this for every dynamic body against every
// static shape it nears, and with a few dozen ragdoll parts and crate pieces sliding over the terrain it
// costs as much as the rest of the step; the ground is one-sided, so the only failure that matters is a
// body's centre crossing a ground edge from its solid side's front to its back, which a sweep of the
// centre over the contacts Box2D has already found catches for a fraction of that. A body caught is put
// back on the front of the edge it crossed, just touching, with the motion into the ground taken away.
#include <utility>
#include <vector>

#include <box2d/b2_math.h>

class b2Body;

namespace engine {

class TunnelGuard {
public:
    // Notes where each awake dynamic body of these is, its centre of mass; call right before the
    // world steps. Only bodies can move, so a world's static hosts need not be offered.
    template <typename Bodies, typename NativeOf>
    void Before(const Bodies& bodies, NativeOf native) {
        noted.clear();
        for (const auto& b : bodies) Note(native(b));
    }
    // Catches the bodies noted before whose centre crossed ground during the step; the count caught.
    int After();

private:
    void Note(b2Body* body);

    std::vector<std::pair<b2Body*, b2Vec2>> noted;
};

}  // namespace engine
