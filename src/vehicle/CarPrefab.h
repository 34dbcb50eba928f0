#pragma once
// CarPrefab: builds a car's object tree in a scene from its record: the body with its outline, sprite
// and CarController; the wheels on sprung joints whose motors hold the car until the first gas press;
// the centre-of-mass marker; the hidden equipment (armour plates, booster, roof gun); the wheel dust,
// engine smoke and turbo flame; the engine and turbo loops. Everything is on the car layer (8) but the
// gun, whose firing zone is on the geyser layer (25) so that it meets zombies and not the car's world,
// and the crushing part that comes with the level-3 armour plate (layer 21).
// The root stands on the car: its origin lies on the line under the wheels (a hair above it), so a car
// placed at a marker on the ground stands on its wheels whatever its size.
#include "engine/core/Scene.h"
#include "vehicle/CarRecord.h"
#include "vehicle/CarTemplate.h"

namespace game {

class CarController;

// CarPrefab: the car template's builder.
class CarPrefab {
public:
    static constexpr int kGunLayer = 25;
    // The crushing part breaks obstacles and barrels and throws zombies on any touch.
    static constexpr int kCrushingPartLayer = 21;
    // Sorting order of the body; the wheels, plates, booster and gun sit just around it.
    static constexpr int kBodyOrder = 100;

    // Gap between the wheels and the ground line under the root, metres.
    static constexpr float kGroundClearance = 0.02f;

    // How far the root's origin lies below the template's origin (the body picture's centre), metres.
    static float GroundLift(const CarTemplate& geometry);
    struct Box {
        engine::Vec2 centre;
        engine::Vec2 size;
    };
    // The crushing part in the template's frame: a box over the nose of the body outline (its points
    // within 0.5 m of the front), standing 5 cm proud of it so that it is what meets a crate or a zombie
    // first, and raised 12 cm off the outline's bottom so that it rides clear of the road.
    static Box CrushingPart(const CarTemplate& geometry);
    // The new car's root object (active, not yet started); its CarController is wired up.
    static engine::SceneObject& Build(engine::Scene& scene, const CarRecord& record);
    // A plain two-wheeled car on the fallback art, for a record that could not be read.
    static CarRecord FallbackRecord();
};

}  // namespace game
