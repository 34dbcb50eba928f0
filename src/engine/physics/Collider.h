#pragma once
// Collider: base of the shape components (box, circle, capsule, polygon, chain, edge). A collider is
// carried by the nearest Body on its object or a parent; without one it sits on a static body of its own
// that follows its object when code moves it. Its shapes exist while it is enabled and its object is
// active. Contacts are filtered by its object's layer through the scene's collision matrix; a layer
// changed at run time is honoured from the next step on, a collision group at once.
//
// Geometry (offset, size, points) is in the object's local space and is scaled by the object's world
// scale when the shapes are built; after changing a child collider's place under its body, or a scale,
// call Rebuild().
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class b2Body;
class b2Fixture;

namespace engine {

class Body;
class PhysicsMaterial;
class PhysicsWorld;
class ShapeBuilder;

class Collider : public Behaviour {
public:
    Collider() = default;
    ~Collider() override;

    // A trigger (Box2D sensor) reports OnTriggerEnter instead of colliding, and adds no mass.
    bool isTrigger() const { return trigger; }
    void SetTrigger(bool value);
    // Local offset of the shape from the object's origin, before scale.
    Vec2 offset() const { return offsetValue; }
    void SetOffset(Vec2 value);
    // kg/m²; with the body's automatic mass, how heavy the shape makes its body.
    float density() const { return densityValue; }
    void SetDensity(float value);
    // This collider's own material, or null to use its body's (and then the world's default).
    PhysicsMaterial* material() const;
    void SetMaterial(PhysicsMaterial* shared);
    // The material in force: own, else the body's, else the world's default.
    const PhysicsMaterial* effectiveMaterial() const;

    // Colliders that share a group above 0 never touch each other, whatever their layers: the pieces of
    // broken obstacles fly through one another instead of tumbling in a heap the solver must untangle.
    // 0 (the default): the layers alone decide.
    int collisionGroup() const { return group; }
    void SetCollisionGroup(int value);

    // The body that carries it; null on the static ground (no Body on the object or its parents).
    Ref<Body> attachedBody() const { return host; }
    int layer() const;
    // Shapes are in the world now.
    bool HasShapes() const { return !fixtures.empty(); }
    std::span<b2Fixture* const> Fixtures() const { return fixtures; }
    // World bounds of its shapes; false when it has none.
    bool GetBounds(Vec2& min, Vec2& max) const;
    // Shape-accurate test of a world point (chains and edges have no inside).
    bool OverlapPoint(Vec2 worldPoint) const;
    // Builds the shapes again from the current geometry, place under the body and scale.
    void Rebuild();

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Adds this collider's shapes in its object's local space (offset included, before scale).
    virtual void BuildShapes(ShapeBuilder& builder) const = 0;
    // Subclasses call this after a geometry change.
    void GeometryChanged();

private:
    friend class PhysicsWorld;
    friend class PhysicsMaterial;
    friend class Body;
    friend class ContactFilter;
    friend class ContactRecorder;

    bool IsAttached() const { return hostNative != nullptr; }
    void Attach();
    void Detach();
    void CreateFixtures();
    void DestroyFixtures();
    // The host body is going away: its fixtures go with it; find a new host at the next flush.
    void LoseHost();
    void OnFixtureLost(b2Fixture* fixture);
    void ApplyMaterial(const PhysicsMaterial* excluded = nullptr);
    void OnMaterialGone(const PhysicsMaterial& gone);
    const PhysicsMaterial& ResolveMaterial(const PhysicsMaterial* excluded) const;
    void RegisterMaterial(const PhysicsMaterial* excluded);
    void UnregisterMaterial();
    // The world is being destroyed: forget every Box2D object without touching it.
    void Forget();
    Body* FindHostBody() const;

    PhysicsWorld* world = nullptr;     // not owning: the scene owns the world
    Ref<Body> host;                    // null on the static ground
    b2Body* hostNative = nullptr;      // not owning: the b2World owns it
    b2Body* staticHost = nullptr;      // not owning: made for this collider, destroyed through the world
    std::vector<b2Fixture*> fixtures;  // not owning: the b2World owns them
    PhysicsMaterial* registeredWith = nullptr;  // not owning: the material unregisters us when it goes
    Ref<PhysicsMaterial> ownMaterial;
    bool trigger = false;
    Vec2 offsetValue;
    float densityValue = 1.0f;
    // Layer used by the contact filter; compared with the object's layer before each step.
    int filterLayer = 0;
    int group = 0;
    // Several Box2D contacts may stand for one touch (chains, multi-piece shapes).
    bool multiContact = false;
    bool queuedForAttach = false;
    bool worldGone = false;
    uint32_t queryStamp = 0;  // last overlap query that reported it, so it is reported once
    // Pose of the static host as last synchronised (world metres, degrees).
    Vec2 syncedPosition;
    float syncedRotation = 0.0f;
};

}  // namespace engine
