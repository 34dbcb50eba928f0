// Object pools: the first inactive object is handed out, a full pool grows only when allowed, and an
// object returns to its pool by being deactivated.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "run/LevelObjectPooler.h"
#include "run/ObjectPooler.h"
#include "support/EngineTest.h"

namespace {

using engine::SceneObject;
using game::ObjectPooler;

class ObjectPoolerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        pool = &scene->CreateObject("pool").AddComponent<ObjectPooler>();
        pool->pooledObject = [this](engine::Scene& s, engine::Transform* parent) -> SceneObject& {
            ++made;
            return s.CreateObject("crate", parent);
        };
    }

    ObjectPooler* pool = nullptr;  // not owning
    // Goes up by one for each template call, which lets a test tell a reused object from a new
    // one.
    int made = 0;
};

TEST_F(ObjectPoolerTest, FreshPoolIsEmptyAndItsAmountIsOnlyContent) {
    EXPECT_TRUE(pool->pooledObjects.empty());
    // pooledAmount is a plain figure here: its 20 makes no objects, and the pool stays empty until
    // Fill is called or it may grow.
    EXPECT_EQ(pool->pooledAmount, 20);
    EXPECT_FALSE(pool->canGrow);
    EXPECT_EQ(pool->GetObject(), nullptr) << "an empty pool that may not grow has nothing";
    EXPECT_EQ(made, 0);
}

TEST_F(ObjectPoolerTest, HandsOutTheFirstInactiveObjectInListOrder) {
    pool->Fill(3);
    ASSERT_EQ(pool->pooledObjects.size(), 3u);
    for (const auto& o : pool->pooledObjects) {
        EXPECT_FALSE(o->activeSelf()) << "pooled copies wait inactive";
        EXPECT_EQ(o->transform().Parent(), &pool->transform()) << "as children of the pooler";
    }
    SceneObject* first = pool->GetObject();
    EXPECT_EQ(first, pool->pooledObjects[0].Get());
    EXPECT_EQ(pool->GetObject(), first) << "not active yet: handed out again";
    first->SetActive(true);
    EXPECT_EQ(pool->GetObject(), pool->pooledObjects[1].Get());
    pool->pooledObjects[1]->SetActive(true);
    pool->pooledObjects[2]->SetActive(true);
    // The active state is what marks an object as taken. Objects 1 and 2 are still active, so the
    // search from the front finds object 0 again, and made stays at the 3 from Fill.
    first->SetActive(false);  // back in the pool
    EXPECT_EQ(pool->GetObject(), first);
    EXPECT_EQ(made, 3);
}

TEST_F(ObjectPoolerTest, FullPoolThatMayNotGrowReturnsNone) {
    pool->Fill(2);
    for (const auto& o : pool->pooledObjects) o->SetActive(true);
    EXPECT_EQ(pool->GetObject(), nullptr);
    EXPECT_EQ(pool->pooledObjects.size(), 2u);
}

TEST_F(ObjectPoolerTest, FullPoolThatMayGrowMakesANewInactiveThirdObject) {
    pool->Fill(2);
    for (const auto& o : pool->pooledObjects) o->SetActive(true);
    pool->canGrow = true;
    SceneObject* third = pool->GetObject();
    ASSERT_NE(third, nullptr);
    EXPECT_FALSE(third->activeSelf());
    EXPECT_EQ(third->transform().Parent(), &pool->transform());
    ASSERT_EQ(pool->pooledObjects.size(), 3u);
    EXPECT_EQ(pool->pooledObjects[2].Get(), third);
    EXPECT_EQ(pool->GetObject(), third) << "the new one is reused until it is activated";
    EXPECT_EQ(made, 3);
}

TEST_F(ObjectPoolerTest, ObjectInsideAnInactivePoolerCountsAsInactive) {
    pool->Fill(1);
    pool->pooledObjects[0]->SetActive(true);
    // The object's own flag stays on but its parent is off. The pool goes by whether the object is
    // active in the scene, so it counts as free.
    pool->gameObject().SetActive(false);
    EXPECT_EQ(pool->GetObject(), pool->pooledObjects[0].Get()) << "not active in the scene";
}

TEST_F(ObjectPoolerTest, CopiesDestroyedElsewhereArePassedOver) {
    pool->Fill(2);
    engine::Destroy(*pool->pooledObjects[0]);
    EXPECT_EQ(pool->GetObject(), pool->pooledObjects[1].Get());
    // Before this frame the destroyed object is already passed over; after it the handle reads
    // null, yet its entry stays in the list, so index 1 still means the second copy.
    Frames(1);
    EXPECT_EQ(pool->pooledObjects[0].Get(), nullptr);
    EXPECT_EQ(pool->GetObject(), pool->pooledObjects[1].Get());
}

TEST_F(ObjectPoolerTest, PoolWithoutTemplateCannotGrow) {
    // The pool is empty, so growing is the one way to get an object; without a template GetObject
    // gives null even though canGrow is on.
    pool->pooledObject = nullptr;
    pool->canGrow = true;
    EXPECT_EQ(pool->GetObject(), nullptr);
}

TEST_F(ObjectPoolerTest, FirstLevelObjectPoolerIsTheInstance) {
    // The instance is static and can outlast a test, so it is cleared to let the first pooler made
    // here claim it.
    game::LevelObjectPooler::I.Reset();
    auto& first = scene->CreateObject("pools").AddComponent<game::LevelObjectPooler>();
    scene->CreateObject("pools 2").AddComponent<game::LevelObjectPooler>();
    EXPECT_EQ(game::LevelObjectPooler::I.Get(), &first);
    engine::Destroy(first.gameObject());
    // The second pooler is still in the scene after this frame but does not step in as the
    // instance.
    Frames(1);
    EXPECT_EQ(game::LevelObjectPooler::I.Get(), nullptr) << "no live instance once it is gone";
}

}  // namespace
