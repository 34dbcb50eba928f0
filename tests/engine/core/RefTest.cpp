// Ref: a handle to a destroyed object reads null for good, even once a new object lives where the old
// one did, and a handle never mistakes the newcomer for the object it was made for.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Ref.h"

namespace {

struct Probe : engine::Object {
    int value = 0;
};

TEST(RefTest, AHandleToADestroyedObjectStaysNullWhenANewObjectTakesItsPlace) {
    // Both objects live in one slot of storage, so the second one has exactly the first one's address:
    // what a reused pool entry or a recycled allocation gives.
    alignas(Probe) unsigned char slot[sizeof(Probe)];
    Probe* first = std::construct_at(reinterpret_cast<Probe*>(slot));
    engine::Ref<Probe> old(first);
    engine::Ref<engine::Object> oldAsBase(old);
    ASSERT_EQ(old.Get(), first);

    std::destroy_at(first);
    EXPECT_FALSE(old);
    Probe* second = std::construct_at(reinterpret_cast<Probe*>(slot));
    second->value = 2;
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first)) << "the new object reuses the slot";

    engine::Ref<Probe> fresh(second);
    EXPECT_EQ(old.Get(), nullptr) << "the old handle does not come back to life";
    EXPECT_EQ(oldAsBase.Get(), nullptr);
    EXPECT_FALSE(old == fresh);
    EXPECT_FALSE(old == second);
    EXPECT_EQ(fresh->value, 2);

    std::destroy_at(second);
    EXPECT_FALSE(fresh);
}

TEST(RefTest, CopiesOfAHandleAllSeeTheirObjectGo) {
    auto probe = std::make_unique<Probe>();
    engine::Ref<Probe> a(*probe);
    engine::Ref<Probe> b = a;
    engine::Ref<engine::Object> c = b;
    EXPECT_TRUE(a == b);
    probe.reset();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(c.Get(), nullptr);
}

}  // namespace
