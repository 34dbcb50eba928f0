// Written by tools/artview/gen/cars.py with the car sprites: do not edit by hand.
#include "CarLayouts.h"

namespace artview {

const std::vector<CarLayout>& CarLayouts() {
    static const std::vector<CarLayout> layouts = {
        {"cars/car0", "Mini", {{-1.02f, -0.57f}, {1.0f, -0.57f}}, 0.55f, {-0.16f, 0.79f}, {-1.36f, 0.43f}},
        {"cars/car1", "Dodge", {{-1.45f, -0.51f}, {1.47f, -0.51f}}, 0.62f, {-0.21f, 0.73f}, {-1.89f, 0.29f}},
        {"cars/car2",
         "Porsche",
         {{-1.34f, -0.47f}, {1.28f, -0.47f}},
         0.62f,
         {-0.22f, 0.67f},
         {-1.82f, 0.17f}},
        {"cars/car3",
         "Mercedes",
         {{-1.81f, -0.5f}, {-0.53f, -0.5f}, {1.67f, -0.5f}},
         0.6f,
         {-0.21f, 0.72f},
         {-2.11f, 0.26f}},
        {"cars/car4",
         "MonsterTruck",
         {{-1.2f, -1.07f}, {1.3f, -1.07f}},
         0.9f,
         {0.06f, 0.87f},
         {-1.5f, 0.31f}},
        {"cars/car5",
         "Truck",
         {{-1.875f, -0.89f}, {-0.415f, -0.89f}, {1.705f, -0.89f}},
         0.68f,
         {1.245f, 1.01f},
         {-1.395f, 0.15f}},
        {"cars/car6", "Lambo", {{-1.375f, -0.5f}, {1.165f, -0.5f}}, 0.6f, {-0.355f, 0.68f}, {-1.835f, 0.36f}},
        {"cars/car7",
         "FireTruck",
         {{-1.55f, -1.07f}, {1.55f, -1.07f}},
         0.7f,
         {1.93f, 1.01f},
         {-1.85f, 1.19f}},
        {"cars/tutorial", "Tutorial", {{-1.1f, -0.58f}, {1.1f, -0.58f}}, 0.6f, {0.24f, 0.8f}, {-1.1f, 0.28f}},
    };
    return layouts;
}

engine::Vec2 GunMuzzle() { return {1.04f, 0.38f}; }

}  // namespace artview
