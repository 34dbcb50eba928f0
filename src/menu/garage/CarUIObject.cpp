/*
 * Dresses a car's picture with the parts its upgrade levels call for and animates unlocking and
 * buying. Levels are read from GameDataManager at each call and not kept, so Set has to run again
 * after a level changes. AnimatePurchasedUpgrades expects the levels to be raised already: it
 * subtracts the bought counts to find the new parts, lets them fall in one sequence and dips the
 * body in a second one timed to follow.
 */
#include "menu/garage/CarUIObject.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "menu/MenuController.h"
#include "menu/MenuMusicController.h"

namespace game {
namespace {

using CarUpgrade = GameDataManager::CarUpgrade;

// Without a GameDataManager every upgrade counts as level 0, so the car shows no added parts.
int Level(int car, CarUpgrade kind) {
    return GameDataManager::I ? GameDataManager::I->GetCarUpgradeLevel(car, kind) : 0;
}

void SetActive(const engine::Ref<engine::RectTransform>& part, bool active) {
    if (part) part->gameObject().SetActive(active);
}

// The target is an offset from the present position, so a move by d and a later one by -d bring
// the rect back wherever it rests.
engine::Tween MoveBy(engine::RectTransform& rect, engine::Vec2 by, float seconds) {
    return engine::TweenShortcuts::DoProperty(rect, &engine::RectTransform::anchoredPosition,
                                              &engine::RectTransform::SetAnchoredPosition, by, seconds)
        .SetRelative();
}

// A part falls from `height` above its resting place back into it: placed up there and shown now.
engine::Tween DropIn(engine::RectTransform& part, float height, float seconds) {
    // A fall still under way ends first, so the resting place is the one read.
    engine::TweenManager::Get().Kill(engine::TweenId(part), true);
    const engine::Vec2 rest = part.anchoredPosition();
    // Raised before it is shown, so it is not seen at its resting place first. With a rest of y =
    // 20 and a height of 600 it starts at 620 and falls back to 20.
    part.SetAnchoredPosition({rest.x, rest.y + height});
    part.gameObject().SetActive(true);
    return engine::TweenShortcuts::DoProperty(part, &engine::RectTransform::anchoredPosition,
                                              &engine::RectTransform::SetAnchoredPosition, rest, seconds);
}

}  // namespace

void CarUIObject::Set() {
    if (isOnMap) {
        // With no game data the car counts as locked.
        const bool locked = !(GameDataManager::I && GameDataManager::I->IsCarUnlocked(carId));
        if (lockImg) lockImg->gameObject().SetActive(locked);
        if (sheetImg) sheetImg->gameObject().SetActive(locked);
    }
    SetUgrades();
    // Only upgraded truck tyres are enlarged; at tyre level 0 the wheels keep the scale they have.
    if (carId == kTruck && Level(carId, CarUpgrade::Tire) >= 1) ScaleTruckTyres();
}

void CarUIObject::SetUgrades() {
    // Everything optional goes off first and then on by level, so the result does not depend on
    // what was shown before.
    for (const auto& plate : armors) SetActive(plate, false);
    SetActive(turbo, false);
    SetActive(gun, false);
    // Each armour level shows one more plate, up to the plates there are: level 2 of three plates
    // shows plates 0 and 1, level 5 shows all three.
    const int plates = std::min(Level(carId, CarUpgrade::Armor), static_cast<int>(armors.size()));
    for (int i = 0; i < plates; ++i) SetActive(armors[static_cast<size_t>(i)], true);
    FitWheels(Level(carId, CarUpgrade::Tire));
    SetActive(turbo, Level(carId, CarUpgrade::Turbo) != 0);
    SetActive(gun, Level(carId, CarUpgrade::Weapon) != 0);
    gameObject().SetActive(true);
}

void CarUIObject::FitWheels(int tireLevel) {
    // A level that has no sprite leaves the present tyres on.
    if (tireLevel < 0 || tireLevel >= static_cast<int>(wheelSprites.size())) return;
    const engine::Sprite* tyre = wheelSprites[static_cast<size_t>(tireLevel)];
    if (!tyre) return;
    for (const auto& wheel : wheelImgs) {
        if (!wheel) continue;
        wheel->SetSprite(tyre);
        // On other cars the new sprite is drawn at the size the wheel image already has.
        if (carId == kMonsterTruck) wheel->SetNativeSize();
    }
}

void CarUIObject::ScaleTruckTyres() {
    for (const auto& wheel : wheelImgs) {
        if (wheel) wheel->transform().SetLocalScale({kTruckTyreScale, kTruckTyreScale, kTruckTyreScale});
    }
}

void CarUIObject::LockCar() {
    if (!isOnMap) return;
    if (lockImg) lockImg->gameObject().SetActive(true);
    if (sheetImg) sheetImg->gameObject().SetActive(true);
}

void CarUIObject::UnlockAnimation() {
    // Both images end transparent but their objects stay active, and the stored unlock state is
    // not touched here.
    const engine::Color gone{1.0f, 1.0f, 1.0f, 0.0f};
    for (const auto& image : {lockImg, sheetImg}) {
        if (!image) continue;
        engine::Graphic& graphic = *image;
        engine::TweenShortcuts::DoProperty(graphic, &engine::Graphic::color, &engine::Graphic::SetColor, gone,
                                           kUnlockFadeSeconds)
            .SetDelay(kUnlockDelay);
    }
    // The rise has no delay, unlike the fade, so the lock starts moving while it is still fully
    // visible if kUnlockDelay is above 0.
    if (engine::RectTransform* lock = lockImg ? engine::RectTransform::Of(lockImg->gameObject()) : nullptr)
        MoveBy(*lock, {0.0f, kLockRise}, kLockRiseSeconds);
}

// carID selects the levels, while the parts and carId are this object's own, so both need to name
// the same car.
void CarUIObject::AnimatePurchasedUpgrades(const std::map<CarUpgrade, int>& purchasedUpgrades, int carID) {
    if (purchasedUpgrades.empty()) return;
    engine::TweenManager& tweens = engine::TweenManager::Get();
    const MenuController* menu = MenuController::I.Get();
    // A full canvas height puts a part that rests inside the canvas above its top edge, so it
    // falls in from out of sight.
    const float dropHeight = menu && menu->carCanvasRT ? menu->carCanvasRT->Height() : kFallbackDropHeight;

    // P: every new part falls at once. D: the car dips, the drill sounds, the car springs back.
    engine::Sequence parts = tweens.NewSequence();
    bool anyPart = false;
    auto drop = [&](const engine::Ref<engine::RectTransform>& part) {
        if (!part) return;
        // All falls are inserted at time 0 and so run side by side. DropIn has already raised and
        // shown the part by then.
        parts.Insert(0.0f, DropIn(*part, dropHeight, upgradeAnimationTime));
        anyPart = true;
    };
    engine::Sequence dip = tweens.NewSequence();
    if (carBody) {
        engine::RectTransform& body = *carBody;
        // With an animationTime of 0.1 the body goes down until 0.1, the drill sounds, and the way
        // back lasts until 0.4, swinging around the resting place before it settles.
        dip.Append(MoveBy(body, moveAnimationDistance, animationTime))
            .AppendCallback([] {
                if (MenuMusicController::I) MenuMusicController::I->PlayDrillSound();
            })
            .Append(
                MoveBy(body, -moveAnimationDistance, 3.0f * animationTime).SetEase(engine::Ease::OutElastic));
    }
    for (const auto& [kind, count] : purchasedUpgrades) {
        switch (kind) {
            // The difference is the level before the purchase: level 1 with 1 bought gives 0, so
            // the turbo falls in; level 3 with 1 bought gives 2, so it was already on the car.
            case CarUpgrade::Turbo:
                // Only a turbo that was not fitted before this opening of the window falls in.
                if (Level(carID, kind) - count <= 0) drop(turbo);
                break;
            case CarUpgrade::Weapon:
                if (Level(carID, kind) - count <= 0) drop(gun);
                break;
            case CarUpgrade::Armor: {
                const int level = Level(carID, kind);
                const int last = std::min(level, static_cast<int>(armors.size()));
                // Only the new plates fall: level 3 with 2 bought gives i = 1 and 2. The lower
                // bound of 0 covers a count above the level, and last keeps i within the plates
                // there are.
                for (int i = std::max(0, level - count); i < last; ++i) drop(armors[static_cast<size_t>(i)]);
                break;
            }
            case CarUpgrade::Tire: {
                // New tyres go on at the bottom of the dip, those of the level the car has now.
                const int tireLevel = Level(carID, kind);
                engine::Ref<CarUIObject> self(this);
                // The time counts from the start of the dip itself. The wait is put in front only
                // after the loop and shifts this callback with the rest; added earlier, it would
                // make the tyres change during the wait.
                dip.InsertCallback(animationTime, [self, tireLevel] {
                    if (!self) return;
                    self->FitWheels(tireLevel);
                    if (self->carId == kTruck) self->ScaleTruckTyres();
                });
                break;
            }
            default:
                break;  // Fuel, Weight, Engine and Transmission show only in the dip
        }
    }
    // The dip begins when the falling parts have landed, or at once when nothing falls, as with
    // tyres or fuel alone.
    dip.PrependInterval(anyPart ? upgradeAnimationTime : 0.0f);
}

}  // namespace game
