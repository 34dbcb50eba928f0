#pragma once
// AchievementsManager: lifetime statistics over all runs (zombies hit by kind, total distance, best
// average speed), fed by the level controller at the end of every run and kept in the preference store.
// Class-wide, for the whole program run.
#include <array>
#include <span>
#include <string>

namespace game {

// AchievementsManager: static lifetime statistics with their load, updates, store and debug print.
class AchievementsManager {
public:
    // One entry per zombie kind, in the order of the zombies' kind enumeration.
    static constexpr int kZombieTypeCount = 4;
    static constexpr std::array<const char*, kZombieTypeCount> kZombieTypeNames = {"Small", "Big", "Large",
                                                                                   "Boss"};

    static std::array<int, kZombieTypeCount> totalKilledZombies;
    static float totalDistance;  // metres
    static float maxAvgSpeed;    // km/h
    // Prefix of the three preference keys, joined to the name without a separator.
    static const std::string prefix;

    static std::string KilledZombiesKey() { return prefix + "totalKilledZombies"; }
    static std::string TotalDistanceKey() { return prefix + "totalDistance"; }
    static std::string MaxAvgSpeedKey() { return prefix + "maxAvgSpeed"; }

    // Absent keys give 4 zero kills, distance 0 and best speed 0.
    static void LoadAchievments();
    // Adds one run's hits per kind (entries beyond the known kinds are ignored), then stores them.
    static void SetTotalKilledZombies(std::span<const int> killedZombies);
    static void AddToTotalDistance(float distance);
    // Takes and stores avgSpeed only when it beats the best so far.
    static void SetMaxAvgSpeed(float avgSpeed);
    // 0 (logged) for a kind outside the known ones.
    static int GetTotalKilledZombies(int type);
    static void PrintAchievements();
};

}  // namespace game
