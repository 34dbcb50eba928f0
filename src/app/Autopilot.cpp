#include "app/Autopilot.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "level/LevelController.h"
#include "level/MoreFuelWindow.h"
#include "vehicle/CarController.h"

namespace game {

void Autopilot::Hold(Key& key, bool down) {
    if (key.down == down) return;
    key.down = down;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key.code;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key.code);
    engine::Input::Get().HandleEvent(e);
}

void Autopilot::ReleaseAll() {
    for (Key* k : {&gas, &turbo, &tiltBack, &tiltForward}) Hold(*k, false);
}

void Autopilot::OnDisable() { ReleaseAll(); }

bool Autopilot::GroundSlope(const CarController& car, float& degrees) const {
    auto* world = car.gameObject().scene().GetSystem<engine::PhysicsWorld>();
    if (!world) return false;
    engine::Vec2 p = car.transform().Position().XY();
    // Two rays 1.5 m either side of the car, from well above it, find the ground line it drives on.
    constexpr float kHalfBase = 1.5f, kAbove = 4.0f, kReach = 12.0f;
    auto back = world->Raycast({p.x - kHalfBase, p.y + kAbove}, {0, -1}, kReach, CarController::kGroundRayMask);
    auto front = world->Raycast({p.x + kHalfBase, p.y + kAbove}, {0, -1}, kReach, CarController::kGroundRayMask);
    if (!back || !front) return false;
    engine::Vec2 d = front->point - back->point;
    degrees = std::atan2(d.y, d.x) * engine::kRad2Deg;
    return true;
}

void Autopilot::ClickMoreFuel() {
    LevelController* level = LevelController::I.Get();
    if (!level || !level->MoreFuelwindow) return;
    MoreFuelWindow& window = *level->MoreFuelwindow;
    if (!window.IsShowing() || !window.acceptButton) return;
    // One click a second at most: the window's panel grows in before its button takes clicks.
    if (engine::Time::unscaledTimeAsDouble() - lastClick < 1.0) return;
    lastClick = engine::Time::unscaledTimeAsDouble();
    auto* rect = window.acceptButton->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    engine::Rect r = rect->ScreenRect();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = static_cast<int>(r.x + r.width * 0.5f);
    e.button.y = static_cast<int>(r.y + r.height * 0.5f);
    engine::Input::Get().HandleEvent(e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    engine::Input::Get().HandleEvent(e);
}

void Autopilot::Update() {
    LevelController* level = LevelController::I.Get();
    if (!level || !level->carController || LevelController::gameLost) {
        ReleaseAll();
        return;
    }
    if (level->MoreFuelWindowShowing()) {
        ReleaseAll();
        ClickMoreFuel();
        return;
    }
    CarController& car = *level->carController;
    Hold(gas, true);

    float tilt = engine::math::WrapAngle180(car.Tilt());
    float slope = lastSlope;
    bool overGround = GroundSlope(car, slope);
    if (overGround) lastSlope = slope;
    float error = engine::math::WrapAngle180(tilt - slope);  // positive: nose above the ground line
    bool airborne = !car.isGrounded;
    bool tiltDown = false, tiltUp = false;
    if (airborne) {
        tiltDown = error > kTiltDeadZone;
        tiltUp = error < -kTiltDeadZone;
    } else {
        tiltDown = error > kGroundFlipGuard;
    }
    Hold(tiltForward, tiltDown);
    Hold(tiltBack, tiltUp);

    bool climbing = !airborne && slope > kTurboClimb;
    bool slow = car.Speed() < kTurboSpeedShare * car.MaxSpeed();
    Hold(turbo, climbing && slow && car.isEnoughTurbo);
}

}  // namespace game
