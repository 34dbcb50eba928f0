#pragma once
// Replay: the recording of one run of a level scene. A run is a function of how it was set up (the
// scene, the seed of the random generator, the save store as the run found it, the frame rate and physics
// step, the screen's aspect, the advertising mode) and of the inputs it was given, frame by frame: with
// those, replaying it drives the same run again. The car body's pose, sampled at a fixed rate, lets a
// ghost show the run without simulating it, and the run's figures at its end let a replay tell whether
// it came out the same.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/Preferences.h"

namespace game {

// Replay: a recorded run, as ReplayCodec writes and reads it.
struct Replay {
    // Version of the file format; a file of another version is not read.
    static constexpr int kFormatVersion = 1;
    static constexpr int kUpgradeKinds = 8;

    // The inputs a recording keeps. The first five are what the frame's input stage handed a button
    // (the same numbers as engine::Input::ButtonInput::Kind); Away is the run paused because the window
    // lost its focus or the pad went away; Screen is the screen's size changing.
    enum class EventKind : uint8_t {
        PointerDown = 0,
        PointerUp = 1,
        PointerCancel = 2,
        ActionDown = 3,
        ActionUp = 4,
        Away = 5,
        Screen = 6
    };
    struct Event {
        int64_t frame = 0;  // frames since the scene started (its first frame is 1)
        EventKind kind = EventKind::PointerDown;
        int button = 0;             // index into `buttons` (button inputs)
        long long pointer = 0;      // pointer inputs
        bool over = false;          // PointerUp
        int width = 0, height = 0;  // Screen, pixels
    };
    // The car body's place: metres, and degrees counter-clockwise.
    struct Pose {
        float x = 0.0f, y = 0.0f, angle = 0.0f;
    };
    // The run's figures when it ended.
    struct Result {
        std::string outcome = "unfinished";  // "won", "lost" or "unfinished"
        float distance = 0.0f;               // metres
        float averageSpeed = 0.0f;           // km/h
        float time = 0.0f;                   // whole seconds driven
        std::array<int, 4> zombiesHit{};     // Small, Big, Large, Boss
        int zombieCoins = 0;
        float fuelLeft = 0.0f;
        float turboLeft = 0.0f;
        // Seconds of game time from the first gas press to the finish line (won runs), or to the end.
        double finishSeconds = 0.0;
        Pose endPose;  // exact, not rounded like the ghost's poses
    };

    // --- Set-up ---
    std::string gameVersion;
    std::string contentHash;  // what decides the run (level file and records, physics), hex
    std::string scene;        // "lvl_tutorial" or "lvl_L_S"
    uint64_t seed = 0;        // the random generator's seed at the start of the scene's build
    int carId = 0;
    bool tutorialCar = false;  // the tutorial's own car (while the tutorial is pending), not car carId
    std::array<int, kUpgradeKinds> upgrades{};  // the car's upgrade levels, in CarUpgrade order
    float physicsStep = 1.0f / 60.0f;           // seconds
    int frameRate = 60;                         // frames per second of the game clock
    int screenWidth = 1280, screenHeight = 720;
    std::string ads;  // the advertising mode the run was played with
    // The save store as the run found it: a replay plays against a copy of it, never the player's.
    std::vector<engine::Preferences::Entry> prefs;

    // --- Inputs ---
    // The buttons the inputs went to, each as "<scene>:<path>" (scene "level" or "persistent", path the
    // object names from the root down, "#n" after a name shared by earlier siblings).
    std::vector<std::string> buttons;
    std::vector<Event> events;  // in frame order

    // --- Course and end ---
    int64_t frames = 0;         // frames the run lasted
    int64_t steps = 0;          // physics steps of them
    int64_t firstGasStep = -1;  // steps before the first gas press took effect; -1: never pressed
    int poseEvery = 6;          // steps between two poses
    std::vector<Pose> poses;    // from the scene's start: pose i after i × poseEvery steps
    Result result;

    bool Won() const { return result.outcome == "won"; }
};

}  // namespace game
