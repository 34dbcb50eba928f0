/*
 * Holds the pose of one figure and turns it into skeleton-space bone matrices, slot attachments
 * and a bounding box. Local poses are multiplied down the bone tree by UpdateWorldTransform, which
 * then refreshes the bounds. Each slot keeps a name id and the attachment index it resolves to in
 * the current skin, and the two have to change together. The SkeletonData is shared and read-only,
 * while pose, skin and colours belong to the instance.
 */
#include "engine/anim/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The arrays are sized and the skin chosen first, because SetToSetupPose indexes the arrays and
// resolves names through the skin. The data must not be null.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> d) : data(std::move(d)) {
    poses.resize(data->bones.size());
    worlds.resize(data->bones.size());
    slotName.assign(data->slots.size(), -1);
    slotAttachment.assign(data->slots.size(), -1);
    slotColors.resize(data->slots.size());
    skin = data->skins.empty() ? -1 : 0;
    SetToSetupPose();
    UpdateWorldTransform();
}

Vec2 Skeleton::BonePosition(int bone) const {
    const Affine2D& m = BoneWorld(bone);
    return {m.tx, m.ty};
}

// Angle of the bone's x axis, between -180 and 180 degrees: a world rotation of 270 reads as -90.
float Skeleton::BoneRotation(int bone) const {
    const Affine2D& m = BoneWorld(bone);
    return std::atan2(m.b, m.a) * kRad2Deg;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (size_t i = 0; i < poses.size(); ++i) poses[i] = data->bones[i].setup;
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < slotName.size(); ++i) {
        const SkeletonData::Slot& s = data->slots[i];
        SetAttachmentName(static_cast<int>(i), s.setupAttachment);
        slotColors[i] = s.color;
        // A skin's tint replaces the slot's own colour; the two are not multiplied.
        if (skin >= 0) {
            const auto& tints = data->skins[static_cast<size_t>(skin)].slotColors;
            if (auto it = tints.find(static_cast<int>(i)); it != tints.end()) slotColors[i] = it->second;
        }
    }
}

const std::string& Skeleton::SkinName() const {
    // Static, so the returned reference stays valid when there is no skin.
    static const std::string kNone;
    return skin >= 0 ? data->skins[static_cast<size_t>(skin)].name : kNone;
}

bool Skeleton::SetSkin(const std::string& skinName) {
    int index = data->FindSkin(skinName);
    return index >= 0 && SetSkin(index);
}

bool Skeleton::SetSkin(int skinIndex) {
    if (skinIndex < 0 || skinIndex >= static_cast<int>(data->skins.size())) return false;
    skin = skinIndex;
    // The slots keep their attachment names; what those names show depends on the skin.
    for (size_t i = 0; i < slotName.size(); ++i) {
        slotAttachment[i] = data->ResolveAttachment(skin, static_cast<int>(i), slotName[i]);
    }
    UpdateBounds();
    return true;
}

// The slot index is not checked, and the bounds stay as they were until the next update.
void Skeleton::SetAttachmentName(int slot, int nameId) {
    const size_t i = static_cast<size_t>(slot);
    slotName[i] = nameId;
    slotAttachment[i] = data->ResolveAttachment(skin, slot, nameId);
}

// An unknown slot or name changes nothing and returns false; an empty name empties the slot.
bool Skeleton::SetAttachment(const std::string& slot, const std::string& attachmentName) {
    const int s = data->FindSlot(slot);
    if (s < 0) return false;
    if (attachmentName.empty()) {
        SetAttachmentName(s, -1);
        return true;
    }
    const int id = data->FindAttachmentName(attachmentName);
    if (id < 0) return false;
    SetAttachmentName(s, id);
    return true;
}

const SkeletonData::Attachment* Skeleton::SlotAttachment(int slot) const {
    const int a = slotAttachment[static_cast<size_t>(slot)];
    return a < 0 ? nullptr : &data->attachments[static_cast<size_t>(a)];
}

void Skeleton::UpdateWorldTransform() {
    // Keeps matrices set from outside, as by a ragdoll, from being overwritten by the pose.
    if (external) return;
    for (size_t i = 0; i < poses.size(); ++i) {
        const BonePose& p = poses[i];
        const Affine2D local = Affine2D::TRS({p.x, p.y}, p.rotation, {p.scaleX, p.scaleY});
        const int parent = data->bones[i].parent;
        // Parents must come before their children in the bone list, otherwise a child would be
        // built on its parent's matrix from the previous update.
        worlds[i] = parent < 0 ? local : worlds[static_cast<size_t>(parent)] * local;
    }
    UpdateBounds();
}

Affine2D Skeleton::AttachmentTransform(int slot) const {
    const SkeletonData::Attachment* a = SlotAttachment(slot);
    const Affine2D& bone = BoneWorld(data->slots[static_cast<size_t>(slot)].bone);
    if (!a) return bone;
    return bone * Affine2D::TRS(a->position, a->rotation, a->scale);
}

void Skeleton::UpdateBounds() {
    hasBounds = false;
    Vec2 lo, hi;
    for (int s = 0; s < SlotCount(); ++s) {
        const SkeletonData::Attachment* a = SlotAttachment(s);
        if (!a || slotColors[static_cast<size_t>(s)].a <= 0.0f) continue;
        const Affine2D m = AttachmentTransform(s);
        // The pivot is a fraction of the size: pivot 0.5, 0.5 with size 2 by 4 gives corners from
        // -1, -2 to 1, 2.
        const Vec2 min{-a->pivot.x * a->size.x, -a->pivot.y * a->size.y};
        const Vec2 max{min.x + a->size.x, min.y + a->size.y};
        // All four corners are needed, since after a rotation any of them can be the outermost.
        const Vec2 corners[4] = {m.Apply(min), m.Apply({max.x, min.y}), m.Apply(max),
                                 m.Apply({min.x, max.y})};
        for (const Vec2& c : corners) {
            if (!hasBounds) {
                lo = hi = c;
                hasBounds = true;
            }
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
        }
    }
    bounds = hasBounds ? Rect::FromMinMax(lo, hi) : Rect{};
}

}  // namespace engine
