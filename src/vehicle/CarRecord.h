#pragma once
// CarRecord: one car's content file: its tuning record and its template.
#include "vehicle/CarData.h"
#include "vehicle/CarTemplate.h"

namespace game {

// CarRecord: the tuning record and the template of one car, as read from content/records/cars/.
struct CarRecord {
    CarData data;
    CarTemplate geometry;
};

}  // namespace game
