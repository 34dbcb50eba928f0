#pragma once
// SkeletonData: one figure as read from content/figures/NAME.json: bones (parent before child), slots in
// drawing order, the attachments each slot can show, skins in their fixed order (a skin's index is the
// value of the game's skin enumeration), animations and the ragdoll settings. Shared, read-only, by every
// Skeleton and AnimationState of that figure.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Math.h"
#include "engine/render/VectorArt.h"

namespace engine {

class SkeletonData {
public:
    struct Bone {
        std::string name;
        int parent = -1;      // index of the parent bone, -1 for the root
        float length = 0.0f;  // units along the bone's x axis (ragdoll pieces use it)
        Animation::BonePose setup;
    };
    // One picture a slot can show, placed in its bone's space.
    struct Attachment {
        std::string name;  // the name slots and attachment keys use
        int nameId = -1;
        int slot = -1;
        int skin = -1;          // -1: the figure's own attachments; else the skin that brings it
        std::string key;        // unique in the figure ("slot/name" or "skin:slot/name"), names its sprite
        std::string sprite;     // a sprite of content/art, or empty for the inline `art`
        VectorArt art;          // inline vector shapes (the content/art format)
        Vec2 position;          // of the picture's pivot in the bone's space, units
        float rotation = 0.0f;  // degrees
        Vec2 scale{1.0f, 1.0f};
        Vec2 size{1.0f, 1.0f};  // the picture's size and pivot (from `art`, or from the sprite)
        Vec2 pivot{0.5f, 0.5f};
    };
    struct Slot {
        std::string name;
        int bone = 0;
        int setupAttachment = -1;  // attachment name id, -1 for none
        Color color;               // tint multiplying the picture
    };
    struct Recolor {
        Color from;  // exact colour of the shapes (alpha ignored)
        Color to;
    };
    struct Skin {
        std::string name;
        // (slot, name id) → attachment index; consulted before the figure's own attachments.
        std::map<std::pair<int, int>, int> attachments;
        std::vector<Recolor> recolors;    // applied to the figure's own attachments under this skin
        std::map<int, Color> slotColors;  // slot → tint replacing the slot's setup colour
    };
    struct RagdollBone {
        int bone = 0;
        enum class Shape { Capsule, Box };
        Shape shape = Shape::Capsule;
        float thickness = 0.0f;  // across the bone, units; 0 takes the attachment's size
        float lowerLimit = -45.0f, upperLimit = 45.0f;  // degrees relative to the parent piece
        float density = 1.0f;                           // kg/m²
    };
    struct Ragdoll {
        int layer = 0;                   // collision layer of the pieces
        int root = -1;                   // bone of the root piece (whose mass can be set)
        std::vector<RagdollBone> bones;  // pieces, parents before children
        float linearDamping = 0.1f;
        float angularDamping = 0.5f;
        float friction = 0.6f;
        bool Defined() const { return root >= 0; }
    };

    std::string name;  // the figure name (file name without .json)
    // The figure file's text when it was read from one: what its attachments' cached pictures are keyed by.
    std::string source;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<Attachment> attachments;
    std::vector<std::string> attachmentNames;  // name id → name
    std::vector<Skin> skins;
    std::vector<Animation> animations;
    std::map<std::pair<std::string, std::string>, float> mixes;  // (from, to) → seconds
    float defaultMix = 0.0f;                                     // seconds
    Ragdoll ragdoll;

    int FindBone(const std::string& boneName) const;
    int FindSlot(const std::string& slotName) const;
    int FindSkin(const std::string& skinName) const;
    int FindAttachmentName(const std::string& attachmentName) const;
    const Animation* FindAnimation(const std::string& animationName) const;
    // The attachment a slot shows for a name under a skin (-1 for none): the skin's, else the figure's own.
    int ResolveAttachment(int skin, int slot, int nameId) const;
    // The cross-fade time from one animation to another (the pair's, else the default).
    float Mix(const std::string& from, const std::string& to) const;

    // Filled by the reader: the figure's own attachments by (slot, name id).
    std::map<std::pair<int, int>, int> baseAttachments;
};

}  // namespace engine
