// Once a run is under way the car's physics step, its too-slow watch and its ground rays allocate
// nothing, nor does the HUD's per-frame update in a real level (needles, distance bar, warning panels):
// a counting operator new (the sanitizer's allocation hook in a sanitized build) watches them on the
// test's own thread.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "level/LevelController.h"
#include "level/LevelTestSupport.h"
#include "level/ui/LevelUIController.h"
#include "level/ui/WarningSlot.h"
#include "run/RunLink.h"
#include "scenes/LevelPlayBuild.h"
#include "scenes/LevelScene.h"
#include "vehicle/CarTestSupport.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's hook interface (GCC ships the runtime but not this header).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));
#endif

namespace {

thread_local bool countAllocations = false;
thread_local long allocations = 0;

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer its allocator counts for us through its hooks (operator new included), so its
// own new/delete pairing checks stay on for the whole test program.
namespace {

void OnAllocation(const volatile void*, std::size_t) {
    if (countAllocations) ++allocations;
}
void OnRelease(const volatile void*) {}

const bool countingInstalled = __sanitizer_install_malloc_and_free_hooks(OnAllocation, OnRelease) != 0;

}  // namespace
#else
// Every plain form goes to malloc and free, so any pairing of them stays consistent. GCC, inlining these
// into an optimised build's containers, takes the free for a mismatch with the new it knows built in.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    if (countAllocations) ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (countAllocations) ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {
constexpr bool countingInstalled = true;
}  // namespace
#endif

namespace vehicle_test {
namespace {

using game::CarController;

class CarAllocationTest : public CarSceneTest {
protected:
    // Allocations made by n passes of the car's fixed step, frame update and ground check, each pass
    // between two real frames so the world moves on.
    long Count(CarController& car, int passes) {
        long total = 0;
        for (int i = 0; i < passes; ++i) {
            Steps(1);
            allocations = 0;
            countAllocations = true;
            car.FixedUpdate();
            car.Update();
            car.GroundChecker().Check(car);
            countAllocations = false;
            total += allocations;
        }
        return total;
    }
};

TEST_F(CarAllocationTest, TheCountingWorks) {
    ASSERT_TRUE(countingInstalled);
    allocations = 0;
    countAllocations = true;
    auto* p = new std::vector<int>(100);  // the counter must see this, or the tests below prove nothing
    countAllocations = false;
    delete p;
    EXPECT_GE(allocations, 2);
}

TEST_F(CarAllocationTest, DrivingTurboCoastingAndFlyingAllocateNothing) {
    state->SetUpgradeLevels(0, std::vector<int>{8, 3, 3, 3, 8, 3, 6, 6});
    Ground({{-50, 0}, {60, 0}, {70, 3}});  // a flat, then a kicker into the void
    CarController& car = MakeCar(IndexedRecord(), {0, StandHeight(IndexedRecord())});
    Seconds(1.0);
    car.GasDown();
    Seconds(2.0);
    EXPECT_EQ(Count(car, 60), 0) << "gas on the ground";
    car.TurboDown();
    EXPECT_EQ(Count(car, 60), 0) << "turbo";
    car.TurboUp();
    car.GasUp();
    EXPECT_EQ(Count(car, 30), 0) << "coasting";
    car.GasDown();
    for (int i = 0; i < 600 && car.isGrounded; ++i) Steps(1);
    ASSERT_FALSE(car.isGrounded);
    car.RotateLeftDown();
    EXPECT_EQ(Count(car, 30), 0) << "in the air, rotating";
}

TEST_F(CarAllocationTest, TheTooSlowWatchAllocatesNothing) {
    GroundBox({2.0f, 2.0f}, {1.0f, 4.0f});  // a wall just ahead
    CarController& car = CarOnFlat(IndexedRecord());
    car.GasDown();
    car.GasUp();
    Steps(2);
    EXPECT_EQ(Count(car, 60), 0) << "slow without input: one check running";
    car.GasDown();
    EXPECT_EQ(Count(car, 60), 0) << "slow with gas held: a check and a warning every step";
    EXPECT_GT(calls.tooSlow, 50);
}

// The HUD of a real level scene with its car driving.
class HudAllocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<engine::Engine>();
        engine::SceneManager::SetBuildList(game::LevelScene::SceneNames());
        game::LevelScene::Register();
        game::LevelPlayBuild::Register();
    }
    void TearDown() override {
        engine.reset();
        game::LevelScene::RemoveBuildStep(game::LevelPlayBuild::kStepId);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.0 / 60.0);
    }

    level_test::TutorialFlag flag{false};
    std::unique_ptr<engine::Engine> engine;
};

TEST_F(HudAllocationTest, TheHudUpdateOfARunUnderWayAllocatesNothing) {
    engine::Scene& scene = engine->LoadNow("lvl_1_1");
    ASSERT_TRUE(game::LevelController::I);
    game::LevelUIController& ui = *game::LevelController::I->levelUIController;
    game::CarController& car = *game::LevelController::I->carController;
    std::vector<game::WarningSlot*> slots;
    for (const auto& object : scene.Objects()) {
        if (auto* slot = object->GetComponent<game::WarningSlot>()) slots.push_back(slot);
    }
    ASSERT_FALSE(slots.empty());
    engine::Button* gas = scene.Find("GasButton")->GetComponent<engine::Button>();
    Frames(120);  // the level comes out of black
    gas->ActionDown();
    Frames(180);
    ASSERT_GT(car.Speed(), 1.0f) << "the run is under way";
    ASSERT_TRUE(ui.UpdateEnabled());

    auto count = [&](int passes) {
        long total = 0;
        for (int i = 0; i < passes; ++i) {
            Frames(1);
            allocations = 0;
            countAllocations = true;
            ui.LateUpdate();
            for (game::WarningSlot* slot : slots) slot->LateUpdate();
            countAllocations = false;
            total += allocations;
        }
        return total;
    };
    EXPECT_EQ(count(60), 0) << "driving";
    gas->ActionUp();
    Frames(240);  // slowing down: the too-slow warning fades in
    EXPECT_EQ(count(60), 0) << "with a warning up";
}

// A warning as the car's step raises it (the same RunLink call), then every tween step of its fade in,
// hold and fade out and the HUD's updates over them, until its slot is put away again.
struct WarningCase {
    const char* name;
    void (*raise)();
    bool hideEarly;  // the too-slow warning is taken down by the car once it is fast again
};

class HudWarningAllocationTest : public HudAllocationTest, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(HudWarningAllocationTest, AWarningAppearingAndFadingAllocatesNothing) {
    const WarningCase& c = GetParam();
    engine::Scene& scene = engine->LoadNow("lvl_1_1");
    ASSERT_TRUE(game::LevelController::I);
    game::LevelUIController& ui = *game::LevelController::I->levelUIController;
    std::vector<game::WarningSlot*> slots;
    for (const auto& object : scene.Objects()) {
        if (auto* slot = object->GetComponent<game::WarningSlot>()) slots.push_back(slot);
    }
    ASSERT_FALSE(slots.empty());
    Frames(120);  // the level comes out of black
    auto shown = [&] {
        int n = 0;
        for (game::WarningSlot* slot : slots) n += slot->gameObject().activeSelf() ? 1 : 0;
        return n;
    };
    ASSERT_EQ(shown(), 0);
    allocations = 0;
    countAllocations = true;
    c.raise();
    countAllocations = false;
    EXPECT_EQ(allocations, 0) << c.name << ": raising the warning";
    EXPECT_EQ(shown(), 1);

    long steps = 0, stepAllocations = 0;
    for (int frame = 0; frame < 600 && shown() > 0; ++frame, ++steps) {
        allocations = 0;
        countAllocations = true;
        if (c.hideEarly && frame == 20) game::RunLink::HideTooSlowText();
        engine::TweenManager::Get().Update(1.0f / 60.0f, 1.0f / 60.0f);
        ui.LateUpdate();
        for (game::WarningSlot* slot : slots) slot->LateUpdate();
        countAllocations = false;
        stepAllocations += allocations;
    }
    EXPECT_EQ(shown(), 0) << c.name << ": the warning went away";
    EXPECT_GT(steps, c.hideEarly ? 15 : 60) << c.name;
    EXPECT_EQ(stepAllocations, 0) << c.name << ": over " << steps << " steps of its fade";
}

INSTANTIATE_TEST_SUITE_P(
    Warnings, HudWarningAllocationTest,
    ::testing::Values(WarningCase{"TooSlow", [] { game::RunLink::ShowTooSlowText(); }, false},
                      WarningCase{"TooSlowHidden", [] { game::RunLink::ShowTooSlowText(); }, true},
                      WarningCase{"NoFuel", [] { game::RunLink::ShowNoFuelText(); }, false},
                      WarningCase{"NoTurbo", [] { game::RunLink::ShowNoTurboText(); }, false}),
    [](const ::testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vehicle_test
