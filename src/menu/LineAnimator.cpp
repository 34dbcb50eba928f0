/*
 * Draws lines by instantiating a template under a parent object and giving the new line its
 * points. SetLine passes the whole path to NewLine at once, while AnimateLineSegment makes one
 * line per pair of points and chains their growth in a single sequence. Depth is dropped, as
 * interface lines use only x and y.
 */
#include "menu/LineAnimator.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiLine.h"

namespace game {
namespace {

engine::Vec2 Flat(const engine::Vec3& p) { return {p.x, p.y}; }

}  // namespace

// Returns null, with a warning, when the template or parent is unset or the template holds no
// UiLine; callers must allow for that.
engine::UiLine* LineAnimator::NewLine(std::vector<engine::Vec2> points) {
    if (!lineTemplate || !lineParent) {
        engine::Log::Warning("LineAnimator: no line template or parent; no line is drawn");
        return nullptr;
    }
    engine::SceneObject& object = engine::Instantiate(lineTemplate, &lineParent->transform());
    auto* line = object.GetComponentInChildren<engine::UiLine>(true);
    if (!line) {
        engine::Log::Warning("LineAnimator: the line template has no line");
        return nullptr;
    }
    line->SetPoints(std::move(points));
    return line;
}

engine::UiLine* LineAnimator::SetLine(const std::vector<engine::Vec3>& positions) {
    std::vector<engine::Vec2> points;
    points.reserve(positions.size());
    for (const engine::Vec3& p : positions) points.push_back(Flat(p));
    return NewLine(std::move(points));
}

void LineAnimator::AnimateLineSegment(const std::vector<engine::Vec3>& positions, float delay,
                                      std::function<void()> onComplete) {
    auto& tweens = engine::TweenManager::Get();
    engine::Sequence sequence = tweens.NewSequence();
    // Written as i + 1 < size because size − 1 would wrap round for an empty list; fewer than two
    // points give no segments.
    for (size_t i = 0; i + 1 < positions.size(); ++i) {
        const engine::Vec2 from = Flat(positions[i]);
        const engine::Vec2 to = Flat(positions[i + 1]);
        // All the lines are created now, before the delay. Both points start in the same place, so
        // a segment has no length until its turn.
        engine::UiLine* line = NewLine({from, from});
        if (!line) continue;
        // The segment's second point grows from the first to its place.
        sequence.Append(tweens
                            .To([line] { return line->points()[1]; },
                                [line](engine::Vec2 p) {
                                    std::vector<engine::Vec2> points = line->points();
                                    points[1] = p;
                                    line->SetPoints(std::move(points));
                                },
                                to, kSegmentSeconds, engine::Ref<engine::Object>(line))
                            .SetEase(engine::Ease::Linear));
    }
    // An empty list counts as 1 to avoid dividing by zero. With 4 points and a delay of 2, the
    // start waits 0.5 s and three segments then take 1.5 s.
    const float count = positions.empty() ? 1.0f : static_cast<float>(positions.size());
    sequence.SetDelay(delay / count);
    if (onComplete) sequence.OnComplete(std::move(onComplete));
}

void LineAnimator::ClearLines() {
    if (!lineParent) return;
    // Every child of the parent goes, whether or not NewLine made it, so the parent should hold
    // nothing but lines.
    for (engine::Transform* child : lineParent->transform().Children()) engine::Destroy(child->Owner());
}

}  // namespace game
