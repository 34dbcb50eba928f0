/*
 * Runs an endless glare sweep as one looping sequence filed under the glare's tween id, which is
 * how Moving finds it and Stop ends it. The caller keeps the position Start returns and hands it
 * back to Stop.
 */
#include "menu/GlareSweep.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"

namespace game {

bool GlareSweep::Moving(const engine::RectTransform& glare) {
    return engine::TweenManager::Get().IsTweening(engine::TweenId(glare));
}

engine::Vec2 GlareSweep::Start(engine::RectTransform& glare) {
    // The end point is the start mirrored through the anchor: from (−200, 0) the glare sweeps to
    // (200, 0).
    const engine::Vec2 p = glare.anchoredPosition();
    glare.gameObject().SetActive(true);
    engine::TweenManager::Get()
        .NewSequence()
        .Append(engine::TweenShortcuts::DoProperty(glare, &engine::RectTransform::anchoredPosition,
                                                   &engine::RectTransform::SetAnchoredPosition, -p, kSweepSeconds)
                    .From(p))
        .AppendInterval(kPauseSeconds)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetId(engine::TweenId(glare))
        .SetUpdate(true);
    return p;
}

void GlareSweep::Stop(engine::RectTransform& glare, const engine::Vec2* restPosition) {
    // Killed first, so that no running sweep can move the glare after it is put back.
    engine::TweenManager::Get().Kill(engine::TweenId(glare));
    glare.gameObject().SetActive(false);
    // A glare never started keeps its place: a zero position would spoil its first sweep.
    if (restPosition) glare.SetAnchoredPosition(*restPosition);
}

}  // namespace game
