#pragma once
// TweenPool: storage of tween nodes. Nodes sit in fixed blocks, so they never move and neighbours
// share cache lines; freed nodes are reused, and freeing bumps the node's generation so that old
// handles read as ended.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/TweenNode.h"

namespace engine {

class TweenPool {
public:
    // A fresh node, alive, with default settings.
    uint32_t Acquire();
    // Frees the node and the nodes nested in it.
    void FreeTree(uint32_t index);

    TweenNode& At(uint32_t index) { return (*blocks[index >> kBlockBits])[index & kBlockMask]; }
    const TweenNode& At(uint32_t index) const { return (*blocks[index >> kBlockBits])[index & kBlockMask]; }
    // The node while it is still the one with that generation (alive or ended but not yet freed).
    TweenNode* Find(uint32_t index, uint32_t generation);
    bool IsAlive(uint32_t index, uint32_t generation) const {
        if (index >= count) return false;
        const TweenNode& n = At(index);
        return n.generation == generation && n.state == TweenNode::State::Alive;
    }
    // Noted when a node ends or joins a sequence, so that the manager tidies its list only then.
    void NoteChange() { changed = true; }
    bool TakeChange() {
        bool was = changed;
        changed = false;
        return was;
    }
    // Nodes made so far, free or not.
    size_t Capacity() const { return count; }
    size_t FreeCount() const { return freeList.size(); }

private:
    static constexpr uint32_t kBlockBits = 6;  // 64 nodes per block
    static constexpr uint32_t kBlockMask = (1u << kBlockBits) - 1;
    static constexpr size_t kReservedSteps = 4;
    using Block = std::array<TweenNode, 1u << kBlockBits>;

    std::vector<std::unique_ptr<Block>> blocks;
    uint32_t count = 0;
    bool changed = false;
    std::vector<uint32_t> freeList;
};

}  // namespace engine
