#pragma once
// LevelFile: one level section as content (content/levels/lvl_tutorial.json, lvl_<L>_<S>.json): the ground
// line in chain chunks with the ground layer of each, the start and finish markers, the finish line, the
// camera's settings with its left wall and the collector that trails it, put-away areas, the turbo
// tutorial trigger, snow emitters, scenery that does not collide, and the list of placed objects whose
// kinds later parts of the game build (zombies, spawners, barrels, …). Written by tools/levelgen.
//
// Units are metres; x runs in the driving direction, y up. Every section lies within kWorldLimit of the
// origin, where Box2D's single-precision positions are still fine-grained (well under a millimetre).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace game {

// LevelFile: the content of one level section, checked field by field when read.
class LevelFile {
public:
    static constexpr int kFormat = 1;
    static constexpr float kWorldLimit = 2000.0f;  // metres from the origin
    // Box2D's linear slop: a chain edge must be longer than this (metres).
    static constexpr float kLinearSlop = 0.005f;
    // Layers the ground may have: 9 and 22 throw wheel dust, 11 and 20 throw none.
    static constexpr int kGroundLayers[] = {9, 11, 20, 22};
    static constexpr int kPutAwayLayer = 15;

    // A stretch of ground: one Box2D chain on one layer. Neighbouring chunks share their end points.
    struct Chunk {
        int layer = 9;
        std::vector<engine::Vec2> points;
    };
    // An axis-aligned box in the world.
    struct Area {
        engine::Vec2 center;
        engine::Vec2 size;
    };
    struct Camera {
        // Half the designed view height, metres, and the camera's place relative to the car (whose origin
        // is its wheels' bottom line). Tuned so that the car and the ground a few metres ahead stay in the
        // band between the HUD's top bar and its bottom row of buttons on 16:9, 16:10 and 4:3 screens,
        // over jumps and steep slopes too (tests/scenario/FramingScenarioTest measures it): the car sits
        // a little below the band's middle, where the room under it shows the ground it comes down on.
        float orthographicSize = 7.0f;
        engine::Vec2 offset{5.0f, 0.5f};
        float smoothSpeed = 0.12f;                  // seconds of horizontal smoothing
        float zoomSpeed = 1.0f;                     // seconds per zoom tween
        engine::Vec2 leftWallOffset{-14.0f, 0.0f};  // wall position relative to the camera
        engine::Vec2 leftWallSize{1.0f, 160.0f};
        // The collector box relative to the wall: it covers the wall and the ground behind it.
        Area collector{{-10.0f, 0.0f}, {21.0f, 160.0f}};
        float parallaxSpeed = 0.9f;       // fraction of the camera's horizontal movement
        bool firstPictureDiffers = true;  // the level may show a distinct first background picture
    };
    // Snow falling into the view: an emitter above the camera, `width` metres wide.
    struct SnowEmitter {
        engine::Vec2 offset;  // from the camera
        float width = 30.0f;
        float rate = 60.0f;  // flakes per second
    };
    // A picture standing in the level that nothing collides with.
    struct Scenery {
        std::string sprite;
        engine::Vec2 position;
        float scale = 1.0f;
        float rotation = 0.0f;  // degrees
        bool flipX = false;
        int order = -10;  // sorting order; the terrain draws at 0
    };
    // A placed object; `kind` chooses the builder (the parts of the game that add kinds register it)
    // and `settings` holds whatever that kind reads.
    struct Object {
        std::string kind;
        engine::Vec2 position;
        float rotation = 0.0f;  // degrees
        nlohmann::json settings = nlohmann::json::object();
    };

    std::string name;            // the scene name: "lvl_tutorial" or "lvl_<L>_<S>"
    int level = 0;               // 1–8, 0 for the tutorial
    int section = 0;             // 1–3, 0 for the tutorial
    std::string record;          // the LevelData record under the content folder
    float sectionLength = 0.0f;  // metres; finish.x − start.x
    engine::Vec2 start;          // on the ground
    engine::Vec2 finish;         // on the ground
    float fillDepth = 25.0f;     // the ground fill reaches this far below each chunk's lowest point
    std::vector<Chunk> chunks;
    Camera camera;
    Area finishLine;
    std::vector<Area> putAwayAreas;
    std::optional<Area> turboTutorialTrigger;
    std::vector<SnowEmitter> snowEmitters;
    std::vector<Scenery> scenery;
    std::vector<Object> objects;

    // "lvl_tutorial" for level 0, else "lvl_<level>_<section>".
    static std::string SceneName(int level, int section);
    // "levels/<scene name>.json" under the content folder.
    static std::string FileFor(const std::string& sceneName);

    // The whole ground line, chunk after chunk.
    std::vector<engine::Vec2> GroundLine() const;

    // Reads a level from JSON text. On failure gives nothing and sets error to "SOURCE: FIELD: problem".
    static std::optional<LevelFile> Parse(std::string_view text, std::string_view source, std::string& error);
    // Reads a level under the content folder; a failure is logged (file and field) and gives nothing.
    static std::optional<LevelFile> Load(const std::string& relative);
    // The committed form of the file (stable bytes for the same level).
    std::string ToJson() const;
};

}  // namespace game
