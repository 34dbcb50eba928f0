#pragma once
// PhysicsConfigReader: reads the physics settings file (content/config/physics.json): layer names, the
// 32 × 32 collision matrix, gravity and solver iterations. Every field is checked; an error names the
// file and the field ("physics.json: matrix[9]: ...").
//
// Shape of the file:
//   "layers": {"0": "default", "8": "car", ...}        names of the used layers (0–31), unique
//   "matrix": [32 strings of 32 '0'/'1']               row i, column j (left to right): layers i and j
//                                                      collide; spaces are ignored; must be symmetric
//   "gravity": [x, y], "velocityIterations", "positionIterations"   optional
//   "comment": a string or a list of strings           optional, not read
#include <string>
#include <string_view>

#include "engine/physics/PhysicsSettings.h"

namespace engine {

class PhysicsConfigReader {
public:
    struct Result {
        PhysicsSettings settings;
        std::string error;  // empty when the file was good
        bool ok() const { return error.empty(); }
    };

    static Result ReadFile(const std::string& path);
    // sourceName is what errors call the file.
    static Result Parse(std::string_view json, const std::string& sourceName);
    // Fails soft for play: logs the error and returns the defaults (every layer pair colliding).
    static PhysicsSettings LoadOrDefault(const std::string& path);
};

}  // namespace engine
