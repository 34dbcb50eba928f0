/*
 * Carries a collider from enable to disable: it attaches to the nearest body, or to a static host
 * made for it, registers with the material in force and builds its fixtures there. A non-null
 * hostNative marks it as attached, and most steps do nothing without it. Changes to geometry,
 * density or the trigger flag destroy and rebuild the fixtures, while material and group changes
 * act on the existing ones. While the world is locked, attaching is put off through the world's
 * queue.
 */
#include "engine/physics/Collider.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

namespace {

// A layer out of range becomes 0, not the nearest valid one: with 32 layers, both 32 and -1 give
// 0.
int ClampLayer(int layer) { return layer >= 0 && layer < kLayerCount ? layer : 0; }

// Used when a collider is asked for its material while no world is at hand.
const PhysicsMaterial& FallbackMaterial() {
    static const PhysicsMaterial material;
    return material;
}

}  // namespace

Collider::~Collider() {
    if (world) {
        // Leaves the queue first, so that no later flush reaches a destroyed collider.
        world->Unqueue(*this);
        Detach();
    }
    UnregisterMaterial();
}

void Collider::OnEnable() { Attach(); }

void Collider::OnDisable() {
    if (world) world->Unqueue(*this);
    Detach();
}

int Collider::layer() const { return gameObject().layer; }

Body* Collider::FindHostBody() const { return gameObject().GetComponentInParent<Body>(); }

void Collider::Attach() {
    if (IsAttached() || worldGone) return;
    if (!world) world = &PhysicsWorld::Of(gameObject().scene());
    // Box2D forbids creating bodies and fixtures while it is stepping, so the attach waits in the
    // queue.
    if (world->Native().IsLocked()) {
        world->QueueAttach(*this);
        return;
    }
    if (Body* b = FindHostBody()) {
        b->EnsureCreated();
        if (!b->native) return;
        host = b;
        hostNative = b->native;
    } else {
        const Transform& t = transform();
        syncedPosition = t.Position().XY();
        syncedRotation = t.Rotation();
        // The host stands at the object's own pose, so the shapes need no extra origin or angle in
        // CreateFixtures.
        staticHost = world->CreateStaticHost(syncedPosition, syncedRotation);
        hostNative = staticHost;
        world->staticHosted.push_back(this);
    }
    world->AddCollider(*this);
    filterLayer = ClampLayer(gameObject().layer);
    RegisterMaterial(nullptr);
    CreateFixtures();
}

void Collider::Detach() {
    if (!IsAttached()) return;
    if (staticHost) {
        // Destroying the host takes the fixtures; the list is cleared first so that Box2D's goodbye
        // finds nothing of ours to forget.
        fixtures.clear();
        b2Body* h = staticHost;
        staticHost = nullptr;
        world->DestroyStaticHost(h);
    } else {
        // Must run before host is reset, since it tells the body that its shapes changed.
        DestroyFixtures();
    }
    world->RemoveCollider(*this);
    host.Reset();
    hostNative = nullptr;
    UnregisterMaterial();
}

// Destroys no fixture, as they go with the body. Clearing hostNative matters: otherwise Attach
// would take the collider for attached and return at once.
void Collider::LoseHost() {
    fixtures.clear();
    hostNative = nullptr;
    host.Reset();
    world->RemoveCollider(*this);
    UnregisterMaterial();
    // Whether it is still active is asked at the flush, when the hierarchy is sound again.
    world->QueueAttach(*this);
}

void Collider::OnFixtureLost(b2Fixture* fixture) { std::erase(fixtures, fixture); }

void Collider::Forget() {
    UnregisterMaterial();
    fixtures.clear();
    host.Reset();
    hostNative = nullptr;
    staticHost = nullptr;
    queuedForAttach = false;
    world = nullptr;
    // Keeps Attach from looking up a world again if the collider is enabled later.
    worldGone = true;
}

void Collider::CreateFixtures() {
    if (!hostNative) return;
    const Transform& t = transform();
    ShapeFrame frame;
    Vec3 s = t.LossyScale();
    frame.scale = {s.x, s.y};
    Body* b = host.Get();
    if (b && &b->gameObject() != &gameObject()) {
        const Transform& bt = b->transform();
        float bodyRotation = bt.Rotation();
        // Places a child's shapes in the body's frame. With the body at (2, 0) turned 90° and the
        // child at (2, 1) turned 120°, the difference (0, 1) turned back by 90° gives origin (1,
        // 0), and the angle is 30°, passed in radians.
        frame.origin = (t.Position().XY() - bt.Position().XY()).Rotated(-bodyRotation);
        frame.angle = (t.Rotation() - bodyRotation) * kDeg2Rad;
    }
    const PhysicsMaterial& m = ResolveMaterial(nullptr);
    b2FixtureDef def;
    def.friction = m.friction();
    def.restitution = m.bounciness();
    def.density = trigger ? 0.0f : densityValue;
    def.isSensor = trigger;
    // The contact filter and ApplyMaterial find the collider again through this pointer.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    ShapeBuilder builder(*hostNative, frame, def, gameObject().name, fixtures);
    BuildShapes(builder);
    multiContact = fixtures.size() > 1 || builder.MadeChain();
    if (b) b->OnShapesChanged();
}

void Collider::DestroyFixtures() {
    if (!hostNative || fixtures.empty()) return;
    // Destroying a fixture can end contacts and so run callbacks; with the list moved out, the
    // member is already empty and the loop's vector cannot change.
    auto list = std::move(fixtures);
    fixtures.clear();
    for (b2Fixture* f : list) hostNative->DestroyFixture(f);
    if (Body* b = host.Get()) b->OnShapesChanged();
}

void Collider::Rebuild() {
    if (!IsAttached()) return;
    DestroyFixtures();
    CreateFixtures();
}

void Collider::GeometryChanged() { Rebuild(); }

void Collider::SetTrigger(bool value) {
    if (value == trigger) return;
    trigger = value;
    Rebuild();  // density and sensor flag together
}

void Collider::SetCollisionGroup(int value) {
    if (value == group) return;
    group = value;
    // Box2D keeps a touching pair until a refilter drops it, and finds a new one at its next step.
    for (b2Fixture* f : fixtures) f->Refilter();
}

void Collider::SetOffset(Vec2 value) {
    offsetValue = value;
    GeometryChanged();
}

void Collider::SetDensity(float value) {
    densityValue = std::max(value, 0.0f);
    GeometryChanged();
}

PhysicsMaterial* Collider::material() const { return ownMaterial.Get(); }

void Collider::SetMaterial(PhysicsMaterial* shared) {
    ownMaterial = shared;
    ApplyMaterial();
}

const PhysicsMaterial* Collider::effectiveMaterial() const { return &ResolveMaterial(nullptr); }

// Passes over `excluded` at each level, so a material on its way out is not picked again while its
// users look for a replacement.
const PhysicsMaterial& Collider::ResolveMaterial(const PhysicsMaterial* excluded) const {
    auto usable = [excluded](const PhysicsMaterial* m) { return m && m != excluded; };
    if (usable(ownMaterial.Get())) return *ownMaterial.Get();
    Body* b = host.Get();
    if (b && usable(b->material())) return *b->material();
    if (world && usable(&world->defaultMaterial())) return world->defaultMaterial();
    return FallbackMaterial();
}

void Collider::RegisterMaterial(const PhysicsMaterial* excluded) {
    auto* m = const_cast<PhysicsMaterial*>(&ResolveMaterial(excluded));
    if (m == registeredWith) return;
    UnregisterMaterial();
    // The fallback is a shared constant, so it keeps no users; registeredWith stays null.
    if (m == &FallbackMaterial()) return;
    registeredWith = m;
    m->AddUser(*this);
}

void Collider::UnregisterMaterial() {
    if (!registeredWith) return;
    registeredWith->RemoveUser(*this);
    registeredWith = nullptr;
}

void Collider::OnMaterialGone(const PhysicsMaterial& gone) {
    // Cleared first, so that RegisterMaterial does not call RemoveUser on the material that is
    // going.
    if (registeredWith == &gone) registeredWith = nullptr;
    ApplyMaterial(&gone);
}

void Collider::ApplyMaterial(const PhysicsMaterial* excluded) {
    if (!IsAttached()) return;
    RegisterMaterial(excluded);
    const PhysicsMaterial& m = ResolveMaterial(excluded);
    for (b2Fixture* f : fixtures) {
        f->SetFriction(m.friction());
        f->SetRestitution(m.bounciness());
    }
    // Touching contacts mixed the old values when they began.
    for (b2ContactEdge* e = hostNative->GetContactList(); e; e = e->next) {
        // The list holds the contacts of the whole body, so those of sibling colliders are
        // skipped.
        b2Contact* c = e->contact;
        auto mine = [this](b2Fixture* f) {
            return f->GetUserData().pointer == reinterpret_cast<uintptr_t>(this);
        };
        if (mine(c->GetFixtureA()) || mine(c->GetFixtureB())) {
            c->ResetFriction();
            c->ResetRestitution();
        }
    }
}

// Leaves min and max untouched when there are no fixtures.
bool Collider::GetBounds(Vec2& min, Vec2& max) const {
    bool any = false;
    b2AABB all;
    all.lowerBound.SetZero();
    all.upperBound.SetZero();
    for (const b2Fixture* f : fixtures) {
        const b2Shape* s = f->GetShape();
        for (int i = 0; i < s->GetChildCount(); ++i) {
            b2AABB box;
            s->ComputeAABB(&box, f->GetBody()->GetTransform(), i);
            if (any) {
                all.Combine(box);
            } else {
                // The first box replaces the zeroed bounds. Combining with them would pull in the
                // world origin: a box from 5 to 6 would become 0 to 6.
                all = box;
                any = true;
            }
        }
    }
    if (any) {
        min = FromB2(all.lowerBound);
        max = FromB2(all.upperBound);
    }
    return any;
}

bool Collider::OverlapPoint(Vec2 worldPoint) const {
    for (const b2Fixture* f : fixtures) {
        if (f->TestPoint(ToB2(worldPoint))) return true;
    }
    return false;
}

}  // namespace engine
