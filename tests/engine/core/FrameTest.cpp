// The frame: fixed steps per frame, time scale, time keeping and the frame order of the phases.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "support/EngineTest.h"

namespace {

// Steps the engine a frame at a time and checks what each frame did to clocks, fixed steps, scenes
// and messages. The fixture supplies the engine, a scene and Frames, which runs a number of frames
// of a given length. Requests such as a scene load, an unload or a posted message are only queued
// when made, so the tests look once before and once after the next frame. Small behaviours placed
// in the scenes count or record the calls they get. The random number test at the end runs without
// the fixture.
class FixedCounter : public engine::Behaviour {
public:
    int fixed = 0;
    float seenDelta = 0;
    void FixedUpdate() override {
        ++fixed;
        // Inside a fixed step deltaTime reads as the fixed step, not the frame's length; keeping
        // it here lets the test compare after the frame.
        seenDelta = engine::Time::deltaTime();
    }
};

class FrameTest : public testing_support::EngineTest {};

TEST_F(FrameTest, FixedStepsPerFrame) {
    // The expected count is frames * frame * scale / fixed. In slow motion that is 120 * (1/60) *
    // 0.5 / (1/60) = 60.
    struct Case {
        float fixed;
        double frame;
        float scale;
        int frames;
        int expected;
    };
    const Case cases[] = {
        {1.0f / 60.0f, 1.0 / 60.0, 1.0f, 120, 120},  // one step a frame
        {1.0f / 30.0f, 1.0 / 60.0, 1.0f, 120, 60},   // every other frame
        {1.0f / 60.0f, 1.0 / 30.0, 1.0f, 60, 120},   // two a frame
        {1.0f / 60.0f, 1.0 / 60.0, 0.5f, 120, 60},   // slow motion
        {1.0f / 60.0f, 1.0 / 60.0, 0.0f, 120, 0},    // paused: none
    };
    for (const Case& c : cases) {
        engine::Time::SetFixedDeltaTime(c.fixed);
        engine::Time::SetTimeScale(c.scale);
        auto& counter = scene->CreateObject("c").AddComponent<FixedCounter>();
        // This frame's fixed steps are dropped by the reset below. With a step every other frame
        // the count still comes out at 60, as 120 frames in a row hold 60 steps wherever they
        // begin.
        Frames(1, c.frame);  // Start
        counter.fixed = 0;
        Frames(c.frames, c.frame);
        EXPECT_EQ(counter.fixed, c.expected) << "fixed " << c.fixed << " frame " << c.frame << " scale " << c.scale;
        // A paused run has no fixed step, so there is no delta to compare.
        if (c.expected > 0) {
            EXPECT_FLOAT_EQ(counter.seenDelta, c.fixed) << "deltaTime inside FixedUpdate";
        }
        // Takes effect at the end of the next frame, so the old counter lives on into the next
        // case, but it counts only in its own field.
        engine::Destroy(counter.gameObject());
    }
    // The last case leaves the scale at 0, which is state shared through Time and not tied to this
    // scene.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(FrameTest, TimeKeepsScaledAndUnscaledClocksAndClampsLongFrames) {
    engine::Time::SetTimeScale(0.5f);
    Frames(60);
    EXPECT_NEAR(engine::Time::time(), 0.5f, 1e-4);
    EXPECT_NEAR(engine::Time::unscaledTime(), 1.0f, 1e-4);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.5f / 60.0f);
    // A frame of 5 s is cut to 1/3 s, in the unscaled clock too, so one long stall cannot make the
    // game leap ahead.
    engine->Frame(5.0);  // a hitch
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 1.0f / 3.0f);
    EXPECT_EQ(engine::Time::frameCount(), 61);
}

// Three ways to fail, each returning false: a name not in the build list, a listed name without a
// builder, and an index past the two entries.
TEST_F(FrameTest, UnknownSceneIsAClearErrorNamingTheKnownScenes) {
    engine::SceneManager::SetBuildList({"test", "menu"});
    engine::LogCapture log;
    EXPECT_FALSE(engine::SceneManager::LoadScene("lvl_9_9"));
    // Must hold before the first line is read, and fixes the next failure's message at index 1.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("Unknown scene \"lvl_9_9\""), std::string::npos);
    EXPECT_NE(log.Lines()[0].find("menu (not built yet)"), std::string::npos);
    EXPECT_FALSE(engine::SceneManager::LoadScene("menu"));
    EXPECT_NE(log.Lines()[1].find("has no builder yet"), std::string::npos);
    EXPECT_FALSE(engine::SceneManager::LoadScene(7));
}

// The index is the place in the build list, so 1 means "second". True from LoadScene says the
// request was accepted, not that the scene is there yet.
TEST_F(FrameTest, LoadByIndexAndSceneEvents) {
    engine::SceneManager::SetBuildList({"test", "second"});
    engine::SceneManager::RegisterBuilder("second", [](engine::SceneBuild& b) { b.scene.CreateObject("marker"); });
    std::vector<std::string> loaded;
    std::string changedTo;
    engine::SceneManager::AddSceneLoadedListener([&](engine::Scene& s, engine::LoadSceneMode) { loaded.push_back(s.name()); });
    engine::SceneManager::AddActiveSceneChangedListener([&](engine::Scene*, engine::Scene& s) { changedTo = s.name(); });
    ASSERT_TRUE(engine::SceneManager::LoadScene(1));
    EXPECT_EQ(engine::SceneManager::activeScene().name(), "test") << "the switch waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(engine::SceneManager::activeScene().name(), "second");
    EXPECT_EQ(engine::SceneManager::activeScene().buildIndex(), 1);
    // The marker exists only if the registered builder really ran.
    EXPECT_NE(engine::SceneManager::activeScene().Find("marker"), nullptr);
    EXPECT_EQ(loaded, std::vector<std::string>{"second"});
    EXPECT_EQ(changedTo, "second");
}

class AwakeCounter : public engine::Behaviour {
public:
    // Static because the objects are made inside build steps, where the test holds no reference to
    // them. It must be set to zero before a test counts.
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};

TEST_F(FrameTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    engine::SceneManager::SetBuildList({"test", "big"});
    engine::SceneManager::RegisterBuilder("big", [](engine::SceneBuild& b) {
        for (int i = 0; i < 4; ++i) {
            // Takes i by value, since the step runs in a later frame, when the loop is long over.
            b.Step([i](engine::Scene& s) { s.CreateObject("part" + std::to_string(i)).AddComponent<AwakeCounter>(); });
        }
    });
    AwakeCounter::awakes = 0;
    auto op = engine::SceneManager::LoadSceneAsync("big", engine::LoadSceneMode::Single);
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    std::vector<float> seen;
    // Twice as many frames as build steps: one step runs per frame, so progress climbs by 0.225 up
    // to 0.9 in four frames and must then stand still for four more.
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        seen.push_back(op->progress());
    }
    EXPECT_FLOAT_EQ(seen[0], 0.9f * 0.25f);
    EXPECT_FLOAT_EQ(seen.back(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(AwakeCounter::awakes, 0) << "objects of a scene held back get no hooks";
    EXPECT_EQ(engine::SceneManager::activeScene().name(), "test");
    // Once allowed, a single frame switches the scene, wakes its four objects and takes progress
    // from 0.9 to 1.
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(engine::SceneManager::activeScene().name(), "big");
    EXPECT_EQ(AwakeCounter::awakes, 4);
}

TEST_F(FrameTest, AdditiveLoadKeepsTheCurrentSceneUntilUnloaded) {
    engine::SceneManager::SetBuildList({"test", "extra"});
    engine::SceneManager::RegisterBuilder("extra", [](engine::SceneBuild& b) { b.scene.CreateObject("x"); });
    // Tells whether the first scene's objects are alive: it must survive the additive load and
    // read null after the unload, when the remaining scene becomes the active one.
    engine::Ref<engine::SceneObject> here(scene->CreateObject("here"));
    auto op = engine::SceneManager::LoadSceneAsync("extra", engine::LoadSceneMode::Additive);
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(engine::SceneManager::GetSceneByName("extra"), nullptr);
    EXPECT_TRUE(here);
    engine::SceneManager::UnloadSceneAsync("test");
    Frames(1);
    EXPECT_FALSE(here);
    EXPECT_EQ(engine::SceneManager::activeScene().name(), "extra");
}

TEST_F(FrameTest, QueuedMessagesReachTheNamedObjectAtTheNextFrame) {
    struct Listener : engine::Behaviour {
        std::vector<std::string> got;
        void OnMessage(const std::string& method, const std::string& body) override { got.push_back(method + "|" + body); }
    };
    auto& l = scene->CreateObject("SDKManager").AddComponent<Listener>();
    // Has the same listener under another name, so an empty record proves that messages are routed
    // by object name.
    auto& other = scene->CreateObject("Other").AddComponent<Listener>();
    engine->PostMessage("SDKManager", "onAdComplete", "{}");
    EXPECT_TRUE(l.got.empty());
    Frames(1);
    EXPECT_EQ(l.got, std::vector<std::string>{"onAdComplete|{}"});
    EXPECT_TRUE(other.got.empty());
}

TEST(RandomTest, IntegerRangesExcludeMaxAndFloatRangesIncludeBothEnds) {
    engine::Random::Seed(7);
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        int v = engine::Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawMin |= v == 0;
        sawMaxMinusOne |= v == 2;
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    // An empty range gives its lower end, although the maximum is otherwise excluded.
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    // Start at the opposite ends so that the first draw replaces both.
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        float v = engine::Random::Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // About 20 of the 200000 draws are expected within 1e-4 of each end, and the fixed seed makes
    // the outcome the same on every run.
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1.0f - 1e-4f);
    EXPECT_EQ(engine::Random::Range(2.0f, 2.0f), 2.0f);
    engine::Random::Seed(42);
    int a = engine::Random::Range(0, 1000000);
    engine::Random::Seed(42);
    EXPECT_EQ(engine::Random::Range(0, 1000000), a) << "seeding repeats the sequence";
}

}  // namespace
