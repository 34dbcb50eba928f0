#pragma once
// LineAnimator: draws interface lines under a parent from a template: a whole polyline at once, or one
// segment after another growing from its first point to its second.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

namespace engine {
class Transform;
class UiLine;
}  // namespace engine

namespace game {

// LineAnimator: the line drawer.
class LineAnimator : public engine::Behaviour {
public:
    // Seconds one segment takes to grow.
    static constexpr float kSegmentSeconds = 0.5f;

    // Builds one line (an object with a UiLine) under the given parent.
    engine::Prefab lineTemplate;
    engine::Ref<engine::SceneObject> lineParent;

    // One line through all the points.
    engine::UiLine* SetLine(const std::vector<engine::Vec3>& positions);  // not owning
    // One line per consecutive pair, each growing in turn over kSegmentSeconds; starts after
    // delay ÷ (number of points) and calls onComplete at the end.
    void AnimateLineSegment(const std::vector<engine::Vec3>& positions, float delay,
                            std::function<void()> onComplete = {});
    // Destroys every line under the parent.
    void ClearLines();

private:
    engine::UiLine* NewLine(std::vector<engine::Vec2> points);  // not owning
};

}  // namespace game
