#pragma once
// Body: a rigid body component (dynamic, kinematic or static) in its scene's physics world. The body
// follows its object: after each step a moving body writes its pose to the object's transform, and a
// transform moved by code (a teleport) is pushed to the body before the next step, waking it.
// The body is simulated only while `simulated` is set, the component is enabled and its object active.
//
// Units: metres, seconds, kilograms; angles in degrees and angular velocities in degrees per second.
// Forces and torques are continuous: they act during the next step and are then cleared.
// Mass comes from the colliders' densities until SetMass sets it directly; a set mass keeps the centre
// of mass and scales the rotational inertia with it, and stays in force when colliders change. A dynamic
// body whose shapes give no mass (none, or only triggers) weighs 1 kg and does not turn.
#include <memory>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsMaterial.h"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class BodyType { Static = 0, Kinematic = 1, Dynamic = 2 };

class Body : public Behaviour {
public:
    Body() = default;
    ~Body() override;

    BodyType bodyType() const { return type; }
    void SetBodyType(BodyType value);
    // Box2D's enabled flag: an unsimulated body does not move, collide or meet rays.
    bool simulated() const { return isSimulated; }
    void SetSimulated(bool value);

    float mass() const;  // kg
    void SetMass(float kilograms);
    // Back to the mass of the colliders' densities (the centre of mass stays if it was set).
    void UseAutoMass();
    // Local centre of mass, metres from the object's origin.
    Vec2 centerOfMass() const;
    void SetCenterOfMass(Vec2 local);
    Vec2 worldCenterOfMass() const;
    // Rotational inertia about the centre of mass, kg·m².
    float inertia() const;

    Vec2 velocity() const;  // units/s
    void SetVelocity(Vec2 unitsPerSecond);
    float angularVelocity() const;  // degrees/s, counter-clockwise positive
    void SetAngularVelocity(float degreesPerSecond);
    // Velocity of the body's material at a world point (units/s).
    Vec2 GetPointVelocity(Vec2 worldPoint) const;
    float gravityScale() const { return gravity; }
    // A change wakes the body, so that it feels its new weight at once.
    void SetGravityScale(float value);
    float linearDamping() const { return linearDrag; }
    void SetLinearDamping(float perSecond);
    float angularDamping() const { return angularDrag; }
    void SetAngularDamping(float perSecond);
    bool fixedRotation() const { return rotationFixed; }
    void SetFixedRotation(bool value);
    // Continuous collision against other moving bodies, for small fast bodies.
    bool isBullet() const { return bullet; }
    void SetBullet(bool value);
    bool sleepingAllowed() const { return allowSleep; }
    void SetSleepingAllowed(bool value);

    // The body's pose in the world (its object's origin), metres and degrees.
    Vec2 position() const;
    float rotation() const;

    void AddForce(Vec2 newtons);
    void AddForceAtPosition(Vec2 newtons, Vec2 worldPoint);
    void AddTorque(float newtonMetres);
    // Sleeping stops a body and its velocity until something wakes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }

    // A shared material for every collider of this body that has none of its own; null for the default.
    PhysicsMaterial* material() const;
    void SetMaterial(PhysicsMaterial* shared);
    // Gives the body a material of its own (copied from the one in force) and changes it.
    void SetFriction(float value);
    void SetBounciness(float value);

    // The Box2D body, for what this layer does not wrap; null when the world has gone.
    b2Body* Native();                              // not owning
    PhysicsWorld* World() const { return world; }  // not owning

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class Joint;

    void EnsureCreated();
    void Release();
    // Teleports the Box2D body to its object's transform if code moved it since the last sync.
    void PushTransformIfMoved();
    // Puts the Box2D body at a pose code gave its object (world metres, degrees) and wakes it.
    void Teleport(Vec2 position, float degrees);
    void ApplyEnabled();
    // Re-applies a set mass and centre after Box2D recomputed them (shape or type changes).
    void OnShapesChanged();
    void ApplyMassData();
    void RefreshJoints();
    // Moves onto this body the colliders of its subtree that sat on a farther host.
    void AdoptColliders();
    void ApplyMaterialToColliders();
    PhysicsMaterial& OwnMaterial();
    void Forget();

    PhysicsWorld* world = nullptr;  // not owning: the scene owns the world
    b2Body* native = nullptr;       // not owning: the b2World owns it
    Transform* xform = nullptr;     // not owning: its object's transform, which outlives it
    BodyType type = BodyType::Dynamic;
    bool isSimulated = true;
    float gravity = 1.0f;
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    bool rotationFixed = false;
    bool bullet = false;
    bool allowSleep = true;
    std::optional<float> setMass;
    std::optional<Vec2> setCenter;
    Ref<PhysicsMaterial> sharedMaterial;
    std::unique_ptr<PhysicsMaterial> ownMaterial;
    // Pose as last synchronised with the transform (world metres, degrees).
    Vec2 syncedPosition;
    float syncedRotation = 0.0f;
    // Box2D pose as last written to the transform (metres, radians): unchanged means nothing to write.
    Vec2 writtenPosition;
    float writtenAngle = 0.0f;
    bool worldGone = false;
    int depth = 0;  // ancestors of its object when last sorted: parents write their pose first
};

}  // namespace engine
