#pragma once
// LoopType: how a looping tween or sequence starts its next pass.
namespace engine {

enum class LoopType {
    Restart,  // every pass runs from the start to the end
    Yoyo,     // passes alternate forward and back (two passes return to the start)
};

}  // namespace engine
