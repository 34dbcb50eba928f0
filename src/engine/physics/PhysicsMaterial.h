#pragma once
// PhysicsMaterial: friction and bounciness of a surface. One material may be shared by many bodies and
// colliders; changing it at run time updates every collider that uses it, touching contacts included.
// Two touching surfaces mix as Box2D does: friction sqrt(a × b), bounciness max(a, b).
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Collider;

class PhysicsMaterial : public Object {
public:
    // Defaults the content is tuned for: friction 0.4, no bounce.
    static constexpr float kDefaultFriction = 0.4f;
    static constexpr float kDefaultBounciness = 0.0f;

    explicit PhysicsMaterial(float friction = kDefaultFriction, float bounciness = kDefaultBounciness);
    ~PhysicsMaterial() override;

    float friction() const { return frictionValue; }
    void SetFriction(float value);
    // Restitution, 0 (no bounce) to 1 (elastic).
    float bounciness() const { return bouncinessValue; }
    void SetBounciness(float value);

private:
    friend class Collider;
    void AddUser(Collider& collider);
    void RemoveUser(Collider& collider);
    void NotifyUsers();

    float frictionValue;
    float bouncinessValue;
    std::vector<Collider*> users;  // not owning: colliders unregister before they go
};

}  // namespace engine
