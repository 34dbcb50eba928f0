/*
 * Runs an endless height tween, reached again for stopping through the tag kept in tweenId.
 */
#include "hazards/LevitateOnY.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

namespace game {

void LevitateOnY::StartMoving() {
    tweenId = engine::Random::Range(kMinTweenId, kMaxTweenId);
    const float y = transform().Position().y;
    // With the default distance, a start at height 2.0 swings between 2.0 and 2.4, 3 seconds there
    // and back.
    engine::TweenShortcuts::DoMoveY(transform(), y + movingDistanceY, movingSpeed)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine)
        .SetId(tweenId);
}

void LevitateOnY::StopMoving() { engine::TweenManager::Get().Kill(tweenId); }

}  // namespace game
