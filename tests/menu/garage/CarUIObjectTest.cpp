// The car pictures: every car's showcase in the garage wearing what its levels give it (plates, tyres,
// turbo, gun; the Truck's larger tyres), the purchases played when the upgrade window closes (new parts
// falling in together, the dip with the drill sound, new tyres at its bottom), and the map form's lock and
// sheet over a locked car and their unlock.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/SceneObject.h"
#include "menu/MenuMusicController.h"
#include "menu/garage/GarageTestSupport.h"
#include "scenes/MenuScene.h"
#include "scenes/menu/MenuBuildContext.h"
#include "scenes/menu/ShowcaseCarBuilder.h"

namespace {

using game::CarUIObject;
using garage_test::CarUpgrade;

// Checks what a car picture shows at rest and how it plays purchases. The wear table opens the
// garage at given levels and reads the visible parts; the purchase tests record resting positions,
// buy through the real window and close it, then step time to known points of the fall and the
// dip. BuyAndClose returns as soon as the window has gone, and that moment is the zero from which
// the later waits are counted. The last test builds map forms directly and follows their lock and
// sheet.
class CarUIObjectTest : public garage_test::GarageTest {
protected:
    static bool Shown(const engine::Ref<engine::RectTransform>& part) {
        return part->gameObject().activeSelf();
    }
    static float Y(const engine::Ref<engine::RectTransform>& part) { return part->anchoredPosition().y; }
    // Buys `count` levels of each kind through the window (never offered a video), then closes it; stops
    // when the window has gone and the showcase starts playing them.
    void BuyAndClose(const std::vector<std::pair<CarUpgrade, int>>& purchases) {
        // Clears the visit's free kind, so that the items are bought at their prices.
        Panel().freeUpgrade = CarUpgrade::None;
        for (const auto& [kind, count] : purchases) {
            TapItem(kind);
            for (int i = 0; i < count; ++i) {
                // A purchase draws whether to offer the next level for a video, so the draw is
                // fixed again before each tap; 8 brings no offer.
                NextDrawIs(8);
                TapBuy();
            }
        }
        Tap(*Window().closeButton);
        ASSERT_TRUE(RunUntil([] { return !WindowShown(); }, 1.0));
    }
    float BodyY() { return Y(Showcase().carBody); }
    // The lowest the body goes in the next `seconds`.
    float LowestBodyY(double seconds) {
        // The current height counts too, so a body already at its lowest is not missed.
        float lowest = BodyY();
        const double start = engine::Time::unscaledTimeAsDouble();
        // The 1e-9 keeps rounding in the summed frame times from adding one frame too many.
        while (engine::Time::unscaledTimeAsDouble() - start < seconds - 1e-9) {
            Frames(1);
            lowest = std::min(lowest, BodyY());
        }
        return lowest;
    }
};

// Car `car` with every kind at `levels`, as SetActualCar shows it.
struct WearCase {
    int car;
    std::vector<int> levels;
    // Plates fill from index 0, so 2 means that armors[0] and armors[1] are shown and armors[2] is
    // hidden.
    int plates;
    bool turbo, gun;
    float tyreScale;
};

class ShowcaseWearTest : public CarUIObjectTest, public testing::WithParamInterface<WearCase> {};

TEST_P(ShowcaseWearTest, TheShowcaseCarWearsWhatItsLevelsGiveIt) {
    const WearCase c = GetParam();
    OpenGarage(0, c.levels, c.car);
    // Only the chosen car's showcase may be active; the other seven must be off.
    for (int other = 0; other < 8; ++other)
        EXPECT_EQ(Menu().GetCarUIObject(other)->gameObject().activeSelf(), other == c.car) << other;
    CarUIObject& car = Showcase();
    EXPECT_EQ(car.carId, c.car);
    // Fatal, because the loop below indexes three plates.
    ASSERT_EQ(car.armors.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Shown(car.armors[i]), static_cast<int>(i) < c.plates) << i;
    EXPECT_EQ(Shown(car.turbo), c.turbo);
    EXPECT_EQ(Shown(car.gun), c.gun);
    ASSERT_EQ(car.wheelSprites.size(), 4u) << "one tyre picture per Tire level 0 to 3";
    // Without this, an empty wheel list would let the loop below pass with nothing checked.
    ASSERT_FALSE(car.wheelImgs.empty());
    for (const auto& wheel : car.wheelImgs) {
        // Index 1 is the Tire level, which also serves as the index of the tyre picture.
        EXPECT_EQ(wheel->sprite(), car.wheelSprites[static_cast<size_t>(c.levels[1])]);
        EXPECT_FLOAT_EQ(wheel->transform().LocalScale().x, c.tyreScale);
    }
}

// One level per kind, in CarUpgrade order: Turbo, Tire, Armor, Weapon, Fuel, Weight, Engine,
// Transmission.
const std::vector<int> kBare = {0, 0, 0, 0, 0, 0, 0, 0};
// Tire 3 selects the last of the four tyre pictures and Armor 3 shows all three plates.
const std::vector<int> kFull = {8, 3, 3, 3, 8, 3, 6, 6};

// Car 5 has three rows because its tyre scale depends on the level: 1.0 at Tire 0, and 1.1 at Tire
// 1 and at Tire 3. Car 6 already has 1.2 at Tire 0. The mixed rows for cars 2 and 6 tell turbo and
// gun apart, which the bare and full rows cannot do.
INSTANTIATE_TEST_SUITE_P(Cars, ShowcaseWearTest,
                         testing::Values(WearCase{0, kBare, 0, false, false, 1.0f},
                                         WearCase{0, kFull, 3, true, true, 1.0f},
                                         WearCase{1, kFull, 3, true, true, 1.0f},
                                         WearCase{2, {1, 2, 1, 0, 0, 0, 0, 0}, 1, true, false, 1.0f},
                                         WearCase{3, kFull, 3, true, true, 1.0f},
                                         WearCase{4, kFull, 3, true, true, 1.0f},
                                         WearCase{5, kBare, 0, false, false, 1.0f},
                                         WearCase{5, {0, 1, 0, 0, 0, 0, 0, 0}, 0, false, false, 1.1f},
                                         WearCase{5, kFull, 3, true, true, 1.1f},
                                         WearCase{6, {0, 0, 2, 1, 0, 0, 0, 0}, 2, false, true, 1.2f},
                                         WearCase{7, kFull, 3, true, true, 1.12f}));

TEST_F(CarUIObjectTest, TwoArmorLevelsFromOneDropPlatesOneAndTwoTogetherWhilePlateZeroStays) {
    // Armor starts at 1, so plate 0 is fitted and the two levels bought add plates 1 and 2.
    OpenGarage(1000, {0, 0, 1, 0, 0, 0, 0, 0});
    CarUIObject& car = Showcase();
    // Resting heights are read before the purchase, because the fall moves the new plates away
    // from them.
    std::vector<float> rest;
    for (const auto& plate : car.armors) rest.push_back(Y(plate));
    ASSERT_TRUE(Shown(car.armors[0]));
    BuyAndClose({{CarUpgrade::Armor, 2}});
    // The frame the window has gone in, the two new plates wait above the screen, side by side.
    ASSERT_TRUE(Shown(car.armors[1]));
    ASSERT_TRUE(Shown(car.armors[2]));
    // Measured from each plate's own resting height, so the comparison holds even if the plates
    // rest at different heights.
    const float fall = Y(car.armors[1]) - rest[1];
    EXPECT_GT(fall, 900.0f) << "from above the screen";
    EXPECT_NEAR(Y(car.armors[2]) - rest[2], fall, 1.0f) << "falling together";
    EXPECT_FLOAT_EQ(Y(car.armors[0]), rest[0]) << "the plate already fitted stays";
    RunFor(car.upgradeAnimationTime + 0.02);
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Y(car.armors[i]), rest[i]) << i;
}

TEST_F(CarUIObjectTest, ASecondTurboLevelDropsNothingButTheCarStillDips) {
    OpenGarage(1000, {1, 0, 0, 0, 0, 0, 0, 0});
    CarUIObject& car = Showcase();
    const float turboRest = Y(car.turbo);
    const float bodyRest = BodyY();
    BuyAndClose({{CarUpgrade::Turbo, 1}});
    EXPECT_TRUE(Shown(car.turbo));
    EXPECT_FLOAT_EQ(Y(car.turbo), turboRest) << "fitted before: it does not fall again";
    // Nothing falls, so the dip starts at once: down over animationTime, back over three times that.
    RunFor(car.animationTime);
    // The distance is added to the resting height, so a dip needs a negative y. The tolerance is
    // wide because whole frames may not land exactly on the lowest point.
    EXPECT_NEAR(BodyY(), bodyRest + car.moveAnimationDistance.y, 1.0f);
    RunFor(3.0 * car.animationTime + 0.05);
    EXPECT_NEAR(BodyY(), bodyRest, 0.01f);
}

TEST_F(CarUIObjectTest, TheFirstTurboAndGunFallInBeforeTheDip) {
    OpenGarage(1000);
    CarUIObject& car = Showcase();
    const float bodyRest = BodyY();
    ASSERT_FALSE(Shown(car.turbo));
    BuyAndClose({{CarUpgrade::Turbo, 1}, {CarUpgrade::Weapon, 1}});
    EXPECT_TRUE(Shown(car.turbo));
    EXPECT_TRUE(Shown(car.gun));
    EXPECT_GT(Y(car.turbo), 900.0f);
    // Stops 0.03 s, about two frames, before the parts land, so the body must not have moved yet.
    RunFor(car.upgradeAnimationTime - 0.03);
    EXPECT_FLOAT_EQ(BodyY(), bodyRest) << "the dip waits for the parts";
    // This wait ends 0.07 s after the bottom of the dip is due (-0.03 + 0.1), so the lowest point
    // falls inside it.
    EXPECT_NEAR(LowestBodyY(car.animationTime + 0.1), bodyRest + car.moveAnimationDistance.y, 0.5f);
}

TEST_F(CarUIObjectTest, EngineLevelsOnlyDipTheCarWithTheDrillSound) {
    OpenGarage(1000);
    CarUIObject& car = Showcase();
    // The drill clip is the test's own, so that its plays can be counted: the mixer holds a clip while
    // it plays it.
    auto drill = std::make_shared<engine::AudioClip>("drill", std::vector<float>(44100, 0.1f));
    game::MenuMusicController::I->drill = drill;
    // The count is taken after the controller has its copy, so it already includes both that
    // reference and the test's own; any rise comes from playing.
    const long held = drill.use_count();
    std::vector<bool> shown;
    for (const auto& plate : car.armors) shown.push_back(Shown(plate));
    const float bodyRest = BodyY();
    BuyAndClose({{CarUpgrade::Engine, 2}});
    // Ends 0.05 s before the bottom of the dip. The 0.1 s sampled next crosses it and ends 0.05 s
    // after, so the sound is pinned to that moment.
    RunFor(car.animationTime - 0.05);
    EXPECT_EQ(drill.use_count(), held) << "not before the bottom of the dip";
    EXPECT_LT(LowestBodyY(0.1), bodyRest - 25.0f) << "down in its dip";
    EXPECT_EQ(drill.use_count(), held + 1) << "once, at the bottom";
    // An Engine level has no part of its own to show, so the plates must look as they did before.
    for (size_t i = 0; i < car.armors.size(); ++i) EXPECT_EQ(Shown(car.armors[i]), shown[i]);
    EXPECT_FALSE(Shown(car.turbo));
    EXPECT_FALSE(Shown(car.gun));
}

TEST_F(CarUIObjectTest, NewTyresGoOnAtTheBottomOfTheDip) {
    // Car 5 at Tire 0 starts at scale 1.0, so one Tire level changes both the picture and the
    // scale.
    OpenGarage(100000, {0, 0, 0, 0, 0, 0, 0, 0}, 5);
    CarUIObject& car = Showcase();
    ASSERT_FLOAT_EQ(car.wheelImgs[0]->transform().LocalScale().x, 1.0f);
    BuyAndClose({{CarUpgrade::Tire, 1}});
    RunFor(car.animationTime - 0.05);
    EXPECT_EQ(car.wheelImgs[0]->sprite(), car.wheelSprites[0]) << "the old tyres until the car is down";
    // Crosses the bottom of the dip, from 0.05 s before it to 0.05 s after.
    RunFor(0.1);
    for (const auto& wheel : car.wheelImgs) {
        EXPECT_EQ(wheel->sprite(), car.wheelSprites[1]);
        EXPECT_FLOAT_EQ(wheel->transform().LocalScale().x, CarUIObject::kTruckTyreScale) << "the Truck's";
    }
}

TEST_F(CarUIObjectTest, NoPurchaseNoDip) {
    OpenGarage(1000);
    const float bodyRest = BodyY();
    // Opens an item's window without buying, so closing it leaves the showcase nothing to play.
    TapItem(CarUpgrade::Fuel);
    Tap(*Window().closeButton);
    ASSERT_TRUE(RunUntil([] { return !WindowShown(); }, 1.0));
    RunFor(0.5);
    EXPECT_FLOAT_EQ(BodyY(), bodyRest);
}

TEST_F(CarUIObjectTest, TheMapFormOfALockedCarShowsTheLockAndSheetUntilItsUnlockFadesThem) {
    OpenGarage(0);
    engine::Transform& map = game::MenuScene::LastBuilt()->mapCanvas->transform();
    engine::Ref<CarUIObject> locked =
        game::ShowcaseCarBuilder::Build(map, "MapCar3", 3, {}, game::ShowcaseCarBuilder::Form::Map, 0.6f);
    engine::Ref<CarUIObject> open =
        game::ShowcaseCarBuilder::Build(map, "MapCar0", 0, {}, game::ShowcaseCarBuilder::Form::Map, 0.6f);
    ASSERT_TRUE(locked && open);
    // Both cars are built alike at scale 0.6; after Set(), car 3 is covered and car 0 is not.
    locked->Set();
    open->Set();
    EXPECT_TRUE(locked->lockImg->gameObject().activeSelf());
    EXPECT_TRUE(locked->sheetImg->gameObject().activeSelf());
    EXPECT_FALSE(open->lockImg->gameObject().activeSelf()) << "car 0 is always the player's";
    EXPECT_FALSE(open->sheetImg->gameObject().activeSelf());
    // The lock keeps its own size on the shrunken car.
    EXPECT_NEAR(locked->lockImg->transform().LossyScale().x, 1.0f, 0.01f);

    // Read before the unlock starts, because the rise is checked relative to this height.
    const float lockY =
        locked->lockImg->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().y;
    locked->UnlockAnimation();
    RunFor(0.6);
    EXPECT_FLOAT_EQ(locked->lockImg->color().a, 0.0f);
    EXPECT_FLOAT_EQ(locked->sheetImg->color().a, 0.0f);
    // The object stays active at alpha 0, so its active flag alone does not tell whether a car is
    // still locked.
    EXPECT_TRUE(locked->lockImg->gameObject().activeSelf()) << "faded, not hidden";
    EXPECT_NEAR(locked->lockImg->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().y,
                lockY + CarUIObject::kLockRise, 0.01f);

    // LockCar covers a car again.
    open->LockCar();
    // Both objects were inactive on this car after Set(), so finding them active proves that
    // LockCar switched them on.
    EXPECT_TRUE(open->lockImg->gameObject().activeSelf());
    EXPECT_TRUE(open->sheetImg->gameObject().activeSelf());
}

}  // namespace
