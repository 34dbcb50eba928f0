#pragma once
// LevelData: the design-time record of one level (content/records/levels/level<N>.json, tutorial.json):
// its look (sky, terrain pictures, background pictures), the colour of the wheel dust, the zombie skins
// allowed for each kind, whether it snows, and its crate looks. Read once and never written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Gradient.h"
#include "run/LevelObstacleSprites.h"

namespace engine {
struct Sprite;
}

namespace game {

// LevelData: per-level look, zombie skins and snow.
class LevelData {
public:
    static constexpr int kTutorial = 0;
    // Sprite drawn when a level's own terrain fill picture is missing.
    static constexpr const char* kFallbackFill = "terrain_fill";

    // What the builder dresses the level with (not read by the game's rules).
    struct Look {
        std::string name;  // a word for people: "farmland", "desert", …
        engine::Color skyColor = engine::Color::FromHex(0x9fd3f0);  // the camera's clear colour
        std::string terrainFill;                                    // repeating picture under the ground line
        std::string terrainEdge;                                    // strip along the ground line
    };

    int levelID = 0;  // 1–8, 0 for the tutorial
    Look look;
    engine::Gradient groundParticlesGradient;
    std::vector<std::string>
        backgroundSprites;  // sprite names: one picture, or a repeating one and a distinct first
    std::vector<int> smallZombieSkins;
    std::vector<int> bigZombieSkins;
    std::vector<int> bigRunningZombieSkins;
    std::vector<int> bossZombieSkins;
    bool enableSnow = false;
    LevelObstacleSprites obstacleSprites;

    // For zombie kind Small 0, Big 1, Large 2 (the big running one) or Boss 3: a uniformly random element
    // of that kind's skin list (the game's random numbers); 0 when the list is empty or the kind unknown.
    int GetZombieSkinID(int zombieType) const;
    // The background pictures; a missing one is logged by the sprite library and left out.
    std::vector<const engine::Sprite*> BackgroundSpriteList() const;

    // "records/levels/level<N>.json", or "records/levels/tutorial.json" for level 0.
    static std::string FileFor(int levelID);
    // On failure gives nothing and sets error to "SOURCE: FIELD: problem".
    static std::optional<LevelData> Parse(std::string_view text, std::string_view source, std::string& error);
    // Under the content folder; a failure is logged and gives nothing.
    static std::optional<LevelData> Load(const std::string& relative);
    // The shipped record of a level, read on first use and kept; a record that cannot be read leaves a
    // plain look with no skins (logged).
    static const LevelData& Shipped(int levelID);
};

}  // namespace game
