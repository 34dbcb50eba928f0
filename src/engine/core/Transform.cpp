/*
 * Keeps world poses as a cache over the local ones. Local setters call Moved, which marks the
 * subtree; readers call Compose, which first brings the parents up to date and then rebuilds this
 * pose. World setters turn their value into the parent's space and store it as a local one.
 * Re-parenting changes the parent pointer and both child lists together, then marks the subtree as
 * moved.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

void Transform::Moved() {
    if (stale) return;
    stale = true;
    for (Transform* c : children) c->Moved();
}

void Transform::Compose() const {
    if (!stale) return;
    if (!parent) {
        world.position = localPosition;
        world.rotation = localRotation;
        world.scale = localScale;
    } else {
        // The parent comes first, and not only for its values: a composed child under a stale
        // parent would be missed by Moved, which stops at the parent.
        parent->Compose();
        const WorldPose& p = parent->world;
        // Scaled, then turned, then shifted: local (1, 0) under a parent with scale (2, 1) turned
        // by 90 degrees becomes (2, 0), then (0, 2). The z values only add up.
        const Vec2 scaled{localPosition.x * p.scale.x, localPosition.y * p.scale.y};
        const Vec2 offset{scaled.x * p.cos - scaled.y * p.sin, scaled.x * p.sin + scaled.y * p.cos};
        world.position = {p.position.XY() + offset, p.position.z + localPosition.z};
        world.rotation = p.rotation + localRotation;
        world.scale = {p.scale.x * localScale.x, p.scale.y * localScale.y, p.scale.z * localScale.z};
    }
    world.cos = std::cos(world.rotation * kDeg2Rad);
    world.sin = std::sin(world.rotation * kDeg2Rad);
    stale = false;
    ++composed;
}

Vec3 Transform::Position() const {
    Compose();
    return world.position;
}

void Transform::SetPosition(Vec3 world) {
    if (!parent) {
        SetLocalPosition(world);
        return;
    }
    // The local z is a plain difference because Compose adds z without scaling it.
    SetLocalPosition(Vec3(parent->InverseTransformPoint(world.XY()), world.z - parent->Position().z));
}

float Transform::Rotation() const {
    Compose();
    return world.rotation;
}

void Transform::SetRotation(float worldDegrees) {
    SetLocalRotation(parent ? worldDegrees - parent->Rotation() : worldDegrees);
}

Vec3 Transform::LossyScale() const {
    Compose();
    return world.scale;
}

Vec2 Transform::TransformDirection(Vec2 local) const {
    Compose();
    return {local.x * world.cos - local.y * world.sin, local.x * world.sin + local.y * world.cos};
}

Vec2 Transform::TransformPoint(Vec2 local) const {
    Compose();
    return world.position.XY() + TransformDirection({local.x * world.scale.x, local.y * world.scale.y});
}

Vec2 Transform::InverseTransformPoint(Vec2 point) const {
    Compose();
    const Vec2 d = point - world.position.XY();
    // Rotated back by the world rotation.
    const Vec2 r{d.x * world.cos + d.y * world.sin, -d.x * world.sin + d.y * world.cos};
    const Vec3 s = world.scale;
    // A scale of 0 has no inverse, so that axis gives 0 instead of a division by zero.
    return {s.x != 0.0f ? r.x / s.x : 0.0f, s.y != 0.0f ? r.y / s.y : 0.0f};
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at this object, so a transform counts as its own child; SetParent's assert relies on
    // that to refuse the object itself as parent.
    for (const Transform* t = this; t; t = t->parent) {
        if (t == &other) return true;
    }
    return false;
}

Transform* Transform::Find(const std::string& childName) const {
    for (Transform* c : children) {
        if (c->owner.name == childName) return c;
    }
    return nullptr;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return *t;
}

void Transform::DetachChild(Transform& child) {
    auto it = std::find(children.begin(), children.end(), &child);
    if (it != children.end()) children.erase(it);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    assert(!newParent || !newParent->IsChildOf(*this));
    assert(!newParent || &newParent->owner.scene() == &owner.scene());
    // Read before the links change; afterwards they would be composed from the new parent.
    Vec3 worldPos = Position();
    float worldRot = Rotation();
    Vec3 worldScale = LossyScale();
    bool wasActive = owner.activeInHierarchy();

    if (parent) parent->DetachChild(*this);
    parent = newParent;
    if (parent) parent->children.push_back(this);
    Moved();
    SceneObject::ActivationChanged();

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        if (parent) {
            Vec3 ps = parent->LossyScale();
            // World scale 2 under a parent scale of 4 gives local 0.5; where the parent has 0, the
            // world value is taken as it is.
            localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                          ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
        } else {
            localScale = worldScale;
        }
        Moved();
    }
    bool nowActive = owner.activeInHierarchy();
    if (wasActive != nowActive) owner.PropagateActivation(nowActive);
}

int Transform::GetSiblingIndex() const {
    if (!parent) {
        auto roots = owner.scene().RootObjects();
        auto it = std::find(roots.begin(), roots.end(), &owner);
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto it = std::find(parent->children.begin(), parent->children.end(), this);
    return static_cast<int>(it - parent->children.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent) return;  // root order follows creation order
    auto& v = parent->children;
    auto it = std::find(v.begin(), v.end(), this);
    if (it == v.end()) return;
    v.erase(it);
    // Clamped after the erase, so the index counts the other siblings: A in [A, B, C] set to 1
    // gives [B, A, C].
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent) SetSiblingIndex(static_cast<int>(parent->children.size()));
}

}  // namespace engine
