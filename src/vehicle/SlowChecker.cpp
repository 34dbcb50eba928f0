#include "vehicle/SlowChecker.h"

#include "engine/core/Time.h"
#include "run/RunLink.h"
#include "state/GameDataManager.h"
#include "vehicle/CarController.h"

namespace game {

void SlowChecker::Start(CarController& car) {
    car.isSlowCheckRunning = true;
    running = true;
    stopFlag = false;
    timer = 0.0f;
    startFrame = engine::Time::frameCount();
    Pass(car);
}

void SlowChecker::FramePass(CarController& car) {
    // The first pass ran when the check started; the next one belongs to the next frame.
    if (!running || engine::Time::frameCount() == startFrame) return;
    Pass(car);
}

void SlowChecker::End(CarController& car) {
    if (GameDataManager::ShowTutorial()) RunLink::StopTextAnimation(RunLink::Hint::Gas);
    car.isSlowCheckRunning = false;
    running = false;
}

void SlowChecker::Pass(CarController& car) {
    if (car.Speed() >= car.slowSpeedLimit || stopFlag || car.direction != 0 || car.torqueDirection != 0) {
        End(car);
        return;
    }
    if (!car.isEnoughTurbo && !car.isEnoughFuel) stopFlag = true;
    if (!GameDataManager::ShowTutorial()) {
        timer += engine::Time::deltaTime();
        if (timer > kSlowTimeLimit && !car.firstStart) {
            stopFlag = true;
            RunLink::GameLost();
        }
    } else if (car.isGrounded) {
        // The tutorial never loses this way: it asks for gas.
        RunLink::AnimateText(RunLink::Hint::Gas);
    }
}

}  // namespace game
