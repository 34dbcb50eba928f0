// The car catalogue: the tutorial car in the tutorial, the selected car otherwise, car 0 (with the
// error line) for an id out of range; the shipped records all load.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "run/RunLink.h"
#include "vehicle/CarLoader.h"
#include "vehicle/CarTestSupport.h"

namespace vehicle_test {
namespace {

using game::CarController;
using game::CarLoader;

class CarLoaderTest : public CarSceneTest {
protected:
    void SetUp() override {
        // The base set-up comes first, since the scene used on the next line belongs to it.
        CarSceneTest::SetUp();
        loader = &scene->CreateObject("CarLoader").AddComponent<CarLoader>();
        // LoadShipped returns how many records failed, so 0 means that all were read.
        ASSERT_EQ(loader->LoadShipped(), 0);
    }
    // Checks with EXPECT because gtest's ASSERT macros work only in functions that return void.
    CarController& Built(engine::SceneObject& root) {
        CarController* car = root.GetComponent<CarController>();
        EXPECT_NE(car, nullptr);
        return *car;
    }
    CarLoader* loader = nullptr;  // not owning
};

// Asks through RunLink, not the loader, which shows that the loader has connected itself. After
// its object is destroyed and a frame has run, the same request must give an empty reference.
TEST_F(CarLoaderTest, TheLevelSetUpGetsItsCarFromTheLoader) {
    state->SetCarID(6);
    engine::Ref<engine::SceneObject> car = game::RunLink::NewCar();
    ASSERT_TRUE(car);
    EXPECT_EQ(car->name, "Lambo");
    engine::Destroy(loader->gameObject());
    Frames(1);
    EXPECT_FALSE(game::RunLink::NewCar()) << "a loader that has gone answers no more";
}

// The loader made in SetUp holds the instance, and a second one must not take it over.
TEST_F(CarLoaderTest, TheFirstLoaderIsTheInstance) {
    EXPECT_EQ(CarLoader::Instance.Get(), loader);
    auto& second = scene->CreateObject("CarLoader2").AddComponent<CarLoader>();
    EXPECT_EQ(CarLoader::Instance.Get(), loader);
    EXPECT_NE(CarLoader::Instance.Get(), &second);
}

TEST_F(CarLoaderTest, EachSelectedCarIsBuiltFromItsOwnRecord) {
    const char* names[] = {"Mini",         "Dodge", "Porsche", "Mercedes",
                           "MonsterTruck", "Truck", "Lambo",   "FireTruck"};
    for (int id = 0; id < 8; ++id) {
        state->SetCarID(id);
        engine::SceneObject& root = loader->GetCar();
        EXPECT_EQ(root.name, names[id]);
        CarController& car = Built(root);
        EXPECT_EQ(car.carData.carId, id);
        // Cars 3 and 5 have three wheels. The per-wheel lists must all have this length, while
        // armors and wheel sprites number three on every car.
        const size_t wheels = id == 3 || id == 5 ? 3u : 2u;
        EXPECT_EQ(car.wheelBodies.size(), wheels) << names[id];
        EXPECT_EQ(car.wheelJoints.size(), wheels);
        EXPECT_EQ(car.wheelShapes.size(), wheels);
        EXPECT_EQ(car.wheelSRs.size(), wheels);
        EXPECT_EQ(car.wheelDustEffects.size(), wheels);
        EXPECT_EQ(car.armors.size(), 3u);
        EXPECT_EQ(car.wheelSprites.size(), 3u);
        EXPECT_TRUE(car.gun && car.turbo && car.thrusterEffect && car.engineSmokeEffect && car.engineSound &&
                    car.turboSound && car.centerOfMass && car.carBody);
        for (const auto& joint : car.wheelJoints) EXPECT_TRUE(joint->useMotor()) << "holds the car";
    }
}

TEST_F(CarLoaderTest, TheTutorialGetsTheTutorialCar) {
    state->SetTutorial(true);
    // Selects another car on purpose: the tutorial flag has to win over the selection.
    state->SetCarID(4);
    engine::SceneObject& root = loader->GetCar();
    EXPECT_EQ(root.name, "TutorialCar");
    EXPECT_TRUE(Built(root).turbo->activeSelf()) << "its booster is shown for the turbo lesson";
}

// The base fixture already is a test class, so only the parameter interface is added to it.
class InvalidCarIdTest : public CarLoaderTest, public ::testing::WithParamInterface<int> {};

// A damaged save: the stored car index reaches the loader as it was stored, not brought to a near car.
TEST_P(InvalidCarIdTest, LogsAndFallsBackToTheFirstCar) {
    engine::LogCapture log;
    // Writes the index straight into the store and loads it from there, so it does not pass
    // through SetCarID.
    store->SetInt(game::GameDataManager::kCarKey, GetParam());
    state->LoadGameData();
    engine::SceneObject& root = loader->GetCar();
    EXPECT_EQ(root.name, "Mini");
    EXPECT_TRUE(log.Contains(fmt::format("Invalid car ID({}), returning car1!", GetParam()))) << GetParam();
}

// 8 is the first index past the last car, -1 lies below the first, and 100 is far outside.
INSTANTIATE_TEST_SUITE_P(Ids, InvalidCarIdTest, ::testing::Values(8, -1, 100));

TEST_F(CarLoaderTest, AnUnreadableRecordIsReplacedByTheFallbackCar) {
    engine::LogCapture log(engine::LogLevel::Error);
    // A separate loader, so the fixture's own loader keeps the records it has read.
    game::CarLoader broken;
    const std::string root = engine::ContentPath::Root();
    engine::ContentPath::SetRoot(root + "/no-such-folder");
    const int failed = broken.LoadShipped();
    // The content root is shared by the whole program, so it is put back before any check can end
    // the test early; later tests read their records through it.
    engine::ContentPath::SetRoot(root);
    // Eight numbered cars and the tutorial car. The list below holds just the eight, so the
    // tutorial record is kept apart from it.
    EXPECT_EQ(failed, 9);
    ASSERT_EQ(broken.cars.size(), 8u);
    EXPECT_EQ(broken.cars[3].geometry.name, game::CarPrefab::FallbackRecord().geometry.name);
    EXPECT_TRUE(log.ContainsSubstring("records/cars/car3.json: using the fallback car"));
}

}  // namespace
}  // namespace vehicle_test
