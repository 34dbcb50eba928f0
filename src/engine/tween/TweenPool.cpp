#include "engine/tween/TweenPool.h"

namespace engine {

uint32_t TweenPool::Acquire() {
    uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = count++;
        if ((index >> kBlockBits) >= blocks.size()) {
            blocks.push_back(std::make_unique<Block>());
            // Room for a short sequence's steps in every node, made with the block: a sequence started
            // mid-run (a warning's fade in, hold and fade out) then allocates nothing. Freeing keeps it.
            for (TweenNode& n : *blocks.back()) n.steps.reserve(kReservedSteps);
        }
    }
    At(index).state = TweenNode::State::Alive;
    return index;
}

void TweenPool::FreeTree(uint32_t index) {
    TweenNode& n = At(index);
    if (n.state == TweenNode::State::Free) return;
    for (const TweenNode::Step& step : n.steps) {
        // A nested node that was freed and reused since carries another generation and is left
        // alone.
        if (step.node != TweenNode::kNone && At(step.node).generation == step.generation) FreeTree(step.node);
    }
    // Back to defaults, releasing what the callbacks captured; the steps vector keeps its capacity.
    uint32_t nextGeneration = n.generation + 1;
    std::vector<TweenNode::Step> steps = std::move(n.steps);
    steps.clear();
    n = TweenNode{};
    n.steps = std::move(steps);
    // When the counter wraps round, 0 is skipped.
    n.generation = nextGeneration == 0 ? 1 : nextGeneration;
    n.state = TweenNode::State::Free;
    freeList.push_back(index);
}

TweenNode* TweenPool::Find(uint32_t index, uint32_t generation) {
    if (index >= count) return nullptr;
    TweenNode& n = At(index);
    if (n.generation != generation || n.state == TweenNode::State::Free) return nullptr;
    return &n;
}

}  // namespace engine
