/*
 * Counts a run's physics steps, remembers the one in which the car first drove, and copies the
 * run's figures into a replay result. The counting needs Step at every step, while Figures reads
 * only the live state.
 */
#include "level/RunWatch.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "run/RunLink.h"
#include "run/RunState.h"
#include "vehicle/CarController.h"

namespace game {

const CarController* RunWatch::Car() {
    const engine::Ref<engine::SceneObject> car = RunLink::Car();
    return car ? car->GetComponent<CarController>() : nullptr;
}

void RunWatch::Step() {
    // The car's input lands between steps: a car no longer waiting at the start of a step drives in it.
    const CarController* car = Car();
    // Taken before the increment, so the first driving step counts as driven: after ten waiting
    // steps this stores 10, steps becomes 11, and one step of time has passed.
    if (firstGasStep < 0 && car && !car->firstStart) firstGasStep = steps;
    ++steps;
}

double RunWatch::SecondsDriven(float physicsStep) const {
    return firstGasStep < 0 ? 0.0 : static_cast<double>(steps - firstGasStep) * physicsStep;
}

Replay::Result RunWatch::Figures() {
    const RunState& run = RunLink::Current();
    Replay::Result r;
    r.outcome = RunState::OutcomeName(run.outcome);
    r.distance = run.distance;
    r.averageSpeed = run.averageSpeed;
    r.time = run.time;
    for (size_t i = 0; i < r.zombiesHit.size(); ++i) r.zombiesHit[i] = run.zombiesHitCounter[i];
    r.zombieCoins = run.zombieCoins;
    // Without a car, fuel, turbo and pose keep the result's defaults.
    if (const CarController* car = Car()) {
        r.fuelLeft = car->FuelAmount();
        r.turboLeft = car->TurboAmount();
        const engine::Transform& t = car->transform();
        r.endPose = {t.Position().x, t.Position().y, t.Rotation()};
    }
    return r;
}

}  // namespace game
