#pragma once
// Transform: an object's place in the hierarchy, with local position, rotation (degrees about the
// view axis, counter-clockwise) and scale; world values are composed through the parents. The world
// pose is kept once composed and composed again only after the object or one of its parents moved, so
// asking a deep bone of a figure where it is costs no more than asking a root object.
#include <cstdint>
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
    void SetLocalPosition(Vec3 p) {
        localPosition = p;
        Moved();
    }
    float LocalRotation() const { return localRotation; }
    void SetLocalRotation(float degrees) {
        localRotation = degrees;
        Moved();
    }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 s) {
        localScale = s;
        Moved();
    }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    // World rotation in degrees (not wrapped).
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vec3 LossyScale() const;

    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    Vec2 TransformDirection(Vec2 local) const;
    Vec2 Right() const { return TransformDirection({1, 0}); }
    Vec2 Up() const { return TransformDirection({0, 1}); }

    bool IsChildOf(const Transform& other) const;

    // Changes whenever the world pose may have changed since it was last asked for: what a caller
    // works out from the pose (bounds, matrices) stays good while this stays the same.
    uint64_t PoseVersion() const {
        Compose();
        return composed;
    }

private:
    friend class SceneObject;
    friend class Engine;
    void DetachChild(Transform& child);
    // The local pose or the parent changed: this world pose and those of all children are stale. A
    // stale transform's children are stale too, so the walk stops at the first one already marked.
    void Moved();
    // Composes the world pose from the parent's, if it is stale.
    void Compose() const;

    SceneObject& owner;
    Transform* parent = nullptr;       // not owning
    std::vector<Transform*> children;  // not owning: the scene owns the objects
    Vec3 localPosition;
    float localRotation = 0.0f;
    Vec3 localScale{1, 1, 1};

    struct WorldPose {
        Vec3 position;
        float rotation = 0.0f;  // degrees
        float cos = 1.0f, sin = 0.0f;  // of the rotation
        Vec3 scale{1, 1, 1};
    };
    mutable WorldPose world;
    mutable bool stale = true;
    mutable uint64_t composed = 0;  // how often the world pose was composed
};

}  // namespace engine
