#pragma once
// RunState: the figures one run of a level section shares. The level controller measures and records
// them (distance, average speed, the zombies hit by kind, the previous bests, the outcome); the zombies
// add their coins and the hazards count what they did, the car set-up writes the mass factor of zombies
// and obstacles, and `gameLost` is the one switch that ends timer, controls, warnings and propulsion. The
// interface, the result screen and the run report read them.
//
// The level scene owns it: it is a member of the scene's level controller, so the figures live and go
// with the scene. The live controller publishes it through RunLink while it is the live one; everyone else
// reaches it there: RunLink::State() to write (null while no run is live), RunLink::Current() to read
// (the defaults below while no run is live). A plain object, not a component: it has no hooks, and a Ref
// to it reads null once its controller is gone.
#include <array>

#include "engine/core/Object.h"
#include "state/AchievementsManager.h"

namespace game {

// RunState: the shared figures of the live run of a level scene.
class RunState : public engine::Object {
public:
    // Zombie kinds counted by the level controller, in the zombies' own order: Small 0, Big 1, Large 2,
    // Boss 3 (the lifetime statistics count the same kinds).
    static constexpr int kZombieTypeCount = AchievementsManager::kZombieTypeCount;
    // Preference key of the attempt counter of the current section (the level controller keeps it; the
    // run report reads it back).
    static constexpr const char* kNumberOfAttemptsKey = "sectionFinishedEvent_NOA";

    // How the run stands: driving (or not started), lost, or won at the finish line.
    enum class Outcome { Unfinished, Lost, Won };
    // "won", "lost" or "unfinished", as the run report and the replays write it.
    static constexpr const char* OutcomeName(Outcome outcome) {
        return outcome == Outcome::Won ? "won" : outcome == Outcome::Lost ? "lost" : "unfinished";
    }
    // What ended it: the finish line, an empty tank (fuel and turbo both gone), the too-slow rule with
    // fuel left, or a car lying on its side or roof when it stopped; None while it goes on.
    enum class EndCause { None, Finish, Fuel, TooSlow, Flipped };

    // Distance of the ended run in metres (world units along x).
    float distance = 0.0f;
    // Best distance of this section before this run.
    float bestDistance = 0.0f;
    // Average speed of the ended run in km/h.
    float averageSpeed = 0.0f;
    float bestAverageSpeed = 0.0f;
    // Zombies hit in this run, all kinds, and by kind.
    int zombiesHit = 0;
    int mostZombiesHit = 0;
    std::array<int, kZombieTypeCount> zombiesHitCounter{};
    // Coins earned from zombies in this run; the zombies add to it themselves.
    int zombieCoins = 0;
    // The run has ended (lost or won): stops the timer, the controls, the warnings and the car.
    bool gameLost = false;
    // Mass factor for zombies and obstacles, set by the car set-up from its Weight upgrade (the base factor
    // also stands while no run is live).
    static constexpr float kBaseWeightsCoef = 1.0f;
    float obstacleWeightsCoef = kBaseWeightsCoef;
    // Car of the ended run, for the result screen's coin multiplier.
    int carIndex = 0;
    // Whole seconds of scaled game time driven since the first gas press.
    float time = 0.0f;
    Outcome outcome = Outcome::Unfinished;
    // What the hazards did in this run, counted as it happens: crates and planks broken, barrels gone off,
    // balloons popped (a zombie's or a barrel's), beam pieces burst into shards, zombies thrown by a geyser
    // and blasts that slowed the game down.
    struct Hazards {
        int cratesBroken = 0;
        int barrelsExploded = 0;
        int balloonsPopped = 0;
        int beamsBroken = 0;
        int geyserThrows = 0;
        int slowMotions = 0;
    };
    Hazards hazards;
    EndCause endCause = EndCause::None;
};

}  // namespace game
