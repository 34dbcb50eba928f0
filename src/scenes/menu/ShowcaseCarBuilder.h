#pragma once
// ShowcaseCarBuilder: builds the interface picture of one car (CarUIObject) from the car's content
// record: the body, the wheels at their places, the armour plates, turbo booster and roof gun as the level
// car wears them, all in the car's own art (one art pixel per unit under a scaled rectangle, so the
// pictures keep their native sizes). The garage form stands on the lift platform, which dips with it; the
// map form adds the cover sheet and the lock of a locked car.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class CarUIObject;
struct CarRecord;

// ShowcaseCarBuilder: the car pictures of the garage and the map cards.
class ShowcaseCarBuilder {
public:
    enum class Form { Garage, Map };

    // The garage car's dip (canvas units) and the largest box its picture is fitted into at most
    // kGarageScale canvas units per art pixel: as wide as the platform's deck, as high as the room under
    // the lamp string.
    static constexpr engine::Vec2 kGarageDip{0.0f, -30.0f};
    static constexpr float kGarageScale = 1.5f;
    static constexpr engine::Vec2 kGarageBox{900.0f, 450.0f};

    // The picture of car `carId` under `parent`, named `name`. Its root rectangle has no size: it stands
    // at `position` (canvas units from the middle of the parent) and is the middle of the car's ground
    // line, where the tyres touch. `scale`: canvas units per art pixel (0: the garage's fit). Null when
    // the car's record does not read (logged).
    static engine::Ref<CarUIObject> Build(engine::Transform& parent, const std::string& name, int carId,
                                          engine::Vec2 position, Form form, float scale = 0.0f);
    // The same from a record already read.
    static CarUIObject& Build(engine::Transform& parent, const std::string& name, const CarRecord& record,
                              engine::Vec2 position, Form form, float scale = 0.0f);

    // The garage's canvas units per art pixel for a car: kGarageScale, or less for a car too large for
    // kGarageBox.
    static float GarageScale(const CarRecord& record);
};

}  // namespace game
