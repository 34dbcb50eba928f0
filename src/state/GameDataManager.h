#pragma once
// GameDataManager: the player's progress that outlives a program run (level and section reached, selected
// and unlocked cars, upgrade levels, best results and the game's flags). Every change is written to the
// preference store at once; LoadGameData reads it all back at start-up.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class GameData;

// GameDataManager: single persistent instance holding and storing the player's progress.
class GameDataManager : public engine::Behaviour {
public:
    // These numbers are in save data and content files: append only, never renumber.
    enum class Car {
        Mini = 0,
        Dodge = 1,
        Porsche = 2,
        Mercedes = 3,
        MonsterTruck = 4,
        Truck = 5,
        Lambo = 6,
        FireTruck = 7
    };
    enum class CarUpgrade {
        None = -1,
        Turbo = 0,
        Tire = 1,
        Armor = 2,
        Weapon = 3,
        Fuel = 4,
        Weight = 5,
        Engine = 6,
        Transmission = 7
    };
    // Obstacle kinds whose weight coefficients the economy record holds.
    enum class Obstacle { Crate = 0, WoodPlank = 1, Barrel = 2 };

    static constexpr int kUpgradeKindCount = 8;
    static constexpr int kSectionsPerLevel = 3;
    // Three best values per section: distance, average speed, zombies hit.
    static constexpr int kBestValuesPerSection = 3;
    // Highest level of each upgrade kind, in CarUpgrade order, for every car.
    static constexpr std::array<int, kUpgradeKindCount> kMaxUpdateLevels = {8, 3, 3, 3, 8, 3, 6, 6};

    // Preference keys.
    static constexpr const char* kGameFinishedKey = "isGameFinished";
    static constexpr const char* kShowIntroKey = "showIntro";
    static constexpr const char* kShowOutroKey = "showOutro";
    static constexpr const char* kShowTutorialKey = "showTutorial";
    static constexpr const char* kUnlockedCarsKey = "unlockedCars";
    static constexpr const char* kSectionKey = "actualSectionId";
    static constexpr const char* kLevelKey = "actualStageId";
    static constexpr const char* kCarKey = "actualCarIndex";
    static constexpr const char* kBestResultsKey = "bestResults";
    // The turbo lesson's flag: stored true by the first Turbo purchase in the garage, false once the
    // lesson has shown in a level.
    static constexpr const char* kShowTurboTutorialKey = "showTurboTutorial";
    // The upgrade levels of car n live under "car" followed by n in decimal.
    static std::string UpgradeKey(int carID);

    // The economy record must outlive the manager; the shipped record lives for the whole program.
    GameDataManager();
    explicit GameDataManager(const GameData& data);

    void Awake() override;

    // The first manager created; later copies stay unregistered.
    static engine::Ref<GameDataManager> I;

    // The number of cars and the upgrade prices are read from it.
    const GameData* gameData;  // not owning
    // These change only through the operations below, each of which stores its key.
    std::vector<bool> unlockedCars;
    // Flat, 9 values per level: index 3 × linear section index + offset (distance, speed, zombies).
    std::vector<float> bestResults;
    // upgradeLevels[car][upgrade], upgrade in CarUpgrade order.
    std::vector<std::vector<int>> upgradeLevels;
    std::array<int, kUpgradeKindCount> maxUpdateLevels = kMaxUpdateLevels;

    bool GameFinished() const { return gameFinished; }
    bool ShowIntro() const { return showIntro; }
    bool ShowOutro() const { return showOutro; }
    int SectionID() const { return sectionID; }
    int LevelID() const { return levelID; }
    int CarID() const { return carID; }
    // True until the player has left the tutorial; readable before any manager exists.
    static bool ShowTutorial() { return showTutorial; }

    void LoadGameData();

    void FinishGame(bool isFinished);
    void SetIntro(bool show);
    void SetOutro(bool show);
    void SetTutorial(bool show);
    // Reads the tutorial flag; while it is set the whole preference store is wiped (a fresh start).
    static void LoadTutorial();

    void UnlockCar(int car);
    bool IsCarUnlocked(int car) const;
    // Locks every car but the first, which is always the player's.
    void ResetUnlockedCars();
    void SaveUnlockedCars();

    void SetActualLevelID(int levelId);
    void SetActualSectionID(int sectionId);
    bool IsSectionUnlocked(int levelId, int sectionId) const;
    // (level − 1) × 3 + (section − 1), 0 to 23: the order in which sections are played.
    static int LinearSectionIndex(int levelId, int sectionId);

    void SetCarID(int carID);

    float GetBestDistance(int levelID, int sectionID) const;
    float GetBestAvgSpeed(int levelID, int sectionID) const;
    float GetMostZombiesHit(int levelID, int sectionID) const;
    // Overwrite unconditionally; the caller decides whether the value is better.
    void SetBestDistance(float distance, int levelID, int sectionID);
    void SetBestAvgSpeed(float avgSpeed, int levelID, int sectionID);
    void SetMostZombiesHit(float zombiesHit, int levelID, int sectionID);
    void ResetBestResult();
    void SaveBestResult();

    int GetCarUpgradeLevel(int carID, CarUpgrade carUpgrade) const;
    int GetMaxUpdateLevel(CarUpgrade upgrade) const;
    bool CanUpgradeCar(int carID, CarUpgrade upgrade) const;
    // Adds count levels, never past the kind's maximum; None is ignored.
    void IncreaseCarUpdateLevel(int carID, CarUpgrade upgrade, int count);
    // Coins the next level of a kind costs on a car; 0 when there is no next level.
    int GetNextUpgradePrice(int carID, CarUpgrade upgrade) const;
    // The purchase of one level for coins, the garage's buy button and the economy simulator alike:
    // when the kind can be raised and the balance covers its price, spends the price, raises the level
    // and stores both. False, with nothing changed, otherwise.
    bool BuyCarUpgradeLevel(int carID, CarUpgrade upgrade);
    int GetTotalUpgrades(int carID) const;
    void SetUpgradeLevels(int carID, std::span<const int> levels);
    void ResetUpgradeLevels();
    void SaveUpgrade(int carID);
    // Reads every car's levels back from the store (the garage does on each visit), lowering levels
    // above their kind's maximum and writing each stored array back.
    void LoadUpgradeLevels();

    // Back to the first section with the first car; coins, flags, statistics and settings stay.
    void ResetGameData();

private:
    int CarCount() const;
    bool IsCarIndex(int car) const;
    bool IsUpgradeKind(CarUpgrade upgrade) const;
    // Index of the first of the three best values of a section, or −1 (logged) when out of range.
    int BestResultIndex(int levelID, int sectionID) const;
    float GetBestValue(int levelID, int sectionID, int offset) const;
    void SetBestValue(float value, int levelID, int sectionID, int offset);
    void LoadUnlockedCars();
    void LoadBestResults();
    void GrantLateCar();

    bool gameFinished = false;
    bool showIntro = true;
    bool showOutro = false;
    int sectionID = 1;
    int levelID = 1;
    int carID = 0;
    static bool showTutorial;
};

}  // namespace game
