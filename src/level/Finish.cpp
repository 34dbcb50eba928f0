/*
 * Turns the car's first trigger entry into the end of the section, setting `isFinished` before any
 * call so that a repeated entry returns at once.
 */
#include "level/Finish.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "run/RunLink.h"
#include "state/GameDataManager.h"

namespace game {

void Finish::OnTriggerEnter(engine::Collider& other) {
    if (isFinished || other.gameObject().layer != kCarLayer) return;
    isFinished = true;
    RunLink::SectionFinished();
    if (GameDataManager::ShowTutorial()) RunLink::BreakWheel();
}

}  // namespace game
