#pragma once
// Transform: an object's place in the hierarchy, with local position, rotation (degrees about the
// view axis, counter-clockwise) and scale; world values are composed through the parents.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return owner; }
    Transform* Parent() const { return parent; }  // not owning
    // Re-parents; with worldPositionStays the world position and rotation are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform& GetChild(int index) const { return *children.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& Children() const { return children; }
    Transform* Find(const std::string& childName) const;  // direct children only
    Transform& Root();

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 p) { localPosition = p; }
    float LocalRotation() const { return localRotation; }
    void SetLocalRotation(float degrees) { localRotation = degrees; }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 s) { localScale = s; }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    // World rotation in degrees (not wrapped).
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vec3 LossyScale() const;

    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    Vec2 TransformDirection(Vec2 local) const { return local.Rotated(Rotation()); }
    Vec2 Right() const { return Vec2{1, 0}.Rotated(Rotation()); }
    Vec2 Up() const { return Vec2{0, 1}.Rotated(Rotation()); }

    bool IsChildOf(const Transform& other) const;

private:
    friend class SceneObject;
    friend class Engine;
    void DetachChild(Transform& child);

    SceneObject& owner;
    Transform* parent = nullptr;       // not owning
    std::vector<Transform*> children;  // not owning: the scene owns the objects
    Vec3 localPosition;
    float localRotation = 0.0f;
    Vec3 localScale{1, 1, 1};
};

}  // namespace engine
