#pragma once
// TweenPool: storage of tween nodes. Nodes never move (a deque), freed nodes are reused, and freeing
// bumps the node's generation so that old handles read as ended.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/tween/TweenNode.h"

namespace engine {

class TweenPool {
public:
    // A fresh node, alive, with default settings.
    uint32_t Acquire();
    // Frees the node and the nodes nested in it.
    void FreeTree(uint32_t index);

    TweenNode& At(uint32_t index) { return nodes[index]; }
    const TweenNode& At(uint32_t index) const { return nodes[index]; }
    // The node while it is still the one with that generation (alive or ended but not yet freed).
    TweenNode* Find(uint32_t index, uint32_t generation);
    bool IsAlive(uint32_t index, uint32_t generation) const {
        return index < nodes.size() && nodes[index].generation == generation &&
               nodes[index].state == TweenNode::State::Alive;
    }
    size_t Capacity() const { return nodes.size(); }
    size_t FreeCount() const { return freeList.size(); }

private:
    std::deque<TweenNode> nodes;
    std::vector<uint32_t> freeList;
};

}  // namespace engine
