#pragma once
// Joint: base of the joint components (WheelJoint, HingeJoint). A joint sits on an object with a Body
// and ties it to a connected Body (or to the world when there is none). The Box2D joint exists while the
// component is enabled and its object active: disabling destroys it (so the two bodies may separate, and
// collide if they are told not to while joined) and enabling builds it again from the same settings.
// If either body is destroyed the joint goes with it.
//
// Anchors are metres in each body's own frame (the object's rotation applies, its scale does not).
// With autoConfigureConnectedAnchor (the default) the connected anchor is the world point of `anchor`
// seen from the connected body when the joint is first built.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class b2Body;
class b2Joint;
class b2World;
struct b2Vec2;

namespace engine {

class Body;
class PhysicsWorld;

class Joint : public Behaviour {
public:
    Joint() = default;
    ~Joint() override;

    Ref<Body> connectedBody() const { return connected; }
    // Null ties the joint to the world.
    void SetConnectedBody(Body* body);
    Vec2 anchor() const { return anchorValue; }
    void SetAnchor(Vec2 local);
    Vec2 connectedAnchor() const { return connectedAnchorValue; }
    // Setting it turns autoConfigureConnectedAnchor off.
    void SetConnectedAnchor(Vec2 local);
    bool autoConfigureConnectedAnchor() const { return autoConnected; }
    void SetAutoConfigureConnectedAnchor(bool value);
    // Whether the two joined bodies collide with each other while joined.
    bool enableCollision() const { return collide; }
    void SetEnableCollision(bool value);

    // The Box2D joint exists now.
    bool IsBuilt() const { return native != nullptr; }
    b2Joint* Native() const { return native; }  // not owning
    // World anchors on the own and on the connected body (metres); zero when not built.
    Vec2 WorldAnchor() const;
    Vec2 ConnectedWorldAnchor() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Makes the Box2D joint between a (own body) and b with the given local anchors.
    virtual b2Joint* CreateNative(b2World& world, b2Body& a, b2Body& b, const b2Vec2& localA,
                                  const b2Vec2& localB) = 0;
    // A joined body's mass changed (springs depend on masses).
    virtual void OnBodiesChanged() {}
    // Whether CreateNative put the own body in as Box2D's body A.
    virtual bool OwnBodyIsA() const { return true; }
    // Destroys and builds the Box2D joint again when it exists (settings Box2D cannot change in place).
    void RebuildIfBuilt();

    b2Joint* native = nullptr;  // not owning: the b2World owns it

private:
    friend class PhysicsWorld;
    friend class Body;

    void Build();
    void DestroyNative();
    void OnNativeLost();
    void Forget();

    PhysicsWorld* world = nullptr;  // not owning: the scene owns the world
    Ref<Body> connected;
    bool connectedSet = false;  // a connected body was given (so a null ref means it has gone)
    Vec2 anchorValue;
    Vec2 connectedAnchorValue;
    bool autoConnected = true;
    bool connectedAnchorResolved = false;
    bool collide = false;
    bool worldGone = false;
};

}  // namespace engine
