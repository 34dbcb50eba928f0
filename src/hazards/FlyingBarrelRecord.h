#pragma once
// FlyingBarrelRecord: the settings of one placed flying barrel (level-file kind "flyingBarrel", placed at
// the end of its balloons' rope, on the barrel's top): the barrel's type and its bob.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace game {

// FlyingBarrelRecord: one flying barrel's settings.
struct FlyingBarrelRecord {
    static constexpr const char* kKind = "flyingBarrel";
    static constexpr const char* kBalloonFigure = "barrel_balloon";

    int barrel = 0;  // BarrelID::BarrelType: 0 red, 1 green
    float bobHeight = 0.35f;
    float bobSeconds = 1.7f;

    // Reads "barrel", "bobHeight", "bobSeconds".
    static std::optional<FlyingBarrelRecord> Read(const nlohmann::json& settings, std::string& error);
};

}  // namespace game
