#pragma once
// RunReport: the one JSON object that `--report json` prints at exit: the scene, how and why the run
// ended, the level controller's figures, zombies hit by kind, zombie coins, what the hazards did, fuel and
// turbo left, the progress as stored after the run, the run's car as it was set up, the coins the result
// screen counted, the coin balance before and after, the menu's ad reward, and the frame and clock counts
// of the program run.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

// RunReport: builds the exit report from the live level and the preference store.
class RunReport {
public:
    // What only the program knows.
    struct Clock {
        std::string scene;       // the active scene's name
        int64_t frames = 0;      // frames run
        double gameSeconds = 0;  // scaled game time
        double wallSeconds = 0;  // real time
    };

    // Keys: scene, outcome ("won", "lost" or "unfinished"), endCause ("finish", "fuel", "tooSlow",
    // "flipped", or "quit" for a run that did not reach its end), distance (m), averageSpeed (km/h), time
    // (whole seconds), zombiesHit {Small, Big, Large, Boss}, zombieCoins, hazards {cratesBroken (crates and
    // planks), barrelsExploded, balloonsPopped, beamsBroken (beam pieces burst), geyserThrows,
    // slowMotions}, fuelLeft, turboLeft, car {id, upgrades (its eight levels in CarUpgrade order), maxFuel,
    // acceleration, maxSpeed}, progress {level, section, car, attempts}, coins {distance, zombies, speed,
    // total}, balanceBefore, balanceAfter, menuAdReward, frames, gameSeconds, wallSeconds. Without a live
    // level controller the run is "unfinished" with the last run's shared figures, no zombies by kind, no
    // fuel or turbo and a null car; the coins and the balance before the run outlive the level scene (the
    // garage button leaves it).
    static nlohmann::json Build(const Clock& clock);
};

}  // namespace game
