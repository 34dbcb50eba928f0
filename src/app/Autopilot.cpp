#include "app/Autopilot.h"

#include <cmath>

#include "app/SimulatedInput.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "level/ui/LevelUIController.h"
#include "level/ui/MoreFuelWindow.h"
#include "run/RunLink.h"
#include "services/SDKManager.h"
#include "tutorial/TurboTutorialWindow.h"
#include "tutorial/TutorialHints.h"
#include "tutorial/TypeWriterEffect.h"
#include "vehicle/CarController.h"

namespace game {

// Sends an event only when the wanted state differs from the last one sent, so it can be called
// every frame. key.down stays right only if every change of these keys goes through here.
void Autopilot::Hold(Key& key, bool down) {
    if (key.down == down) return;
    key.down = down;
    SimulatedInput::Key(key.code, down);
}

void Autopilot::ReleaseAll() {
    for (Key* k : {&gas, &turbo, &tiltBack, &tiltForward}) Hold(*k, false);
}

// No update follows to let go of the keys, so they are released here.
void Autopilot::OnDisable() { ReleaseAll(); }

// Gives the angle of the line between two ground hits 3 m apart: a front hit 1.5 m higher gives
// about 26.6 degrees. On failure degrees is left untouched, which Update relies on.
bool Autopilot::GroundSlope(const CarController& car, float& degrees) const {
    auto* world = car.gameObject().scene().GetSystem<engine::PhysicsWorld>();
    if (!world) return false;
    engine::Vec2 p = car.transform().Position().XY();
    // Two rays 1.5 m either side of the car, from well above it, find the ground line it drives on.
    constexpr float kHalfBase = 1.5f, kAbove = 4.0f, kReach = 12.0f;
    auto back =
        world->Raycast({p.x - kHalfBase, p.y + kAbove}, {0, -1}, kReach, CarController::kGroundRayMask);
    auto front =
        world->Raycast({p.x + kHalfBase, p.y + kAbove}, {0, -1}, kReach, CarController::kGroundRayMask);
    if (!back || !front) return false;
    engine::Vec2 d = front->point - back->point;
    degrees = std::atan2(d.y, d.x) * engine::kRad2Deg;
    return true;
}

bool Autopilot::ClickWhenReady(engine::Button* button) {
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return false;
    auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return false;
    // The click lands where the button is in the next frame: one on a window still sliding in would
    // hit the backdrop instead, so the button has to stand still for a frame first.
    const engine::Vec2 centre = rect->ScreenRect().center();
    const bool settled = button == aimedAt && centre.x == aimedCentre.x && centre.y == aimedCentre.y;
    aimedAt = button;
    aimedCentre = centre;
    if (!settled || engine::Time::unscaledTimeAsDouble() - lastClick < 1.0) return false;
    lastClick = engine::Time::unscaledTimeAsDouble();
    SimulatedInput::Click(*rect);
    return true;
}

bool Autopilot::ClearWindows(LevelUIController& ui) {
    if (ui.IntroShowing()) {
        // A reader skips the typing and goes on.
        if (TypeWriterEffect* intro = TutorialHints::I ? TutorialHints::I->introTW.Get() : nullptr) {
            if (intro->typing) {
                ClickWhenReady(intro->skipButton.Get());
            } else if (intro->NextButtonShown()) {
                ClickWhenReady(intro->nextButton.Get());
            }
        }
        return true;
    }
    TurboTutorialWindow* lesson =
        ui.turboTutorialWindow ? ui.turboTutorialWindow->gameObject().GetComponent<TurboTutorialWindow>()
                               : nullptr;
    if (lesson && lesson->IsShowing()) {
        ClickWhenReady(lesson->closeButton.Get());
        return true;
    }
    return false;
}

void Autopilot::AnswerMoreFuelOffer(MoreFuelWindow& offer) {
    const double now = engine::Time::unscaledTimeAsDouble();
    if (!offerAcceptedAt) {
        if (ClickWhenReady(offer.acceptButton.Get())) offerAcceptedAt = now;
        return;
    }
    // The video's answer is pending while it plays (the game stands still meanwhile).
    const SDKManager* gateway = SDKManager::Instance.Get();
    const bool videoOn =
        gateway && gateway->HasPendingActions() && now - *offerAcceptedAt < kVideoWaitSeconds;
    if (!videoOn) ClickWhenReady(offer.cancelButton.Get());
}

// A missing button counts as not ready.
bool Autopilot::GasButtonReady(const LevelUIController& ui) const {
    const engine::Button* button =
        ui.gasButton ? ui.gasButton->gameObject().GetComponent<engine::Button>() : nullptr;
    return button && button->isActiveAndEnabled() && button->IsInteractable();
}

CarController* Autopilot::RunCar() {
    const engine::Ref<engine::SceneObject> car = RunLink::Car();
    if (!car) return nullptr;
    if (car != carObject) {
        carObject = car;
        carController = car->GetComponent<CarController>();
    }
    return carController.Get();
}

void Autopilot::Update() {
    CarController* driven = RunCar();
    if (!driven || RunLink::GameLostFlag()) {
        ReleaseAll();
        return;
    }
    LevelUIController* ui = LevelUIController::I.Get();
    MoreFuelWindow* offer = ui ? ui->moreFuelWindow.Get() : nullptr;
    if (offer && offer->IsShowing()) {
        ReleaseAll();
        AnswerMoreFuelOffer(*offer);
        return;
    }
    offerAcceptedAt.reset();
    if (ui && ClearWindows(*ui)) {
        ReleaseAll();
        return;
    }
    CarController& car = *driven;
    // A press before the button takes presses is lost, as under a player's thumb: press again.
    if (ui && !GasButtonReady(*ui)) {
        Hold(gas, false);
    } else if (gas.down && car.direction == 0 && car.isEnoughFuel) {
        Hold(gas, false);
    } else {
        Hold(gas, true);
    }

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
    // Held against something (a heap of zombies, a crate) the car needs the push of the turbo; so does a
    // car whose tank is empty.
    const float dt = engine::Time::deltaTime();
    stuckFor = (!car.firstStart && car.Speed() < car.slowSpeedLimit) ? stuckFor + dt : 0.0f;
    const bool stuck = stuckFor > kStuckSeconds;
    // The tutorial's slow motion waits for the first turbo press.
    const bool lesson = ui && ui->SlowMotionActive();
    Hold(turbo, car.isEnoughTurbo && (lesson || (climbing && slow) || stuck || !car.isEnoughFuel));
}

}  // namespace game
