#pragma once
// PhysicsWorld: the scene's Box2D world (metres, seconds, kilograms), stepped once per fixed step after
// FixedUpdate and the fixed-step routines. Each step:
//   1. colliders that lost their body find a new one; layers changed by code are re-filtered;
//      bodies and static colliders whose transform code moved are teleported (and woken);
//   2. Box2D steps (8 velocity and 3 position iterations by default), and the tunnel guard puts back on
//      its front any body whose centre went through one-sided ground;
//   3. moving bodies write their pose to their objects, parents before children;
//   4. the touches that began during the step are delivered: OnCollisionEnter to the behaviours of both
//      colliders' objects (and of their bodies' objects, when those differ), OnTriggerEnter to both sides
//      of a trigger touch. Hooks may change the world freely; a side whose collider has gone is skipped.
// Queries see the bodies where the last step left them, and every collider made since.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/DebugContact.h"
#include "engine/physics/DebugJoint.h"
#include "engine/physics/DebugShape.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TunnelGuard.h"

class b2Body;
class b2World;

namespace engine {

class Body;
class Collider;
class ContactFilter;
class Joint;
class PhysicsMaterial;
class SceneObject;
struct Collision;

class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The scene's world; a scene without one gets a default world (and a warning).
    static PhysicsWorld& Of(Scene& scene);

    const PhysicsSettings& settings() const { return config; }
    Vec2 gravity() const { return config.gravity; }
    void SetGravity(Vec2 metresPerSecondSquared);
    const CollisionLayers& layers() const { return config.layers; }
    // Changes one pair of the matrix and re-filters the contacts of both layers.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const { return config.layers.Collides(layerA, layerB); }

    void FixedStep(float dt) override;

    // Nearest collider on a layer of layerMask that the ray meets within distance (metres) of origin.
    // Triggers are skipped unless includeTriggers; a ray that starts inside a shape does not hit it.
    std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance,
                                      uint32_t layerMask = kAllLayers, bool includeTriggers = false);
    // Colliders on a layer of layerMask whose shapes overlap the circle, each once, in the order found.
    std::vector<Ref<Collider>> OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask = kAllLayers,
                                                bool includeTriggers = false);
    // The same into a caller's list (cleared first), allocating nothing once it has grown; the count.
    int OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask, std::vector<Ref<Collider>>& results,
                         bool includeTriggers = false);

    // Materials the world owns, alive as long as the scene; the default is what colliders use unless
    // they or their bodies have one.
    PhysicsMaterial& defaultMaterial() { return *fallbackMaterial; }
    PhysicsMaterial& CreateMaterial(float friction, float bounciness);

    // For a debug overlay: every shape, joint and touching contact point, in world space.
    void ForEachShape(const std::function<void(const DebugShape&)>& visit) const;
    void ForEachJoint(const std::function<void(const DebugJoint&)>& visit) const;
    void ForEachContactPoint(const std::function<void(const DebugContact&)>& visit) const;

    // Counts, for tests and statistics.
    int BodyCount() const;
    int AwakeBodyCount() const;
    int ContactCount() const;
    // Bodies the tunnel guard has put back since the world was made.
    int TunnelsCaught() const { return tunnelsCaught; }

    b2World& Native() { return *world; }

private:
    friend class Body;
    friend class Collider;
    friend class Joint;
    class Goodbye;

    void Flush();
    void SyncFromTransforms();
    void SyncToTransforms();
    void Deliver();
    void DeliverTo(SceneObject* first, SceneObject* second, const Collision& collision);
    void DeliverTriggerTo(SceneObject* first, SceneObject* second, Collider& other);
    void SortBodies();

    void AddBody(Body& body);
    void RemoveBody(Body& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void QueueAttach(Collider& collider);
    void Unqueue(Collider& collider);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    b2Body* CreateStaticHost(Vec2 position, float degrees);
    void DestroyStaticHost(b2Body* host);
    b2Body& GroundBody();
    // A body is going: colliders on it lose their host before Box2D destroys their fixtures.
    void OnBodyReleasing(b2Body& native);

    PhysicsSettings config;
    std::unique_ptr<ContactFilter> filter;
    std::unique_ptr<ContactRecorder> recorder;
    std::unique_ptr<Goodbye> goodbye;
    std::unique_ptr<b2World> world;
    std::unique_ptr<PhysicsMaterial> fallbackMaterial;
    std::vector<std::unique_ptr<PhysicsMaterial>> materials;
    TunnelGuard tunnelGuard;
    int tunnelsCaught = 0;
    b2Body* ground = nullptr;  // not owning: the b2World owns it; anchor of joints tied to the world

    std::vector<Body*> bodies;             // not owning: bodies unregister when they go
    std::vector<Collider*> colliders;      // not owning: attached colliders
    std::vector<Collider*> staticHosted;   // not owning: colliders on a static body of their own
    std::vector<Collider*> pendingAttach;  // not owning: colliders looking for a new host
    std::vector<Joint*> joints;            // not owning: built joints
    bool bodiesNeedSort = false;
    bool delivering = false;
    uint32_t queryCounter = 0;
    std::vector<ContactRecorder::Record> inDelivery;  // reused: the records being delivered
};

}  // namespace engine
