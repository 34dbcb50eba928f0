#pragma once
// Skeleton: one posed instance of a figure. Holds each bone's local pose (what animations write), the
// bones' transforms in skeleton space (the figure object's local space, units), each slot's attachment
// and colour, and the skin in use. UpdateWorldTransform composes parent before child; the bounds of the
// drawn attachments follow, for drawing and the visibility pass. While a ragdoll drives the figure the
// bone transforms are written from outside and the local pose is left alone.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Rect.h"

namespace engine {

class Skeleton {
public:
    using BonePose = Animation::BonePose;

    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& Data() const { return *data; }
    const std::shared_ptr<const SkeletonData>& SharedData() const { return data; }
    int BoneCount() const { return static_cast<int>(poses.size()); }
    int SlotCount() const { return static_cast<int>(slotAttachment.size()); }

    // Local poses (relative to the parent bone).
    BonePose& Pose(int bone) { return poses[static_cast<size_t>(bone)]; }
    const BonePose& Pose(int bone) const { return poses[static_cast<size_t>(bone)]; }
    std::vector<BonePose>& Poses() { return poses; }
    // A bone's transform in skeleton space, as of the last UpdateWorldTransform (or SetBoneWorld).
    const Affine2D& BoneWorld(int bone) const { return worlds[static_cast<size_t>(bone)]; }
    // Skeleton-space position of a bone's origin and its rotation (degrees).
    Vec2 BonePosition(int bone) const;
    float BoneRotation(int bone) const;
    int FindBone(const std::string& name) const { return data->FindBone(name); }

    void SetToSetupPose();
    void SetBonesToSetupPose();
    // Every slot back to its setup attachment (as the current skin shows it) and setup colour.
    void SetSlotsToSetupPose();

    // Switches skin; the slots' attachments are resolved again under it. False (nothing changes) for an
    // unknown name or an index outside the list.
    bool SetSkin(const std::string& skinName);
    bool SetSkin(int skinIndex);
    int SkinIndex() const { return skin; }
    const std::string& SkinName() const;

    // Shows the attachment of that name in the slot (resolved under the skin); -1 / empty hides it.
    void SetAttachmentName(int slot, int nameId);
    bool SetAttachment(const std::string& slotName, const std::string& attachmentName);
    // The attachment a slot shows now, or null.
    const SkeletonData::Attachment* SlotAttachment(int slot) const;
    int SlotAttachmentName(int slot) const { return slotName[static_cast<size_t>(slot)]; }
    Color& SlotColor(int slot) { return slotColors[static_cast<size_t>(slot)]; }
    Color SlotColor(int slot) const { return slotColors[static_cast<size_t>(slot)]; }
    std::vector<Color>& SlotColors() { return slotColors; }

    // Composes the bones' skeleton-space transforms from the local poses and refreshes the bounds.
    // Does nothing while the pose is driven from outside.
    void UpdateWorldTransform();
    // Outside control of the bone transforms (the ragdoll): while set, UpdateWorldTransform leaves
    // them alone and SetBoneWorld writes them; call UpdateBounds after writing.
    void SetExternallyDriven(bool value) { external = value; }
    bool IsExternallyDriven() const { return external; }
    void SetBoneWorld(int bone, const Affine2D& skeletonSpace) {
        worlds[static_cast<size_t>(bone)] = skeletonSpace;
    }
    void UpdateBounds();

    // Where the attachment of a slot is drawn, in skeleton space (its sprite's local space is the
    // picture with the origin at its pivot).
    Affine2D AttachmentTransform(int slot) const;
    // The area the attachments cover in skeleton space; false when nothing is shown.
    bool LocalBounds(Rect& out) const {
        out = bounds;
        return hasBounds;
    }

private:
    std::shared_ptr<const SkeletonData> data;
    std::vector<BonePose> poses;
    std::vector<Affine2D> worlds;
    std::vector<int> slotName;        // attachment name id per slot (-1 none)
    std::vector<int> slotAttachment;  // resolved attachment index per slot (-1 none)
    std::vector<Color> slotColors;
    int skin = 0;
    bool external = false;
    Rect bounds;
    bool hasBounds = false;
};

}  // namespace engine
