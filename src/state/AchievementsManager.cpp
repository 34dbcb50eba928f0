/*
 * Keeps lifetime statistics in static members and mirrors them in the preferences store.
 * LoadAchievments fills the members from the store; an update then changes its member and writes
 * the new total back at once. Loading has to come before the first update, since an update on the
 * zero start values would overwrite the stored totals. Reading and printing use the members alone.
 */
#include "state/AchievementsManager.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "state/PrefArrayCodec.h"

namespace game {
namespace {

constexpr std::string_view kRule = "-----------------------------";  // 29 characters

}  // namespace

std::array<int, AchievementsManager::kZombieTypeCount> AchievementsManager::totalKilledZombies = {};
float AchievementsManager::totalDistance = 0.0f;
float AchievementsManager::maxAvgSpeed = 0.0f;
const std::string AchievementsManager::prefix = "achievement_";

void AchievementsManager::LoadAchievments() {
    const std::string killsKey = KilledZombiesKey();
    std::vector<int> kills = PrefArrayCodec::GetIntArray(killsKey);  // absent: empty, so all zero
    if (!kills.empty() && kills.size() != totalKilledZombies.size()) {
        // Damaged data: keep the counts that fit, the missing kinds start at 0.
        engine::Log::Warning("{} holds {} counts instead of {}", killsKey, kills.size(), kZombieTypeCount);
    }
    // Cleared first so that a repeated load keeps no old counts where the stored array is shorter
    // than the table; surplus stored counts are dropped.
    totalKilledZombies.fill(0);
    std::copy_n(kills.begin(), std::min(kills.size(), totalKilledZombies.size()), totalKilledZombies.begin());
    totalDistance = PrefArrayCodec::GetFloat(TotalDistanceKey(), 0.0f);
    maxAvgSpeed = PrefArrayCodec::GetFloat(MaxAvgSpeedKey(), 0.0f);
}

// Adds to the totals rather than replacing them: a total of 10 and a passed 3 give 13, so the same
// counts must not be passed twice. Kinds beyond the end of a short span keep their totals.
void AchievementsManager::SetTotalKilledZombies(std::span<const int> killedZombies) {
    const std::size_t n = std::min(killedZombies.size(), totalKilledZombies.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Lifetime counts saturate rather than wrap round.
        const long long sum = static_cast<long long>(totalKilledZombies[i]) + killedZombies[i];
        // The sum is formed in 64 bits, so 2147483647 + 5 stays exact until it is clamped back to
        // 2147483647.
        totalKilledZombies[i] = static_cast<int>(
            std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    PrefArrayCodec::SetIntArray(KilledZombiesKey(), totalKilledZombies);
}

void AchievementsManager::AddToTotalDistance(float distance) {
    totalDistance += distance;
    engine::Preferences::Current().SetFloat(TotalDistanceKey(), totalDistance);
}

void AchievementsManager::SetMaxAvgSpeed(float avgSpeed) {
    // The negated comparison turns away NaN as well as equal or lower speeds: with a best of 80,
    // 75 changes nothing and 92.5 is stored.
    if (!(avgSpeed > maxAvgSpeed)) return;
    maxAvgSpeed = avgSpeed;
    engine::Preferences::Current().SetFloat(MaxAvgSpeedKey(), maxAvgSpeed);
}

int AchievementsManager::GetTotalKilledZombies(int type) {
    if (type < 0 || type >= kZombieTypeCount) {
        engine::Log::Warning("No zombie kind {}", type);
        return 0;
    }
    return totalKilledZombies[static_cast<std::size_t>(type)];
}

void AchievementsManager::PrintAchievements() {
    engine::Log::Info("{}", kRule);
    engine::Log::Info("Achievements: ");
    engine::Log::Info("Total distance - {}m", totalDistance);
    engine::Log::Info("Max average speed - {}km/h", maxAvgSpeed);
    for (int i = 0; i < kZombieTypeCount; ++i) {
        engine::Log::Info("Total killed {} zombies - {}", kZombieTypeNames[static_cast<std::size_t>(i)],
                          totalKilledZombies[static_cast<std::size_t>(i)]);
    }
    engine::Log::Info("{}", kRule);
}

}  // namespace game
