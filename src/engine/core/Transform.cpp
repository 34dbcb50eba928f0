#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

Vec3 Transform::Position() const {
    if (!parent) return localPosition;
    Vec2 p = parent->TransformPoint(localPosition.XY());
    return {p, parent->Position().z + localPosition.z};
}

void Transform::SetPosition(Vec3 world) {
    if (!parent) {
        localPosition = world;
        return;
    }
    localPosition = Vec3(parent->InverseTransformPoint(world.XY()), world.z - parent->Position().z);
}

float Transform::Rotation() const { return parent ? parent->Rotation() + localRotation : localRotation; }

void Transform::SetRotation(float worldDegrees) {
    localRotation = parent ? worldDegrees - parent->Rotation() : worldDegrees;
}

Vec3 Transform::LossyScale() const {
    if (!parent) return localScale;
    Vec3 p = parent->LossyScale();
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

Vec2 Transform::TransformPoint(Vec2 local) const {
    Vec3 s = LossyScale();
    return Position().XY() + Vec2{local.x * s.x, local.y * s.y}.Rotated(Rotation());
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    Vec3 s = LossyScale();
    Vec2 d = (world - Position().XY()).Rotated(-Rotation());
    return {s.x != 0.0f ? d.x / s.x : 0.0f, s.y != 0.0f ? d.y / s.y : 0.0f};
}

bool Transform::IsChildOf(const Transform& other) const {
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
    Vec3 worldPos = Position();
    float worldRot = Rotation();
    Vec3 worldScale = LossyScale();
    bool wasActive = owner.activeInHierarchy();

    if (parent) parent->DetachChild(*this);
    parent = newParent;
    if (parent) parent->children.push_back(this);

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        if (parent) {
            Vec3 ps = parent->LossyScale();
            localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                          ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
        } else {
            localScale = worldScale;
        }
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
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent) SetSiblingIndex(static_cast<int>(parent->children.size()));
}

}  // namespace engine
