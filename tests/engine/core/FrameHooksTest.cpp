// Frame hooks are called only for classes that declare them: which hooks a class is found to have, and
// that the engine still calls every hook that has a body (private, overloaded and inherited ones too).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "support/EngineTest.h"

namespace {

using engine::Behaviour;

std::vector<std::string>* calls = nullptr;  // not owning: the running test's record

struct Silent : Behaviour {
    int starts = 0;
    void Start() override { ++starts; }
};
struct Updates : Behaviour {
    void Update() override { calls->push_back("Update"); }
};
struct FixedAndLate : Behaviour {
    void FixedUpdate() override { calls->push_back("FixedUpdate"); }
    void LateUpdate() override { calls->push_back("LateUpdate"); }
};
// Inherits its Update from the class between it and Behaviour.
struct InheritsUpdate : Updates {};
class PrivateUpdate : public Behaviour {
    void Update() override { calls->push_back("private Update"); }
};
struct OverloadedUpdate : Behaviour {
    void Update() override { calls->push_back("overloaded Update"); }
    void Update(int) {}
};

TEST(FrameHooksOf, FindsTheHooksAClassDeclares) {
    EXPECT_EQ(Behaviour::FrameHooksOf<Behaviour>(), 0);
    EXPECT_EQ(Behaviour::FrameHooksOf<Silent>(), 0);
    EXPECT_EQ(Behaviour::FrameHooksOf<Updates>(), Behaviour::kUpdate);
    EXPECT_EQ(Behaviour::FrameHooksOf<FixedAndLate>(), Behaviour::kFixedUpdate | Behaviour::kLateUpdate);
    EXPECT_EQ(Behaviour::FrameHooksOf<InheritsUpdate>(), Behaviour::kUpdate);
    // Names that cannot be taken count as declared, so their hooks are never skipped.
    EXPECT_EQ(Behaviour::FrameHooksOf<PrivateUpdate>(), Behaviour::kUpdate);
    EXPECT_EQ(Behaviour::FrameHooksOf<OverloadedUpdate>(), Behaviour::kUpdate);
}

class FrameHooksTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls = &record;
    }
    void TearDown() override {
        EngineTest::TearDown();
        calls = nullptr;
    }
    std::vector<std::string> record;
};

TEST_F(FrameHooksTest, EveryDeclaredHookRunsAndAHooklessBehaviourStillStarts) {
    auto& o = scene->CreateObject("o");
    auto& silent = o.AddComponent<Silent>();
    o.AddComponent<FixedAndLate>();
    o.AddComponent<InheritsUpdate>();
    o.AddComponent<PrivateUpdate>();
    o.AddComponent<OverloadedUpdate>();
    EXPECT_EQ(silent.FrameHooks(), 0);
    Frames(1);
    EXPECT_EQ(silent.starts, 1);
    const std::vector<std::string> expected = {"FixedUpdate", "Update", "private Update", "overloaded Update",
                                               "LateUpdate"};
    EXPECT_EQ(record, expected);
}

TEST_F(FrameHooksTest, ABehaviourDestroyedOrDisabledIsCalledNoMore) {
    auto& a = scene->CreateObject("a").AddComponent<Updates>();
    auto& b = scene->CreateObject("b").AddComponent<FixedAndLate>();
    Frames(1);
    EXPECT_EQ(record.size(), 3u);
    record.clear();
    b.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(record, std::vector<std::string>{"Update"});
    record.clear();
    engine::Destroy(a.gameObject());
    engine::Destroy(b);
    Frames(1);  // the destroys happen at the end of this frame, after its hooks
    record.clear();
    Frames(2);
    EXPECT_TRUE(record.empty());
    // A behaviour added afterwards lands in the compacted lists and runs.
    scene->CreateObject("c").AddComponent<Updates>();
    Frames(1);
    EXPECT_EQ(record, std::vector<std::string>{"Update"});
}

}  // namespace
