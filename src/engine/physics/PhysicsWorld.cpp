/*
 * Runs a Box2D world for a scene and keeps it in step with the scene's transforms. Poses go in
 * before the step and come out after it, and the poses remembered on each body tell a move made by
 * code from one made by the simulation. Contacts are recorded during the step and handed out once
 * it is over, when Box2D is unlocked and hooks may create or destroy things. Bodies, colliders and
 * joints are held by raw pointer, so they must unregister before they die; records and deliveries
 * use Refs, which are asked again after every hook.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactFilter.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsMaterial.h"

namespace engine {

namespace {

// Longest ray we cast (metres): a level is at most a few kilometres long.
constexpr float kMaxRayDistance = 100000.0f;
constexpr float kMinRayDistance = 1e-6f;

// Null when the fixture carries no user data, so callers check the result.
Collider* ColliderOf(b2Fixture* f) {  // not owning
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

// A layer out of range counts as layer 0: both 40 and -1 give 0, which keeps later mask shifts
// valid.
int ClampLayer(int layer) { return layer >= 0 && layer < kLayerCount ? layer : 0; }

// World pose of a transform; most bodies sit on root objects, whose local pose is the world pose.
inline void WorldPose(const Transform& t, Vec2& position, float& degrees) {
    if (!t.Parent()) {
        position = t.LocalPosition().XY();
        degrees = t.LocalRotation();
    } else {
        position = t.Position().XY();
        degrees = t.Rotation();
    }
}

// Calls OnCollisionEnter of every behaviour the object had when delivery began, while it lives.
void DeliverCollision(SceneObject& object, const Collision& collision) {
    Ref<SceneObject> alive(object);
    // The count is fixed up front, so a behaviour added by a hook does not hear of this touch; the
    // size check in the loop covers hooks that remove some.
    const size_t count = object.Behaviours().size();
    for (size_t i = 0; i < count; ++i) {
        SceneObject* o = alive.Get();
        if (!o || i >= o->Behaviours().size()) return;
        Behaviour& b = *o->Behaviours()[i];
        if (b.isActiveAndEnabled()) b.OnCollisionEnter(collision);
    }
}

void DeliverTrigger(SceneObject& object, Collider& other) {
    Ref<SceneObject> alive(object);
    // OnTriggerEnter takes a reference, so delivery also stops once the other collider is gone.
    Ref<Collider> otherAlive(other);
    const size_t count = object.Behaviours().size();
    for (size_t i = 0; i < count; ++i) {
        SceneObject* o = alive.Get();
        Collider* c = otherAlive.Get();
        if (!o || !c || i >= o->Behaviours().size()) return;
        Behaviour& b = *o->Behaviours()[i];
        if (b.isActiveAndEnabled()) b.OnTriggerEnter(*c);
    }
}

}  // namespace

// Box2D tells us when destroying a body takes its joints and fixtures with it.
class PhysicsWorld::Goodbye : public b2DestructionListener {
public:
    // Box2D calls this for joints it destroys along with a body, not for an explicit DestroyJoint;
    // the wrapper must drop its pointer here, before the memory goes.
    void SayGoodbye(b2Joint* joint) override {
        if (auto* j = reinterpret_cast<Joint*>(joint->GetUserData().pointer)) j->OnNativeLost();
    }
    void SayGoodbye(b2Fixture* fixture) override {
        if (Collider* c = ColliderOf(fixture)) c->OnFixtureLost(fixture);
    }
};

PhysicsWorld::PhysicsWorld(PhysicsSettings settings) : config(std::move(settings)) {
    filter = std::make_unique<ContactFilter>(config.layers);
    recorder = std::make_unique<ContactRecorder>();
    goodbye = std::make_unique<Goodbye>();
    world = std::make_unique<b2World>(ToB2(config.gravity));
    // Box2D keeps plain pointers to these three helpers, so they have to outlive the b2World; they
    // are declared before it for that reason, as members are destroyed in reverse order.
    world->SetContactFilter(filter.get());
    world->SetContactListener(recorder.get());
    world->SetDestructionListener(goodbye.get());
    world->SetContinuousPhysics(config.timeOfImpact);
    fallbackMaterial = std::make_unique<PhysicsMaterial>();
}

PhysicsWorld::~PhysicsWorld() {
    // Normally the scene's objects (and their bodies) are gone first; whatever is left forgets us.
    for (Joint* j : std::vector<Joint*>(joints)) j->Forget();
    // Each loop walks a copy, so an item that unregisters itself while forgetting does not upset
    // the walk.
    for (Collider* c : std::vector<Collider*>(colliders)) c->Forget();
    for (Collider* c : std::vector<Collider*>(pendingAttach)) c->Forget();
    for (Body* b : std::vector<Body*>(bodies)) b->Forget();
    world->SetDestructionListener(nullptr);
    world.reset();
}

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
    if (auto* w = scene.GetSystem<PhysicsWorld>()) return *w;
    Log::Warning("Scene \"{}\" has no physics world; adding one with the default settings", scene.name());
    return scene.AddSystem<PhysicsWorld>();
}

void PhysicsWorld::SetGravity(Vec2 value) {
    config.gravity = value;
    // Box2D wakes no body for this: one that sleeps feels the new gravity once something else
    // wakes it.
    world->SetGravity(ToB2(value));
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    config.layers.SetCollides(layerA, layerB, collide);
    for (Collider* c : colliders) {
        if (c->filterLayer != layerA && c->filterLayer != layerB) continue;
        // Refilter makes Box2D ask the contact filter again at the next step, both for contacts
        // that exist and for pairs it turned down before.
        for (b2Fixture* f : c->fixtures) f->Refilter();
    }
}

void PhysicsWorld::FixedStep(float dt) {
    // Written as a negation so that a NaN dt is turned away along with zero and negative ones.
    if (!(dt > 0.0f)) return;
    // A nested step would swap and clear inDelivery while Deliver is still walking it.
    if (delivering) {
        Log::Error("Physics step asked for from inside a contact hook; ignored");
        return;
    }
    Flush();
    SyncFromTransforms();
    // Taken after the teleports, so the guard starts from where code put the bodies and not from
    // where they were before.
    tunnelGuard.Before(bodies, [](const Body* b) { return b->native; });
    world->Step(dt, config.velocityIterations, config.positionIterations);
    // Has to come before SyncToTransforms, so that objects receive the corrected pose and not the
    // tunnelled one.
    tunnelsCaught += tunnelGuard.After();
    SyncToTransforms();
    Deliver();
}

void PhysicsWorld::Flush() {
    if (pendingAttach.empty()) return;
    std::vector<Collider*> list;
    // The swap leaves an empty queue behind, so a collider queued during an Attach waits for the
    // next Flush and does not disturb this loop.
    list.swap(pendingAttach);
    for (Collider* c : list) {
        c->queuedForAttach = false;
        // Things may have changed since queueing: a collider disabled or already attached in the
        // meantime is dropped.
        if (c->isActiveAndEnabled() && !c->IsAttached()) c->Attach();
    }
}

void PhysicsWorld::SortBodies() {
    for (Body* b : bodies) {
        // Depth is the number of ancestors: 0 for a root, 2 for a grandchild.
        int d = 0;
        for (const Transform* t = b->xform->Parent(); t; t = t->Parent()) ++d;
        b->depth = d;
    }
    // Writing a parent's pose also moves its children, so shallower bodies must come first in
    // SyncToTransforms; otherwise a child would be placed and then dragged along. The stable sort
    // keeps the existing order among equal depths.
    std::stable_sort(bodies.begin(), bodies.end(),
                     [](const Body* x, const Body* y) { return x->depth < y->depth; });
    bodiesNeedSort = false;
}

void PhysicsWorld::SyncFromTransforms() {
    if (bodiesNeedSort) SortBodies();
    for (Body* b : bodies) {
        if (!b->native->IsEnabled()) continue;
        Vec2 p;
        float r;
        WorldPose(*b->xform, p, r);
        // The exact comparison is deliberate: the synced pose is the one read or written at the
        // last sync, so even a tiny difference means that code moved the object.
        if (p != b->syncedPosition || r != b->syncedRotation) b->Teleport(p, r);
    }
    for (Collider* c : staticHosted) {
        Vec2 p;
        float r;
        WorldPose(c->gameObject().transform(), p, r);
        if (p == c->syncedPosition && r == c->syncedRotation) continue;
        // Transforms use degrees and Box2D radians: 90 becomes about 1.571. SetTransform also
        // updates the fixtures' boxes at once, so later queries find them at the new place.
        c->staticHost->SetTransform(ToB2(p), r * kDeg2Rad);
        c->syncedPosition = p;
        c->syncedRotation = r;
    }
    for (Collider* c : colliders) {
        // The object's layer is a plain field that announces no change, so it is polled here and
        // compared with the layer last used for filtering.
        int layer = ClampLayer(c->gameObject().layer);
        if (layer == c->filterLayer) continue;
        c->filterLayer = layer;
        for (b2Fixture* f : c->fixtures) f->Refilter();
    }
}

void PhysicsWorld::SyncToTransforms() {
    for (Body* b : bodies) {
        b2Body* n = b->native;
        if (n->GetType() == b2_staticBody || !n->IsEnabled()) continue;
        const b2Vec2& p = n->GetPosition();
        float angle = n->GetAngle();
        // Compared in Box2D's own units, before any conversion. A sleeping body keeps its pose
        // exactly, so it costs no transform write.
        if (p.x == b->writtenPosition.x && p.y == b->writtenPosition.y && angle == b->writtenAngle) continue;
        b->writtenPosition = FromB2(p);
        b->writtenAngle = angle;
        Transform& t = *b->xform;
        const float degrees = angle * kRad2Deg;
        if (!t.Parent()) {
            // The simulation has no depth, so the object's own z is carried over.
            t.SetLocalPosition(Vec3(FromB2(p), t.LocalPosition().z));
            t.SetLocalRotation(degrees);
            b->syncedPosition = FromB2(p);
            b->syncedRotation = degrees;
        } else {
            // Read back: going through the parents may round, and that must not look like a teleport.
            t.SetPosition(Vec3(FromB2(p), t.Position().z));
            t.SetRotation(degrees);
            b->syncedPosition = t.Position().XY();
            b->syncedRotation = t.Rotation();
        }
    }
}

void PhysicsWorld::Deliver() {
    if (recorder->Records().empty()) return;
    inDelivery.clear();
    // Swapping trades buffers instead of copying: the recorder gets the emptied vector with its
    // capacity. Anything recorded while hooks run goes to that list, not to the one being walked.
    std::swap(inDelivery, recorder->Records());
    delivering = true;
    for (const ContactRecorder::Record& r : inDelivery) {
        Collider* a = r.a.Get();
        Collider* b = r.b.Get();
        if (!a || !b) continue;
        // Gives null when that side has no body or its body has died; the delivery then goes to
        // the collider's object alone.
        auto bodyObject = [](const Ref<Body>& body) -> SceneObject* {
            Body* p = body.Get();
            return p ? &p->gameObject() : nullptr;
        };
        if (r.trigger) {
            DeliverTriggerTo(&a->gameObject(), bodyObject(r.bodyA), *b);
            // A's hooks may have destroyed either collider, so both are looked up again before B's
            // turn.
            a = r.a.Get();
            b = r.b.Get();
            if (a && b) DeliverTriggerTo(&b->gameObject(), bodyObject(r.bodyB), *a);
            continue;
        }
        Collision forA;
        forA.collider = r.b;
        forA.body = r.bodyB;
        forA.ownCollider = r.a;
        forA.ownBody = r.bodyA;
        // Velocity of the other side as seen from this one: if A moves at (5, 0) into a resting B,
        // A is told (-5, 0) and B is told (5, 0).
        forA.relativeVelocity = r.velocityB - r.velocityA;
        forA.pointCount = r.pointCount;
        for (int i = 0; i < r.pointCount; ++i) {
            auto k = static_cast<size_t>(i);
            // The recorded normal is negated for A and kept for B: (0, 1) reaches A as (0, -1) and
            // B as (0, 1). The two collider refs trade places in the same way.
            forA.points[k] = ContactPoint{r.points[k], -r.normal, r.separations[k], r.b, r.a};
        }
        DeliverTo(&a->gameObject(), bodyObject(r.bodyA), forA);

        a = r.a.Get();
        b = r.b.Get();
        if (!a || !b) continue;
        Collision forB;
        forB.collider = r.a;
        forB.body = r.bodyA;
        forB.ownCollider = r.b;
        forB.ownBody = r.bodyB;
        forB.relativeVelocity = r.velocityA - r.velocityB;
        forB.pointCount = r.pointCount;
        for (int i = 0; i < r.pointCount; ++i) {
            auto k = static_cast<size_t>(i);
            forB.points[k] = ContactPoint{r.points[k], r.normal, r.separations[k], r.a, r.b};
        }
        DeliverTo(&b->gameObject(), bodyObject(r.bodyB), forB);
    }
    // Drops the Refs now but keeps the capacity for later steps.
    inDelivery.clear();
    delivering = false;
}

void PhysicsWorld::DeliverTo(SceneObject* first, SceneObject* second, const Collision& collision) {
    // first is the collider's object and second its body's. When both are the same object it is
    // told once; when they differ, second is skipped if first's hooks destroyed it or the other
    // collider.
    Ref<SceneObject> secondAlive(second);
    Ref<Collider> other = collision.collider;
    DeliverCollision(*first, collision);
    if (second && second != first && secondAlive && other) DeliverCollision(*secondAlive.Get(), collision);
}

void PhysicsWorld::DeliverTriggerTo(SceneObject* first, SceneObject* second, Collider& other) {
    Ref<SceneObject> secondAlive(second);
    // other is a bare reference that first's hooks may leave dangling, so the second call goes
    // through this Ref.
    Ref<Collider> otherAlive(other);
    DeliverTrigger(*first, other);
    if (second && second != first && secondAlive && otherAlive)
        DeliverTrigger(*secondAlive.Get(), *otherAlive.Get());
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance,
                                                uint32_t layerMask, bool includeTriggers) {
    // Attaches waiting colliders first, so that those queued since the last step can be hit.
    Flush();
    const float length = direction.Length();
    // The negated comparisons also reject a NaN length or distance. The direction needs no unit
    // length, but a near-zero one has no heading to follow.
    if (!(length > 1e-6f) || !(distance > kMinRayDistance) || !std::isfinite(origin.x) ||
        !std::isfinite(origin.y)) {
        return std::nullopt;
    }
    distance = std::min(distance, kMaxRayDistance);
    // Scaled to length 1 so that distance is in metres: (3, 4) becomes (0.6, 0.8).
    const Vec2 dir = direction / length;

    struct Nearest : b2RayCastCallback {
        uint32_t mask = 0;
        bool triggers = false;
        Collider* collider = nullptr;  // not owning
        b2Vec2 point, normal;
        float fraction = 1.0f;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
            Collider* c = ColliderOf(f);
            // Returning -1 tells Box2D to ignore this fixture and carry on with the ray
            // unshortened; 0 would end the cast.
            if (!c) return -1.0f;
            if (f->IsSensor() && !triggers) return -1.0f;
            if (!MaskHasLayer(mask, ClampLayer(c->layer()))) return -1.0f;
            collider = c;
            point = p;
            normal = n;
            fraction = frac;
            return frac;  // clip the ray here: only nearer hits are reported from now on
        }
    } nearest;
    nearest.mask = layerMask;
    nearest.triggers = includeTriggers;
    world->RayCast(&nearest, ToB2(origin), ToB2(origin + dir * distance));
    if (!nearest.collider) return std::nullopt;
    RaycastHit hit;
    hit.collider = nearest.collider;
    hit.point = FromB2(nearest.point);
    hit.normal = FromB2(nearest.normal);
    hit.fraction = nearest.fraction;
    // The fraction refers to the ray really cast, so it is multiplied by the capped distance: 0.2
    // of a 50 m ray is 10 m.
    hit.distance = nearest.fraction * distance;
    return hit;
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask,
                                                          bool includeTriggers) {
    std::vector<Ref<Collider>> results;
    OverlapCircleAll(point, radius, layerMask, results, includeTriggers);
    return results;
}

int PhysicsWorld::OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask,
                                   std::vector<Ref<Collider>>& results, bool includeTriggers) {
    Flush();
    // Cleared before the input is checked, so a bad radius or point leaves an empty list and not
    // the last query's results.
    results.clear();
    if (!(radius > 0.0f) || !std::isfinite(radius) || !std::isfinite(point.x) || !std::isfinite(point.y))
        return 0;
    // Each query gets a new number. A collider found is marked with it, so one with several
    // fixtures is listed once without searching the results.
    const uint32_t stamp = ++queryCounter;

    struct Overlaps : b2QueryCallback {
        b2CircleShape circle;
        b2Transform at;
        b2AABB box;
        uint32_t mask = 0;
        bool triggers = false;
        uint32_t stamp = 0;
        std::vector<Ref<Collider>>* out = nullptr;  // not owning
        bool ReportFixture(b2Fixture* f) override {
            Collider* c = ColliderOf(f);
            // Returning true means go on with the query; false would end it and lose the remaining
            // fixtures.
            if (!c || c->queryStamp == stamp) return true;
            if (f->IsSensor() && !triggers) return true;
            if (!MaskHasLayer(mask, ClampLayer(c->layer()))) return true;
            const b2Shape* shape = f->GetShape();
            const int children = shape->GetChildCount();
            for (int i = 0; i < children; ++i) {
                // A chain has one child per segment and may be long, so a cheap box test skips
                // segments away from the circle. A shape with a single child has already passed a
                // box test in Box2D's query.
                if (children > 1 && !b2TestOverlap(f->GetAABB(i), box)) continue;
                // The exact test is still needed: a shape can meet the corner of the circle's box
                // without touching the circle.
                if (b2TestOverlap(&circle, 0, shape, i, at, f->GetBody()->GetTransform())) {
                    c->queryStamp = stamp;
                    out->emplace_back(c);
                    break;
                }
            }
            return true;
        }
    } query;
    query.circle.m_radius = radius;
    // The circle sits at its local origin because the transform in at carries the position.
    query.circle.m_p.SetZero();
    query.at.Set(ToB2(point), 0.0f);
    // Box around the circle: point (2, 3) with radius 1 gives (1, 2) to (3, 4).
    query.box.lowerBound = ToB2(point - Vec2{radius, radius});
    query.box.upperBound = ToB2(point + Vec2{radius, radius});
    query.mask = layerMask;
    query.triggers = includeTriggers;
    query.stamp = stamp;
    query.out = &results;
    world->QueryAABB(&query, query.box);
    return static_cast<int>(results.size());
}

PhysicsMaterial& PhysicsWorld::CreateMaterial(float friction, float bounciness) {
    // Each material has its own allocation, so references handed out stay valid when the vector
    // grows.
    materials.push_back(std::make_unique<PhysicsMaterial>(friction, bounciness));
    return *materials.back();
}

void PhysicsWorld::ForEachShape(const std::function<void(const DebugShape&)>& visit) const {
    // One object is reused for all visits to save allocations, so a visitor must copy what it
    // wants to keep. The center is filled in for circles alone.
    DebugShape shape;
    for (const Collider* c : colliders) {
        for (const b2Fixture* f : c->fixtures) {
            const b2Body* body = f->GetBody();
            const b2Transform& xf = body->GetTransform();
            shape.collider = c;
            shape.isTrigger = f->IsSensor();
            shape.awake = body->IsAwake();
            shape.bodyIsStatic = body->GetType() == b2_staticBody;
            shape.layer = c->filterLayer;
            shape.points.clear();
            shape.loop = false;
            const b2Shape* s = f->GetShape();
            shape.radius = s->m_radius;
            switch (s->GetType()) {
                case b2Shape::e_circle: {
                    auto* circle = static_cast<const b2CircleShape*>(s);
                    shape.kind = DebugShape::Kind::Circle;
                    // b2Mul takes a point from the body's local space to world space; the other
                    // shapes do the same for their vertices.
                    shape.center = FromB2(b2Mul(xf, circle->m_p));
                    break;
                }
                case b2Shape::e_polygon: {
                    auto* poly = static_cast<const b2PolygonShape*>(s);
                    shape.kind = DebugShape::Kind::Polygon;
                    shape.loop = true;
                    for (int i = 0; i < poly->m_count; ++i)
                        shape.points.push_back(FromB2(b2Mul(xf, poly->m_vertices[i])));
                    break;
                }
                case b2Shape::e_chain: {
                    auto* chain = static_cast<const b2ChainShape*>(s);
                    shape.kind = DebugShape::Kind::Chain;
                    // loop stays false even for a closed chain: Box2D repeats the first vertex at
                    // the end of one, so the listed points already close it.
                    for (int i = 0; i < chain->m_count; ++i)
                        shape.points.push_back(FromB2(b2Mul(xf, chain->m_vertices[i])));
                    break;
                }
                case b2Shape::e_edge: {
                    auto* edge = static_cast<const b2EdgeShape*>(s);
                    shape.kind = DebugShape::Kind::Edge;
                    shape.points.push_back(FromB2(b2Mul(xf, edge->m_vertex1)));
                    shape.points.push_back(FromB2(b2Mul(xf, edge->m_vertex2)));
                    break;
                }
                default:
                    // Continues the fixture loop, so a shape of another type is skipped without a
                    // visit.
                    continue;
            }
            visit(shape);
        }
    }
}

void PhysicsWorld::ForEachJoint(const std::function<void(const DebugJoint&)>& visit) const {
    // Walks Box2D's own list, not joints, so a joint without user data is visited too, with a null
    // d.joint.
    for (b2Joint* j = world->GetJointList(); j; j = j->GetNext()) {
        DebugJoint d;
        d.joint = reinterpret_cast<const Joint*>(j->GetUserData().pointer);
        d.kind = j->GetType() == e_wheelJoint      ? DebugJoint::Kind::Wheel
                 : j->GetType() == e_revoluteJoint ? DebugJoint::Kind::Hinge
                                                   : DebugJoint::Kind::Other;
        d.anchorA = FromB2(j->GetAnchorA());
        d.anchorB = FromB2(j->GetAnchorB());
        // GetPosition is the body's origin, which may differ from its centre of mass.
        d.bodyA = FromB2(j->GetBodyA()->GetPosition());
        d.bodyB = FromB2(j->GetBodyB()->GetPosition());
        visit(d);
    }
}

void PhysicsWorld::ForEachContactPoint(const std::function<void(const DebugContact&)>& visit) const {
    for (b2Contact* c = world->GetContactList(); c; c = c->GetNext()) {
        // Box2D's list also holds pairs whose boxes overlap while the shapes are still apart.
        if (!c->IsTouching()) continue;
        DebugContact d;
        d.trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        const int n = c->GetManifold()->pointCount;
        // A sensor contact touches without any manifold points, so it is shown once at the origin
        // of the second fixture's body, with the normal left at its default.
        if (n == 0) {
            d.point = FromB2(c->GetFixtureB()->GetBody()->GetPosition());
            visit(d);
            continue;
        }
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        d.normal = FromB2(wm.normal);
        // The world manifold has room for two points, but only the first n are filled in.
        for (int i = 0; i < n; ++i) {
            d.point = FromB2(wm.points[i]);
            visit(d);
        }
    }
}

int PhysicsWorld::BodyCount() const { return static_cast<int>(bodies.size()); }

int PhysicsWorld::AwakeBodyCount() const {
    int n = 0;
    for (const Body* b : bodies) {
        // The condition adds 1 or 0. The enabled, awake and not static tests must all hold.
        n += b->native->IsEnabled() && b->native->IsAwake() && b->native->GetType() != b2_staticBody;
    }
    return n;
}

int PhysicsWorld::ContactCount() const {
    int n = 0;
    // Counts touching contacts one by one, because Box2D's own count includes pairs that merely
    // overlap by box.
    for (const b2Contact* c = world->GetContactList(); c; c = c->GetNext()) n += c->IsTouching();
    return n;
}

void PhysicsWorld::AddBody(Body& body) {
    bodies.push_back(&body);
    // Sorting waits for the next SyncFromTransforms, so adding 100 bodies in a row costs one sort.
    bodiesNeedSort = true;
}

// Erasing keeps the order of the rest, so no new sort is needed.
void PhysicsWorld::RemoveBody(Body& body) { std::erase(bodies, &body); }

void PhysicsWorld::AddCollider(Collider& collider) { colliders.push_back(&collider); }

void PhysicsWorld::RemoveCollider(Collider& collider) {
    std::erase(colliders, &collider);
    // A collider may be in both lists; left in this one, it would be read by the next
    // SyncFromTransforms after its death.
    std::erase(staticHosted, &collider);
}

void PhysicsWorld::QueueAttach(Collider& collider) {
    // The flag keeps a collider in the queue at most once and saves searching for it.
    if (collider.queuedForAttach) return;
    collider.queuedForAttach = true;
    pendingAttach.push_back(&collider);
}

void PhysicsWorld::Unqueue(Collider& collider) {
    if (!collider.queuedForAttach) return;
    collider.queuedForAttach = false;
    std::erase(pendingAttach, &collider);
}

void PhysicsWorld::AddJoint(Joint& joint) { joints.push_back(&joint); }

void PhysicsWorld::RemoveJoint(Joint& joint) { std::erase(joints, &joint); }

b2Body* PhysicsWorld::CreateStaticHost(Vec2 position, float degrees) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(position);
    def.angle = degrees * kDeg2Rad;
    // Box2D refuses to create bodies while it steps, so this must run outside world->Step; contact
    // hooks qualify, as they run afterwards.
    return world->CreateBody(&def);
}

void PhysicsWorld::DestroyStaticHost(b2Body* host) { world->DestroyBody(host); }

b2Body& PhysicsWorld::GroundBody() {
    // Made on first use and kept until the b2World goes, so later callers share the same body. It
    // stays at the world origin, unrotated.
    if (!ground) {
        b2BodyDef def;
        def.type = b2_staticBody;
        ground = world->CreateBody(&def);
    }
    return *ground;
}

void PhysicsWorld::OnBodyReleasing(b2Body& native) {
    // Collected first and told afterwards, because losing the host may change colliders during the
    // walk.
    std::vector<Collider*> losing;
    for (Collider* c : colliders) {
        // Colliders with a static host of their own do not depend on the body that is going, so
        // they are left alone.
        if (c->hostNative == &native && !c->staticHost) losing.push_back(c);
    }
    for (Collider* c : losing) c->LoseHost();
}

}  // namespace engine
