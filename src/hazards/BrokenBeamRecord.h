#pragma once
// BrokenBeamRecord: the settings of one placed breaking beam (level-file kind "brokenBeam", placed at the
// beam's centre): its segments, how hard a fallen piece must land to burst, whether it breaks up only on
// the car's touch with every piece falling at once, and where its spawner stands.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace game {

// BrokenBeamRecord: one beam's settings.
struct BrokenBeamRecord {
    static constexpr const char* kKind = "brokenBeam";
    // A beam never has more segments than the level's beam pool is filled with, so one beam at a time never
    // makes the pool grow.
    static constexpr int kMaxParts = 12;

    int parts = 8;             // segments of one segment picture's width each
    float breakForce = 10.0f;  // units/s
    bool brakeAll = false;
    float triggerBefore = 20.0f;  // the spawner's centre this far before the beam's first segment, metres
    engine::Vec2 triggerSize{2.0f, 40.0f};

    // Reads "parts", "breakForce", "brakeAll", "triggerBefore", "triggerSize".
    static std::optional<BrokenBeamRecord> Read(const nlohmann::json& settings, std::string& error);
};

}  // namespace game
