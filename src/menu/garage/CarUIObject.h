#pragma once
// CarUIObject: the picture of one car built from interface images (body, wheels, armour plates, turbo,
// gun) whose visible parts follow the car's stored upgrade levels. The garage shows one per car; each map
// card shows its level's car in the map form, which adds a lock mark and a cover sheet while the car is
// locked. After purchases the garage car plays them: new parts drop in, the car dips with the drill sound
// and springs back while new wheels are fitted.
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "state/GameDataManager.h"

namespace engine {
class Image;
class RectTransform;
struct Sprite;
}  // namespace engine

namespace game {

// CarUIObject: a car's showcase picture in garage or map form.
class CarUIObject : public engine::Behaviour {
public:
    // The Truck's tyres of Tire level 1 and up are drawn this much larger; the MonsterTruck's wheels take
    // each tyre picture's own size.
    static constexpr int kMonsterTruck = static_cast<int>(GameDataManager::Car::MonsterTruck);
    static constexpr int kTruck = static_cast<int>(GameDataManager::Car::Truck);
    static constexpr float kTruckTyreScale = 1.1f;
    // The unlock: lock and sheet fade out over kUnlockFadeSeconds after kUnlockDelay while the lock rises
    // kLockRise canvas units over kLockRiseSeconds.
    static constexpr float kUnlockDelay = 0.15f;
    static constexpr float kUnlockFadeSeconds = 0.35f;
    static constexpr float kLockRise = 80.0f;
    static constexpr float kLockRiseSeconds = 0.5f;
    // Height parts fall from when no car canvas is known (the reference screen's height).
    static constexpr float kFallbackDropHeight = 1080.0f;

    int carId = 0;
    engine::Ref<engine::RectTransform> carBody;
    engine::Vec2 moveAnimationDistance;
    float animationTime = 0.5f;         // seconds of the dip; the spring back takes three times as long
    float upgradeAnimationTime = 0.2f;  // seconds of a part dropping in
    std::vector<engine::Ref<engine::RectTransform>> armors;
    std::vector<engine::Ref<engine::Image>> wheelImgs;
    engine::Ref<engine::RectTransform> turbo, gun;
    std::vector<const engine::Sprite*> wheelSprites;  // not owning; by Tire level
    bool isOnMap = false;
    engine::Ref<engine::Image> lockImg, sheetImg;

    void Set();
    void SetUgrades();
    void LockCar();
    void UnlockAnimation();
    void AnimatePurchasedUpgrades(const std::map<GameDataManager::CarUpgrade, int>& purchasedUpgrades,
                                  int carID);

private:
    // Every wheel gets the tyre picture of Tire level `tireLevel` (the MonsterTruck's at its own size).
    void FitWheels(int tireLevel);
    void ScaleTruckTyres();
};

}  // namespace game
