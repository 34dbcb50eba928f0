/*
 * Holds the player's progress in memory (level, section, cars, upgrades, best results and story
 * flags) and writes changes to the preference store as they are made. LoadGameData fills the
 * members from the store and repairs lists of the wrong length on the way; its order matters,
 * since LoadTutorial may empty the store and GrantLateCar builds on the values read before it.
 * Table sizes follow the car count of the GameData record given to the constructor. Buying an
 * upgrade also takes its price from CoinManager. Cars count from 0, levels and sections from 1.
 */
#include "state/GameDataManager.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Preferences.h"
#include "state/CoinManager.h"
#include "state/GameData.h"
#include "state/PrefArrayCodec.h"

namespace game {
namespace {

engine::Preferences& Store() { return engine::Preferences::Current(); }

// Cars granted to a finished game that was saved before they existed, in the order they are tried.
constexpr int kFirstLateCar = 4;
constexpr int kLastLateCar = 7;

// Reads a stored progress number and keeps it in [min, max]: damaged save data must not send the
// game to a level or car that does not exist.
int ReadInRange(const char* key, int current, int min, int max) {
    const int stored = Store().GetInt(key, current);
    // With 8 cars a stored level 12 becomes 8. The corrected number stays in memory; the store
    // keeps the old one until the next set.
    const int kept = std::clamp(stored, min, max);
    if (kept != stored) engine::Log::Warning("Stored {} {} is out of range, using {}", key, stored, kept);
    return kept;
}

}  // namespace

engine::Ref<GameDataManager> GameDataManager::I;
bool GameDataManager::showTutorial = true;

std::string GameDataManager::UpgradeKey(int carID) { return "car" + std::to_string(carID); }

GameDataManager::GameDataManager() : GameDataManager(GameData::Shipped()) {}

// Keeps only the address of data, so the record must outlive the manager. Eight cars give 8 × 3 ×
// 3 = 72 best results, all 0, with car 0 unlocked and every upgrade at level 0.
GameDataManager::GameDataManager(const GameData& data) : gameData(&data) {
    const auto cars = static_cast<std::size_t>(CarCount());
    unlockedCars.assign(cars, false);
    if (!unlockedCars.empty()) unlockedCars[0] = true;
    bestResults.assign(cars * kSectionsPerLevel * kBestValuesPerSection, 0.0f);
    upgradeLevels.assign(cars, std::vector<int>(kUpgradeKindCount, 0));
}

void GameDataManager::Awake() {
    // A later manager returns before DontDestroyOnLoad, so only the registered one is marked to
    // outlive its scene.
    if (I) return;  // the registered manager stays the one everybody uses
    I = this;
    engine::DontDestroyOnLoad(gameObject());
}

// Never below 1, so car 0 has its table entries and the range for the stored level, 1 to CarCount,
// is never empty; std::clamp requires that.
int GameDataManager::CarCount() const { return std::max(gameData->carCount, 1); }

// Checks both per-car tables and logs a bad index itself, so callers can return without a message
// of their own.
bool GameDataManager::IsCarIndex(int car) const {
    if (car >= 0 && car < static_cast<int>(upgradeLevels.size()) &&
        car < static_cast<int>(unlockedCars.size())) {
        return true;
    }
    engine::Log::Warning("Invalid car index {}", car);
    return false;
}

// Logs nothing, unlike IsCarIndex: None is an ordinary argument that callers answer with 0, false
// or no change.
bool GameDataManager::IsUpgradeKind(CarUpgrade upgrade) const {
    const int u = static_cast<int>(upgrade);
    return u >= 0 && u < kUpgradeKindCount;
}

// Counts the sections of all levels in one row from 0: level 2 section 3 gives 1 × 3 + 2 = 5.
// Nothing is checked here, so callers that index an array with the result test the range
// themselves.
int GameDataManager::LinearSectionIndex(int levelId, int sectionId) {
    return (levelId - 1) * kSectionsPerLevel + (sectionId - 1);
}

// --- Loading ---------------------------------------------------------------------------------------

void GameDataManager::LoadGameData() {
    // An absent key leaves the member at the value it already has.
    if (Store().HasKey(kShowOutroKey)) showOutro = PrefArrayCodec::GetBool(kShowOutroKey);
    if (Store().HasKey(kShowIntroKey)) showIntro = PrefArrayCodec::GetBool(kShowIntroKey);
    if (Store().HasKey(kGameFinishedKey)) gameFinished = PrefArrayCodec::GetBool(kGameFinishedKey);

    if (Store().HasKey(kSectionKey)) sectionID = ReadInRange(kSectionKey, sectionID, 1, kSectionsPerLevel);
    // The car count is also the number of levels: car n goes with level n + 1, as in GrantLateCar.
    if (Store().HasKey(kLevelKey)) levelID = ReadInRange(kLevelKey, levelID, 1, CarCount());

    LoadUpgradeLevels();

    // Read as stored: the car loader has the fallback for a car that does not exist (its error line and
    // the first car), and every reader of a car's tables checks the index.
    if (Store().HasKey(kCarKey)) carID = Store().GetInt(kCarKey, carID);

    LoadUnlockedCars();
    LoadBestResults();
    // Comes after the reads, because it may delete every key they need.
    LoadTutorial();
    // Comes last: UnlockCar writes the whole list, so granting a car before LoadUnlockedCars would
    // overwrite the stored unlocks.
    GrantLateCar();
}

void GameDataManager::LoadUpgradeLevels() {
    const auto cars = static_cast<std::size_t>(CarCount());
    // Rebuilt only when the car count differs from the table; the loop then fills every row from
    // its key or with zeros.
    if (upgradeLevels.size() != cars) upgradeLevels.assign(cars, std::vector<int>(kUpgradeKindCount, 0));
    for (int n = 0; n < static_cast<int>(cars); ++n) {
        const std::string key = UpgradeKey(n);
        std::vector<int>& levels = upgradeLevels[static_cast<std::size_t>(n)];
        if (!Store().HasKey(key)) {
            levels.assign(kUpgradeKindCount, 0);  // not written: the key stays absent
            continue;
        }
        levels = PrefArrayCodec::GetIntArray(key);
        if (levels.size() != static_cast<std::size_t>(kUpgradeKindCount)) {
            // Damaged data: keep the levels that fit, the rest start at 0.
            engine::Log::Warning("{} holds {} upgrade levels instead of {}", key, levels.size(),
                                 kUpgradeKindCount);
            levels.resize(kUpgradeKindCount, 0);
        }
        for (int u = 0; u < kUpgradeKindCount; ++u) {
            int& level = levels[static_cast<std::size_t>(u)];
            // Clamps at both ends, but only a negative level is logged. With a maximum of 3, a
            // stored 5 quietly becomes 3, and a stored -2 becomes 0 with a warning.
            const int kept = std::clamp(level, 0, maxUpdateLevels[static_cast<std::size_t>(u)]);
            if (level < 0) engine::Log::Warning("{} holds level {} for upgrade {}, using 0", key, level, u);
            level = kept;
        }
        SaveUpgrade(n);  // always, changed or not
    }
}

void GameDataManager::LoadUnlockedCars() {
    if (!Store().HasKey(kUnlockedCarsKey)) return;
    std::vector<bool> stored = PrefArrayCodec::GetBoolArray(kUnlockedCarsKey);
    const auto cars = static_cast<std::size_t>(CarCount());
    if (stored.size() == cars) {
        unlockedCars = std::move(stored);
        return;
    }
    // Entries missing from the stored list take their default: car 0 unlocked (the first car is always
    // the player's, also when the list was damaged and reads as empty), every other car locked.
    std::vector<bool> resized(cars, false);
    resized[0] = true;
    // A stored list of 5 for 8 cars keeps its 5 entries and leaves cars 5 to 7 locked; a longer
    // list is cut to the car count.
    std::copy_n(stored.begin(), std::min(stored.size(), cars), resized.begin());
    unlockedCars = std::move(resized);
    SaveUnlockedCars();
}

void GameDataManager::LoadBestResults() {
    if (!Store().HasKey(kBestResultsKey)) return;
    std::vector<float> stored = PrefArrayCodec::GetFloatArray(kBestResultsKey);
    // A NaN or infinite best would stay best for good: no later run compares above it.
    const auto damaged = std::count_if(stored.begin(), stored.end(), PrefArrayCodec::IsDamagedFloat);
    if (damaged > 0) {
        engine::Log::Warning("{} holds {} values that are not finite numbers, using 0 for them",
                             kBestResultsKey, damaged);
        std::replace_if(stored.begin(), stored.end(), PrefArrayCodec::IsDamagedFloat, 0.0f);
    }
    const auto length = static_cast<std::size_t>(CarCount() * kSectionsPerLevel * kBestValuesPerSection);
    if (stored.size() == length) {
        bestResults = std::move(stored);
        // With the right length, the list is written back only when a damaged value was replaced.
        if (damaged > 0) SaveBestResult();
        return;
    }
    std::vector<float> resized(length, 0.0f);
    // Values are laid out level by level, so more cars only add entries at the end and the copied
    // part keeps its meaning. A list of 36 values for 4 cars fills the first 36 of 72 places, and
    // the rest stay 0.
    std::copy_n(stored.begin(), std::min(stored.size(), length), resized.begin());
    bestResults = std::move(resized);
    SaveBestResult();
}

// The flag starts as true, so a store without this key counts as a pending tutorial and is
// emptied. DeleteAll is not limited to this class: it also removes keys such as the coin balance
// and the control bindings.
void GameDataManager::LoadTutorial() {
    if (Store().HasKey(kShowTutorialKey)) showTutorial = PrefArrayCodec::GetBool(kShowTutorialKey);
    // While the tutorial is pending every start is a fresh start; what was read stays in memory.
    if (showTutorial) Store().DeleteAll();
}

void GameDataManager::GrantLateCar() {
    // A game finished before cars 4–7 existed has no upgrade key for them: it goes on with the first
    // such car. The grant clears GameFinished, so at most one car is granted per load.
    for (int n = kFirstLateCar; n <= kLastLateCar && n < CarCount(); ++n) {
        if (Store().HasKey(UpgradeKey(n)) || !gameFinished) continue;
        FinishGame(false);
        // Cars count from 0 and levels from 1, so car 4 starts at level 5, section 1.
        SetActualLevelID(n + 1);
        SetActualSectionID(1);
        SetCarID(n);
        UnlockCar(n);
    }
}

// --- Flags -----------------------------------------------------------------------------------------

void GameDataManager::FinishGame(bool isFinished) {
    // Member and key change together, so the next load reads the state in use now; the other flag
    // setters do the same.
    gameFinished = isFinished;
    PrefArrayCodec::SetBool(kGameFinishedKey, isFinished);
}

void GameDataManager::SetIntro(bool show) {
    showIntro = show;
    PrefArrayCodec::SetBool(kShowIntroKey, show);
}

void GameDataManager::SetOutro(bool show) {
    showOutro = show;
    PrefArrayCodec::SetBool(kShowOutroKey, show);
}

// Setting false is what ends the emptying of the store: the next LoadTutorial reads it and leaves
// the keys alone.
void GameDataManager::SetTutorial(bool show) {
    showTutorial = show;
    PrefArrayCodec::SetBool(kShowTutorialKey, show);
}

// --- Cars ------------------------------------------------------------------------------------------

void GameDataManager::UnlockCar(int car) {
    if (!IsCarIndex(car)) return;
    unlockedCars[static_cast<std::size_t>(car)] = true;
    SaveUnlockedCars();
}

bool GameDataManager::IsCarUnlocked(int car) const {
    return IsCarIndex(car) && unlockedCars[static_cast<std::size_t>(car)];
}

void GameDataManager::ResetUnlockedCars() {
    // Starts at the second entry, so car 0 keeps its state. An empty list has no second entry, and
    // begin() + 1 would then lie past the end.
    std::fill(unlockedCars.begin() + (unlockedCars.empty() ? 0 : 1), unlockedCars.end(), false);
    SaveUnlockedCars();
}

void GameDataManager::SaveUnlockedCars() { PrefArrayCodec::SetBoolArray(kUnlockedCarsKey, unlockedCars); }

void GameDataManager::SetCarID(int car) {
    // Taken without a range check, as LoadGameData does with the stored number; methods that look
    // up a car's tables check the index.
    carID = car;
    Store().SetInt(kCarKey, car);
}

// --- Progress --------------------------------------------------------------------------------------

void GameDataManager::SetActualLevelID(int levelId) {
    // Not checked here; a number outside 1 to CarCount is brought into range by the next
    // LoadGameData.
    levelID = levelId;
    Store().SetInt(kLevelKey, levelId);
}

void GameDataManager::SetActualSectionID(int sectionId) {
    sectionID = sectionId;
    Store().SetInt(kSectionKey, sectionId);
}

bool GameDataManager::IsSectionUnlocked(int levelId, int sectionId) const {
    if (gameFinished) return true;
    // Comparing places in the single row covers earlier levels too. With progress at level 2
    // section 1 (index 3), level 1 section 3 (index 2) is open and level 2 section 2 (index 4) is
    // not.
    return LinearSectionIndex(levelId, sectionId) <= LinearSectionIndex(levelID, sectionID);
}

// --- Best results ----------------------------------------------------------------------------------

int GameDataManager::BestResultIndex(int levelID, int sectionID) const {
    // 9 × level + 3 × section − 12, the same as 3 × the linear section index.
    const int index = kBestValuesPerSection * LinearSectionIndex(levelID, sectionID);
    // The section is checked by itself because level 1 section 4 would land on the values of level
    // 2 section 1. With 72 values, level 8 section 3 starts at 69 and just fits.
    if (levelID < 1 || sectionID < 1 || sectionID > kSectionsPerLevel ||
        index + kBestValuesPerSection > static_cast<int>(bestResults.size())) {
        engine::Log::Warning("No best results for level {} section {}", levelID, sectionID);
        return -1;
    }
    return index;
}

// Each section holds three values in a row: offset 0 is the distance, 1 the average speed and 2
// the zombies hit. The average speed of level 2 section 1 is therefore at 9 + 1 = 10. An unknown
// section reads as 0.
float GameDataManager::GetBestValue(int levelID, int sectionID, int offset) const {
    const int index = BestResultIndex(levelID, sectionID);
    return index < 0 ? 0.0f : bestResults[static_cast<std::size_t>(index + offset)];
}

// Replaces the value without comparing it with the old one, so the caller decides whether a run
// was better. Each call stores the whole list again.
void GameDataManager::SetBestValue(float value, int levelID, int sectionID, int offset) {
    const int index = BestResultIndex(levelID, sectionID);
    if (index < 0) return;
    bestResults[static_cast<std::size_t>(index + offset)] = value;
    SaveBestResult();
}

float GameDataManager::GetBestDistance(int levelID, int sectionID) const {
    return GetBestValue(levelID, sectionID, 0);
}
float GameDataManager::GetBestAvgSpeed(int levelID, int sectionID) const {
    return GetBestValue(levelID, sectionID, 1);
}
float GameDataManager::GetMostZombiesHit(int levelID, int sectionID) const {
    return GetBestValue(levelID, sectionID, 2);
}

void GameDataManager::SetBestDistance(float distance, int levelID, int sectionID) {
    SetBestValue(distance, levelID, sectionID, 0);
}
void GameDataManager::SetBestAvgSpeed(float avgSpeed, int levelID, int sectionID) {
    SetBestValue(avgSpeed, levelID, sectionID, 1);
}
void GameDataManager::SetMostZombiesHit(float zombiesHit, int levelID, int sectionID) {
    SetBestValue(zombiesHit, levelID, sectionID, 2);
}

void GameDataManager::ResetBestResult() {
    std::fill(bestResults.begin(), bestResults.end(), 0.0f);
    SaveBestResult();
}

void GameDataManager::SaveBestResult() { PrefArrayCodec::SetFloatArray(kBestResultsKey, bestResults); }

// --- Upgrades --------------------------------------------------------------------------------------

int GameDataManager::GetCarUpgradeLevel(int car, CarUpgrade carUpgrade) const {
    if (!IsCarIndex(car) || !IsUpgradeKind(carUpgrade)) return 0;
    return upgradeLevels[static_cast<std::size_t>(car)][static_cast<std::size_t>(carUpgrade)];
}

int GameDataManager::GetMaxUpdateLevel(CarUpgrade upgrade) const {
    if (!IsUpgradeKind(upgrade)) return 0;
    return maxUpdateLevels[static_cast<std::size_t>(upgrade)];
}

bool GameDataManager::CanUpgradeCar(int car, CarUpgrade upgrade) const {
    if (!IsCarIndex(car) || !IsUpgradeKind(upgrade)) return false;
    return GetCarUpgradeLevel(car, upgrade) != GetMaxUpdateLevel(upgrade);
}

// Saturates at both ends: from level 2 with a maximum of 3, a count of 5 gives 3 and a count of -4
// gives 0.
void GameDataManager::IncreaseCarUpdateLevel(int car, CarUpgrade upgrade, int count) {
    if (!IsUpgradeKind(upgrade) || !IsCarIndex(car)) return;  // None: nothing to raise
    int& level = upgradeLevels[static_cast<std::size_t>(car)][static_cast<std::size_t>(upgrade)];
    // Wide sum: a huge count must saturate at the maximum, not overflow.
    level = static_cast<int>(std::clamp(static_cast<long long>(level) + count, 0LL,
                                        static_cast<long long>(GetMaxUpdateLevel(upgrade))));
    SaveUpgrade(car);
}

int GameDataManager::GetNextUpgradePrice(int car, CarUpgrade upgrade) const {
    // At the maximum the price table has no entry: asking it would log a false alarm.
    if (!CanUpgradeCar(car, upgrade) || !gameData) return 0;
    // The current level is the index of the next step's price: a car at level 2 pays the third
    // entry of the table.
    return gameData->GetUpgradePrice(car, upgrade, GetCarUpgradeLevel(car, upgrade));
}

bool GameDataManager::BuyCarUpgradeLevel(int car, CarUpgrade upgrade) {
    if (!CanUpgradeCar(car, upgrade)) return false;
    // The price must be read before the level goes up, since afterwards the same call would give
    // the price of the following step. Buy does not check the balance, so the coin test has to
    // come between the two.
    const int price = GetNextUpgradePrice(car, upgrade);
    if (!CoinManager::IsEnoughCoins(price)) return false;
    CoinManager::Buy(price);
    IncreaseCarUpdateLevel(car, upgrade, 1);
    return true;
}

// Adds up the levels of all kinds: two kinds at levels 3 and 2 with the rest at 0 give 5.
int GameDataManager::GetTotalUpgrades(int car) const {
    if (!IsCarIndex(car)) return 0;
    const std::vector<int>& levels = upgradeLevels[static_cast<std::size_t>(car)];
    return std::accumulate(levels.begin(), levels.end(), 0);
}

void GameDataManager::SetUpgradeLevels(int car, std::span<const int> levels) {
    if (!IsCarIndex(car)) return;
    std::vector<int>& target = upgradeLevels[static_cast<std::size_t>(car)];
    // Replaces the whole row. Only the number of entries is put right below; the levels themselves
    // are taken as given, and LoadUpgradeLevels is where they are clamped.
    target.assign(levels.begin(), levels.end());
    if (target.size() != static_cast<std::size_t>(kUpgradeKindCount)) {
        engine::Log::Warning("{} upgrade levels given for car {} instead of {}", levels.size(), car,
                             kUpgradeKindCount);
        target.resize(kUpgradeKindCount, 0);
    }
    SaveUpgrade(car);
}

// Writes a key for every car, even one that had none. GrantLateCar looks for absent keys, so while
// these keys exist it passes those cars over.
void GameDataManager::ResetUpgradeLevels() {
    for (int n = 0; n < static_cast<int>(upgradeLevels.size()); ++n) {
        upgradeLevels[static_cast<std::size_t>(n)].assign(kUpgradeKindCount, 0);
        SaveUpgrade(n);
    }
}

void GameDataManager::SaveUpgrade(int car) {
    // A bad index returns without a log line here, unlike in IsCarIndex.
    if (car < 0 || car >= static_cast<int>(upgradeLevels.size())) return;
    PrefArrayCodec::SetIntArray(UpgradeKey(car), upgradeLevels[static_cast<std::size_t>(car)]);
}

// --- Reset -----------------------------------------------------------------------------------------

void GameDataManager::ResetGameData() {
    // Each step stores its own part, so no final save is needed. The intro, outro and tutorial
    // flags and the coin balance are left as they are.
    FinishGame(false);
    SetActualLevelID(1);
    SetActualSectionID(1);
    ResetUpgradeLevels();
    SetCarID(0);
    ResetUnlockedCars();
    ResetBestResult();
}

}  // namespace game
