/*
 * Ties a scene object to a Box2D body that is created on first need from the settings stored here.
 * Setters of body settings store their value before calling EnsureCreated, so a body made by that
 * call already has it and an existing one is updated afterwards. The synced pose remembers the
 * transform last handed to Box2D, which is how a move made by game code is noticed. Changes that
 * disturb the mass go through OnShapesChanged, which puts the mass overrides back and then tells
 * the joints. After Forget no body is made again, and the setters only store.
 */
#include "engine/physics/Body.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

b2BodyType ToB2Type(BodyType t) {
    switch (t) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

Body::~Body() { Release(); }

void Body::Awake() { EnsureCreated(); }

// A body created here already starts with the right enabled flag; ApplyEnabled matters when the
// body exists from earlier and is being switched back on.
void Body::OnEnable() {
    EnsureCreated();
    ApplyEnabled();
    // Joints on this object that were enabled before the body existed.
    for (Joint* j : gameObject().GetComponents<Joint>()) {
        if (!j->IsBuilt() && j->isActiveAndEnabled()) j->Build();
    }
}

void Body::OnDisable() { ApplyEnabled(); }

// Does nothing once the body exists or its world is gone, so any method may call it first. The
// native pointer is set before colliders are adopted, so a nested call returns at once.
void Body::EnsureCreated() {
    if (native || worldGone) return;
    if (!world) world = &PhysicsWorld::Of(gameObject().scene());
    xform = &gameObject().transform();
    const Transform& t = *xform;
    Vec2 p = t.Position().XY();
    float r = t.Rotation();
    b2BodyDef def;
    def.type = ToB2Type(type);
    def.position = ToB2(p);
    def.angle = r * kDeg2Rad;
    def.gravityScale = gravity;
    def.linearDamping = linearDrag;
    def.angularDamping = angularDrag;
    def.fixedRotation = rotationFixed;
    def.bullet = bullet;
    def.allowSleep = allowSleep;
    def.enabled = isSimulated && isActiveAndEnabled();
    // Box2D keeps this object's address, so the object must stay in place for as long as the
    // native body lives.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    native = world->Native().CreateBody(&def);
    // Starting equal to the transform, these keep the first PushTransformIfMoved from teleporting
    // a body that has not moved.
    syncedPosition = p;
    syncedRotation = r;
    writtenPosition = FromB2(native->GetPosition());
    writtenAngle = native->GetAngle();
    world->AddBody(*this);
    AdoptColliders();
    ApplyMassData();
}

// The world hears of the release while the native body is still valid. The pointer is cleared
// before DestroyBody, so code reached during the destruction finds no body here, and a second
// Release returns at once.
void Body::Release() {
    if (!native || !world) return;
    world->OnBodyReleasing(*native);
    world->RemoveBody(*this);
    b2Body* n = native;
    native = nullptr;
    world->Native().DestroyBody(n);
}

// Drops the native body without destroying it, for when the world itself goes. The flag keeps
// EnsureCreated from looking up a world again.
void Body::Forget() {
    native = nullptr;
    world = nullptr;
    worldGone = true;
}

// Null after Forget, so callers must check.
b2Body* Body::Native() {
    EnsureCreated();
    return native;
}

// Compares the transform with the last synced pose, not with the native one, so motion from the
// simulation alone causes no teleport. A disabled body is skipped here and catches up in
// ApplyEnabled.
void Body::PushTransformIfMoved() {
    if (!native || !native->IsEnabled()) return;
    const Transform& t = *xform;
    Vec2 p = t.Position().XY();
    float r = t.Rotation();
    if (p != syncedPosition || r != syncedRotation) Teleport(p, r);
}

// Needs an existing native body. SetTransform does not wake a sleeping body, hence the explicit
// wake; velocities are kept. Synced values stay in degrees and the written angle is in radians: 90
// is stored as 90 and about 1.571.
void Body::Teleport(Vec2 p, float r) {
    native->SetTransform(ToB2(p), r * kDeg2Rad);
    if (type != BodyType::Static) native->SetAwake(true);
    syncedPosition = p;
    syncedRotation = r;
    writtenPosition = p;
    writtenAngle = r * kDeg2Rad;
}

void Body::ApplyEnabled() {
    if (!native) return;
    const bool want = isSimulated && isActiveAndEnabled();
    if (native->IsEnabled() == want) return;
    native->SetEnabled(want);
    // The object may have been moved while the body was off (a pooled object placed again).
    if (want) PushTransformIfMoved();
}

// Moves over colliders that attached elsewhere before this body existed. Those not attached yet,
// already hosted here, or whose FindHostBody names another body are left alone.
void Body::AdoptColliders() {
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>(true)) {
        if (!c->IsAttached() || c->host.Get() == this) continue;
        if (c->FindHostBody() != this) continue;
        c->Detach();
        c->Attach();
    }
}

void Body::OnShapesChanged() {
    ApplyMassData();
    RefreshJoints();
}

// Applies the mass and centre overrides on top of what the shapes give. Example: shapes of mass 2
// centred at (1, 0) with inertia 3 about the origin have 3 - 2 = 1 about their centre; an override
// of 4 doubles that to 2, and 2 + 4 = 6 is handed over.
void Body::ApplyMassData() {
    if (!native || native->GetType() != b2_dynamicBody) return;
    if (!setMass && !setCenter && native->GetMass() > 0.0f) return;
    // Starts again from the shapes' densities, so an earlier override is not scaled a second time.
    native->ResetMassData();
    b2MassData md;
    native->GetMassData(&md);
    // Box2D's inertia is about the body origin; scale the part about the centre of mass.
    float centroidInertia = md.I - md.mass * b2Dot(md.center, md.center);
    if (setCenter) md.center = ToB2(*setCenter);
    // Box2D leaves a dynamic body without dense shapes massless, and a massless body ignores gravity
    // and forces; such a body weighs 1 kg (and does not turn) unless told otherwise.
    const float baseMass = md.mass > 0.0f ? md.mass : 1.0f;
    if (md.mass <= 0.0f) centroidInertia = 0.0f;
    md.mass = setMass ? *setMass : baseMass;
    centroidInertia *= md.mass / baseMass;
    // Box2D takes the inertia about the origin and subtracts m·c² again: an inertia lost in that
    // rounding would fail its check, so a body with (next to) none is given none and does not turn.
    const float offCentre = md.mass * b2Dot(md.center, md.center);
    md.I = centroidInertia > 1e-6f * offCentre && centroidInertia > 0.0f ? centroidInertia + offCentre : 0.0f;
    native->SetMassData(&md);
}

// The next edge is read after the callback, so OnBodiesChanged must not destroy the joint it is
// called on.
void Body::RefreshJoints() {
    if (!native) return;
    for (b2JointEdge* e = native->GetJointList(); e; e = e->next) {
        if (auto* j = reinterpret_cast<Joint*>(e->joint->GetUserData().pointer)) j->OnBodiesChanged();
    }
}

void Body::SetBodyType(BodyType value) {
    type = value;
    EnsureCreated();
    if (!native || native->GetType() == ToB2Type(value)) return;
    native->SetType(ToB2Type(value));
    // SetType makes Box2D recompute the mass from the shapes, which drops the overrides until they
    // are applied again.
    OnShapesChanged();
}

void Body::SetSimulated(bool value) {
    isSimulated = value;
    EnsureCreated();
    ApplyEnabled();
}

float Body::mass() const {
    if (!native) return setMass.value_or(0.0f);
    return native->GetMass();
}

void Body::SetMass(float kilograms) {
    // Written as a negated comparison so that NaN is refused too; the earlier mass stays in force.
    if (!(kilograms > 0.0f) || !std::isfinite(kilograms)) {
        Log::Warning("Body on \"{}\": mass {} is not positive; left at {}", gameObject().name, kilograms,
                     mass());
        return;
    }
    setMass = kilograms;
    EnsureCreated();
    OnShapesChanged();
}

void Body::UseAutoMass() {
    setMass.reset();
    EnsureCreated();
    // Without this reset ApplyMassData could return early on the old override, since that mass is
    // positive: a body set to 5 kg would stay at 5.
    if (native) native->ResetMassData();
    OnShapesChanged();
}

Vec2 Body::centerOfMass() const {
    return native ? FromB2(native->GetLocalCenter()) : setCenter.value_or(Vec2{});
}

void Body::SetCenterOfMass(Vec2 local) {
    setCenter = local;
    EnsureCreated();
    OnShapesChanged();
}

Vec2 Body::worldCenterOfMass() const { return native ? FromB2(native->GetWorldCenter()) : Vec2{}; }

// Inertia about the centre of mass: Box2D reports it about the body origin, so the m·c² part is
// taken off.
float Body::inertia() const {
    if (!native) return 0.0f;
    b2Vec2 c = native->GetLocalCenter();
    return native->GetInertia() - native->GetMass() * b2Dot(c, c);
}

Vec2 Body::velocity() const { return native ? FromB2(native->GetLinearVelocity()) : Vec2{}; }

void Body::SetVelocity(Vec2 value) {
    EnsureCreated();
    if (native) native->SetLinearVelocity(ToB2(value));
}

float Body::angularVelocity() const { return native ? native->GetAngularVelocity() * kRad2Deg : 0.0f; }

void Body::SetAngularVelocity(float degreesPerSecond) {
    EnsureCreated();
    if (native) native->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

Vec2 Body::GetPointVelocity(Vec2 worldPoint) const {
    return native ? FromB2(native->GetLinearVelocityFromWorldPoint(ToB2(worldPoint))) : Vec2{};
}

void Body::SetGravityScale(float value) {
    // Compared before the stored value is overwritten, so setting the same gravity again does not
    // wake the body.
    const bool changed = value != gravity;
    gravity = value;
    EnsureCreated();
    if (!native) return;
    native->SetGravityScale(value);
    // Box2D leaves a sleeping body asleep, so a body let go (a weight switched on) would hang on in the air.
    if (changed) native->SetAwake(true);
}

void Body::SetLinearDamping(float value) {
    linearDrag = std::max(value, 0.0f);
    EnsureCreated();
    if (native) native->SetLinearDamping(linearDrag);
}

void Body::SetAngularDamping(float value) {
    angularDrag = std::max(value, 0.0f);
    EnsureCreated();
    if (native) native->SetAngularDamping(angularDrag);
}

void Body::SetFixedRotation(bool value) {
    rotationFixed = value;
    EnsureCreated();
    if (!native || native->IsFixedRotation() == value) return;
    native->SetFixedRotation(value);
    // Box2D recomputes the mass data when this flag changes, so the overrides have to be put back.
    OnShapesChanged();
}

void Body::SetBullet(bool value) {
    bullet = value;
    EnsureCreated();
    if (native) native->SetBullet(value);
}

void Body::SetSleepingAllowed(bool value) {
    allowSleep = value;
    EnsureCreated();
    if (native) native->SetSleepingAllowed(value);
}

Vec2 Body::position() const { return native ? FromB2(native->GetPosition()) : transform().Position().XY(); }

float Body::rotation() const { return native ? native->GetAngle() * kRad2Deg : transform().Rotation(); }

void Body::AddForce(Vec2 newtons) {
    EnsureCreated();
    if (native) native->ApplyForceToCenter(ToB2(newtons), true);
}

void Body::AddForceAtPosition(Vec2 newtons, Vec2 worldPoint) {
    EnsureCreated();
    if (native) native->ApplyForce(ToB2(newtons), ToB2(worldPoint), true);
}

void Body::AddTorque(float newtonMetres) {
    EnsureCreated();
    if (native) native->ApplyTorque(newtonMetres, true);
}

void Body::Sleep() {
    EnsureCreated();
    if (native) native->SetAwake(false);
}

void Body::WakeUp() {
    EnsureCreated();
    if (native) native->SetAwake(true);
}

// A body that has not been created counts as sleeping.
bool Body::IsSleeping() const { return !native || !native->IsAwake(); }

PhysicsMaterial* Body::material() const { return ownMaterial ? ownMaterial.get() : sharedMaterial.Get(); }

void Body::SetMaterial(PhysicsMaterial* shared) {
    sharedMaterial = shared;
    // Colliders leave the old own material (its destructor sends them to the shared one).
    ownMaterial.reset();
    ApplyMaterialToColliders();
}

// Creates the private material on first use as a copy of the shared one, else of the world's
// default, so later changes leave the source untouched. The world is known only after
// EnsureCreated, which is why SetFriction and SetBounciness call that first.
PhysicsMaterial& Body::OwnMaterial() {
    if (!ownMaterial) {
        const PhysicsMaterial* from = sharedMaterial.Get();
        if (!from && world) from = &world->defaultMaterial();
        ownMaterial = from ? std::make_unique<PhysicsMaterial>(from->friction(), from->bounciness())
                           : std::make_unique<PhysicsMaterial>();
        ApplyMaterialToColliders();
    }
    return *ownMaterial;
}

void Body::SetFriction(float value) {
    EnsureCreated();
    OwnMaterial().SetFriction(value);
}

void Body::SetBounciness(float value) {
    EnsureCreated();
    OwnMaterial().SetBounciness(value);
}

// A collider can own several fixtures, so the colliders are gathered first and each is updated
// once, after the walk over the fixture list has ended.
void Body::ApplyMaterialToColliders() {
    if (!native) return;
    std::vector<Collider*> mine;
    for (b2Fixture* f = native->GetFixtureList(); f; f = f->GetNext()) {
        auto* c = reinterpret_cast<Collider*>(f->GetUserData().pointer);
        if (c && std::find(mine.begin(), mine.end(), c) == mine.end()) mine.push_back(c);
    }
    for (Collider* c : mine) c->ApplyMaterial();
}

}  // namespace engine
