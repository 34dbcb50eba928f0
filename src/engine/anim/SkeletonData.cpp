/*
 * Lookups over a figure's tables: names to indices or pointers, attachment names to what a skin
 * shows, and animation pairs to fade times. The name searches are linear and return the first
 * match, so callers that need one often should keep the index.
 */
#include "engine/anim/SkeletonData.h"

namespace engine {

int SkeletonData::FindBone(const std::string& boneName) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == boneName) return static_cast<int>(i);
    }
    return -1;
}

int SkeletonData::FindSlot(const std::string& slotName) const {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == slotName) return static_cast<int>(i);
    }
    return -1;
}

int SkeletonData::FindSkin(const std::string& skinName) const {
    for (size_t i = 0; i < skins.size(); ++i) {
        if (skins[i].name == skinName) return static_cast<int>(i);
    }
    return -1;
}

int SkeletonData::FindAttachmentName(const std::string& attachmentName) const {
    for (size_t i = 0; i < attachmentNames.size(); ++i) {
        if (attachmentNames[i] == attachmentName) return static_cast<int>(i);
    }
    return -1;
}

// The pointer refers into the animations vector and holds only while that vector is unchanged.
const Animation* SkeletonData::FindAnimation(const std::string& animationName) const {
    for (const Animation& a : animations) {
        if (a.name == animationName) return &a;
    }
    return nullptr;
}

// If skin 1 maps (slot 3, name 5) to 40 and the figure's own map has 12, skin 1 gives 40 and a
// skin without that key gives 12. An out-of-range skin also uses the figure's own map.
int SkeletonData::ResolveAttachment(int skin, int slot, int nameId) const {
    if (nameId < 0) return -1;
    const std::pair<int, int> key{slot, nameId};
    if (skin >= 0 && skin < static_cast<int>(skins.size())) {
        const auto& own = skins[static_cast<size_t>(skin)].attachments;
        if (auto it = own.find(key); it != own.end()) return it->second;
    }
    auto it = baseAttachments.find(key);
    return it == baseAttachments.end() ? -1 : it->second;
}

// The pair is ordered: a time set for walk to run does not apply to run to walk.
float SkeletonData::Mix(const std::string& from, const std::string& to) const {
    auto it = mixes.find({from, to});
    return it == mixes.end() ? defaultMix : it->second;
}

}  // namespace engine
