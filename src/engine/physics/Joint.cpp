/*
 * Ties the life of one Box2D joint to the component: Build makes it and registers it with the
 * world, and DestroyNative undoes both. Setters store their value and go through RebuildIfBuilt,
 * so they are cheap while nothing is built. OnNativeLost and Forget only drop pointers, for when
 * the Box2D side is not to be destroyed from here.
 */
#include "engine/physics/Joint.h"

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Joint::~Joint() { DestroyNative(); }

void Joint::OnEnable() { Build(); }

void Joint::OnDisable() { DestroyNative(); }

void Joint::SetConnectedBody(Body* body) {
    connected = body;
    connectedSet = body != nullptr;
    // A connected anchor worked out for the previous body means nothing in the new body's frame,
    // so the next build derives it again.
    connectedAnchorResolved = false;
    RebuildIfBuilt();
}

void Joint::SetAnchor(Vec2 local) {
    anchorValue = local;
    connectedAnchorResolved = false;
    RebuildIfBuilt();
}

void Joint::SetConnectedAnchor(Vec2 local) {
    connectedAnchorValue = local;
    autoConnected = false;
    RebuildIfBuilt();
}

void Joint::SetAutoConfigureConnectedAnchor(bool value) {
    autoConnected = value;
    connectedAnchorResolved = false;
    RebuildIfBuilt();
}

void Joint::SetEnableCollision(bool value) {
    if (value == collide) return;
    collide = value;
    RebuildIfBuilt();
}

void Joint::RebuildIfBuilt() {
    if (!native) return;
    DestroyNative();
    Build();
}

void Joint::Build() {
    if (native || worldGone) return;
    Body* own = gameObject().GetComponent<Body>();
    if (!own) return;  // waits for a Body on this object (its OnEnable builds us)
    Body* other = connected.Get();
    // Without connectedSet, a lost body would look like "no body given" and the joint would be
    // tied to the ground instead.
    if (connectedSet && !other) return;  // the connected body has gone
    if (other == own) {
        Log::Warning("Joint on \"{}\" is connected to its own body; not built", gameObject().name);
        return;
    }
    own->EnsureCreated();
    if (other) other->EnsureCreated();
    b2Body* a = own->native;
    if (!a) return;
    // A Box2D joint can only link bodies of the same b2World.
    if (other && (!other->native || other->world != own->world)) {
        Log::Warning("Joint on \"{}\": the connected body is in another scene; not built", gameObject().name);
        return;
    }
    world = own->world;
    b2Body* b = other ? other->native : &world->GroundBody();
    // Anchors are read against where the objects stand now, even if they moved since the last step.
    own->PushTransformIfMoved();
    if (other) other->PushTransformIfMoved();
    // With unrotated bodies, the own one at (2, 0) with anchor (1, 0) and the other at (5, 0), the
    // world point is (3, 0) and the connected anchor (-2, 0). It is resolved once, so a rebuild
    // keeps the original attachment rather than wherever the bodies have drifted.
    if (autoConnected && !connectedAnchorResolved) {
        connectedAnchorValue = FromB2(b->GetLocalPoint(a->GetWorldPoint(ToB2(anchorValue))));
        connectedAnchorResolved = true;
    }
    native = CreateNative(world->Native(), *a, *b, ToB2(anchorValue), ToB2(connectedAnchorValue));
    if (!native) return;
    native->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    world->AddJoint(*this);
}

void Joint::DestroyNative() {
    if (!native || !world) return;
    b2Joint* j = native;
    native = nullptr;
    world->RemoveJoint(*this);
    // The bodies and the collide flag have to be read before DestroyJoint frees j.
    b2Body* a = j->GetBodyA();
    b2Body* b = j->GetBodyB();
    const bool keptApart = !j->GetCollideConnected();
    world->Native().DestroyJoint(j);
    // Box2D only looks for the pair again once a shape moves; touch the shapes so that two bodies the
    // joint kept apart may collide from the next step on.
    if (keptApart) {
        for (b2Body* body : {a, b}) {
            for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
        }
    }
}

void Joint::OnNativeLost() {
    native = nullptr;
    if (world) world->RemoveJoint(*this);
}

void Joint::Forget() {
    native = nullptr;
    world = nullptr;
    // The null world makes DestroyNative return at once, destructor included, and worldGone stops
    // Build from reaching for a world again.
    worldGone = true;
}

Vec2 Joint::WorldAnchor() const {
    if (!native) return {};
    return FromB2(OwnBodyIsA() ? native->GetAnchorA() : native->GetAnchorB());
}

Vec2 Joint::ConnectedWorldAnchor() const {
    if (!native) return {};
    return FromB2(OwnBodyIsA() ? native->GetAnchorB() : native->GetAnchorA());
}

}  // namespace engine
