// The order in which the engine calls behaviour hooks, including objects made during a frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "support/EngineTest.h"

namespace {

using engine::Behaviour;
using engine::SceneObject;

// Checks the order of behaviour hooks by having behaviours write a line into this shared journal
// for each call, then comparing the lines with the expected list. Tests build objects, run frames,
// and often clear the journal in between so that a comparison covers one stretch only. Two timings
// matter throughout: Awake, OnEnable and OnDisable come at once with the call that causes them,
// while Start and destruction wait for a frame. Other tests here watch state instead: references,
// single instances, world poses, active flags and sibling order.
std::vector<std::string> journal;

// Writes "id:Hook" for each hook it gets. A test can also set onUpdate to run code of its own in
// the middle of the Update stage.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::string id) : id(std::move(id)) {}
    void Awake() override { journal.push_back(id + ":Awake"); }
    void OnEnable() override { journal.push_back(id + ":OnEnable"); }
    void Start() override { journal.push_back(id + ":Start"); }
    void FixedUpdate() override { journal.push_back(id + ":FixedUpdate"); }
    void Update() override {
        // Written before the callback runs, so whatever the callback sets off appears after this
        // line.
        journal.push_back(id + ":Update");
        if (onUpdate) {
            // Moved out and cleared before the call, so it runs once, and the callback may set a
            // new onUpdate without destroying the function that is running.
            auto f = std::move(onUpdate);
            onUpdate = nullptr;
            f(*this);
        }
    }
    void LateUpdate() override { journal.push_back(id + ":LateUpdate"); }
    void OnDisable() override { journal.push_back(id + ":OnDisable"); }
    void OnDestroy() override { journal.push_back(id + ":OnDestroy"); }

    std::string id;
    std::function<void(Recorder&)> onUpdate;
};

class LifecycleTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The journal is global and would still hold lines from the test before.
        journal.clear();
    }
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    SceneObject& o = scene->CreateObject("a");
    o.AddComponent<Recorder>("a");
    // Adding the component to an active object wakes and enables it on the spot; only Start is
    // left for the frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update",
                                                 "a:LateUpdate"}));
    journal.clear();
    engine::Destroy(o);
    EXPECT_TRUE(journal.empty()) << "destroy waits for the end of the frame";
    Frames(1);
    // The marked object still gets a full frame of hooks before OnDisable and OnDestroy close it.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:FixedUpdate", "a:Update", "a:LateUpdate", "a:OnDisable",
                                                 "a:OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    SceneObject& o = scene->CreateObject("a");
    auto& a = o.AddComponent<Recorder>("a");
    // Creates b while the Update stage is running, so its Awake and OnEnable fall between a's
    // Update and LateUpdate. Not being started yet, b gets no LateUpdate in this frame.
    a.onUpdate = [this](Recorder&) { scene->CreateObject("b").AddComponent<Recorder>("b"); };
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update",
                                                 "b:Awake", "b:OnEnable", "a:LateUpdate"}));
    journal.clear();
    Frames(1);
    // b's Start comes ahead of the whole frame's work, even a's FixedUpdate, so no hook of b's
    // frame runs on an object that has not started.
    EXPECT_EQ(journal, (std::vector<std::string>{"b:Start", "a:FixedUpdate", "b:FixedUpdate", "a:Update",
                                                 "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectGetsNoHooksUntilActivated) {
    SceneObject& parent = scene->CreateObject("parent");
    parent.SetActive(false);
    SceneObject& child = scene->CreateObject("child", &parent.transform());
    // The child is active itself, but an inactive parent is enough to hold back even its Awake.
    child.AddComponent<Recorder>("c");
    Frames(3);
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    // The delayed Awake happens inside SetActive, without waiting for a frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    Frames(1);
    EXPECT_EQ(journal.back(), "c:LateUpdate");
    journal.clear();
    parent.SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:OnDisable"}));
    Frames(2);
    // Deactivating disables but does not destroy, and the frames that follow add nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"c:OnDisable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdatesButKeepsItsObjectsOthers) {
    SceneObject& o = scene->CreateObject("a");
    auto& a = o.AddComponent<Recorder>("a");
    o.AddComponent<Recorder>("b");
    Frames(1);
    journal.clear();
    // Disabling acts on this one component. Its neighbour on the same object goes on as before.
    a.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:OnDisable", "b:FixedUpdate", "b:Update", "b:LateUpdate"}));
}

TEST_F(LifecycleTest, RefReadsNullAfterDestroyAndAfterSceneUnload) {
    SceneObject& o = scene->CreateObject("a");
    engine::Ref<SceneObject> ref(o);
    // Refers to a component, which dies with the object that owns it, so destroying the object
    // must empty this reference as well.
    engine::Ref<Recorder> behaviourRef(o.AddComponent<Recorder>("a"));
    EXPECT_TRUE(ref);
    engine::Destroy(o);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(behaviourRef);

    SceneObject& other = scene->CreateObject("b");
    engine::Ref<SceneObject> otherRef(other);
    // Loading the scene that is already active builds it anew, and the objects of the old one go
    // with it.
    ASSERT_TRUE(engine::SceneManager::LoadScene("test"));
    Frames(1);
    EXPECT_FALSE(otherRef);
}

TEST_F(LifecycleTest, DontDestroyOnLoadSurvivesSceneLoad) {
    SceneObject& keep = scene->CreateObject("root");
    SceneObject& child = scene->CreateObject("child", &keep.transform());
    child.AddComponent<Recorder>("kept");
    engine::DontDestroyOnLoad(child);  // moves the whole tree it hangs in
    engine::Ref<SceneObject> keepRef(keep), childRef(child);
    ASSERT_TRUE(engine::SceneManager::LoadScene("test"));
    Frames(2);
    EXPECT_TRUE(keepRef);
    EXPECT_TRUE(childRef);
    // The root was never named in the call, yet it must have moved too, or the child would have
    // lost its parent with the old scene.
    EXPECT_EQ(&keepRef->scene(), &engine::SceneManager::persistentScene());
    // Moved objects do not just stay alive, they go on getting their hooks.
    EXPECT_EQ(journal.back(), "kept:LateUpdate");
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenWithTheirHooks) {
    SceneObject& parent = scene->CreateObject("p");
    SceneObject& child = scene->CreateObject("c", &parent.transform());
    child.AddComponent<Recorder>("c");
    engine::Ref<SceneObject> childRef(child);
    Frames(1);
    journal.clear();
    engine::Destroy(parent);
    Frames(1);
    EXPECT_FALSE(childRef);
    // Guards the index below, which would wrap around on a journal with fewer than two lines.
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[journal.size() - 2], "c:OnDisable");
    EXPECT_EQ(journal.back(), "c:OnDestroy");
}

// The second copy of a single-instance object leaves the first one registered.
class Singleton : public Behaviour {
public:
    // A reference that reads null once its object is destroyed, so a later copy can register after
    // the first one is gone.
    static inline engine::Ref<Singleton> I;
    void Awake() override {
        if (!I) {
            I = this;
        } else {
            engine::Destroy(gameObject());
        }
    }
};

TEST_F(LifecycleTest, SecondSingleInstanceCopyLeavesFirstRegistered) {
    Singleton::I.Reset();
    SceneObject& first = scene->CreateObject("root");
    Singleton& a = first.AddComponent<Singleton>();
    // Without this the load would destroy the first copy and the next one would rightly register.
    engine::DontDestroyOnLoad(first);
    ASSERT_TRUE(engine::SceneManager::LoadScene("test"));
    Frames(1);
    engine::SceneManager::activeScene().CreateObject("root").AddComponent<Singleton>();
    Frames(1);
    EXPECT_EQ(Singleton::I.Get(), &a);
    int copies = 0;
    // Looks through every loaded scene, because the survivor lives in the persistent scene and the
    // second copy was made in the active one.
    for (engine::Scene* s : engine::SceneManager::LoadedScenes()) {
        for (const auto& o : s->Objects()) copies += o->GetComponent<Singleton>() ? 1 : 0;
    }
    EXPECT_EQ(copies, 1);
    Singleton::I.Reset();
}

TEST_F(LifecycleTest, TransformComposesParentPositionRotationAndScale) {
    SceneObject& parent = scene->CreateObject("p");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalRotation(90);
    parent.transform().SetLocalScale({2, 2, 1});
    SceneObject& child = scene->CreateObject("c", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    // Scale comes first, then rotation, then position: (1, 0) doubles to (2, 0), turns by 90
    // degrees to (0, 2) and moves by (10, 0) to (10, 2).
    engine::Vec3 world = child.transform().Position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.y, 2, 1e-4);
    // The same steps backwards: (10, -4) less the parent's position is (0, -4), turned back it is
    // (-4, 0), and halved (-2, 0).
    child.transform().SetPosition({10, -4, 0});
    EXPECT_NEAR(child.transform().LocalPosition().x, -2, 1e-4);
    EXPECT_NEAR(child.transform().LocalPosition().y, 0, 1e-4);
    // Re-parenting keeps the world position.
    child.transform().SetParent(nullptr);
    EXPECT_NEAR(child.transform().Position().x, 10, 1e-4);
    EXPECT_NEAR(child.transform().Position().y, -4, 1e-4);
}

TEST_F(LifecycleTest, StartsRunInTheOrderBehavioursWereMadeWhateverOrderTheyWereEnabledIn) {
    SceneObject& first = scene->CreateObject("first");
    SceneObject& second = scene->CreateObject("second");
    SceneObject& third = scene->CreateObject("third");
    // Inactive objects keep the behaviours from waking when added, so the order of enabling can be
    // made the reverse of the order of making.
    for (SceneObject* o : {&first, &second, &third}) o->SetActive(false);
    auto& a = first.AddComponent<Recorder>("a");
    auto& b = second.AddComponent<Recorder>("b");
    auto& c = third.AddComponent<Recorder>("c");
    Frames(1);
    third.SetActive(true);
    second.SetActive(true);
    first.SetActive(true);
    // Drops the Awake and OnEnable lines written by SetActive, which leaves the Start lines at the
    // front.
    journal.clear();
    Frames(1);
    EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + 3),
              (std::vector<std::string>{"a:Start", "b:Start", "c:Start"}));
    EXPECT_TRUE(a.IsStarted() && b.IsStarted() && c.IsStarted());
}

// Enables another behaviour from its Start.
class Enabler : public Behaviour {
public:
    void Start() override {
        // Written first, so the target's OnEnable follows it in the journal. All enablers write
        // the same text and are told apart by their place.
        journal.push_back("enabler:Start");
        target->SetEnabled(true);
    }
    Behaviour* target = nullptr;  // not owning
};

TEST_F(LifecycleTest, BehaviourEnabledByAStartStartsInThatPassOnlyWhenMadeAfterIt) {
    // Made before the enabler: its Start waits for the next pass (the Update stage's); made after:
    // the same pass, before any fixed step.
    SceneObject& o = scene->CreateObject("o");
    auto& before = o.AddComponent<Recorder>("before");
    auto& enablerOfBefore = o.AddComponent<Enabler>();
    auto& enablerOfAfter = o.AddComponent<Enabler>();
    auto& after = o.AddComponent<Recorder>("after");
    before.SetEnabled(false);
    after.SetEnabled(false);
    enablerOfBefore.target = &before;
    enablerOfAfter.target = &after;
    // Adding and then disabling the recorders has already written lines, which do not belong to
    // the frame under test.
    journal.clear();
    Frames(1);
    // The pass goes through behaviours in the order they were made. When the first enabler runs,
    // the place of "before" is already behind it; "after" is still to come and starts in the same
    // pass. So "after" gets the fixed step, while "before" starts later, just ahead of its first
    // Update.
    const std::vector<std::string> starts = {"enabler:Start", "before:OnEnable", "enabler:Start",
                                             "after:OnEnable", "after:Start", "after:FixedUpdate",
                                             "before:Start", "before:Update"};
    std::vector<std::string> seen;
    for (const std::string& line : journal) {
        // Keeps the Start and OnEnable lines plus the two updates that show on which side of the
        // fixed step each Start fell.
        if (line.find("Start") != std::string::npos || line.find("OnEnable") != std::string::npos ||
            line == "after:FixedUpdate" || line == "before:Update")
            seen.push_back(line);
    }
    EXPECT_EQ(seen, starts);
}

TEST_F(LifecycleTest, WorldPoseFollowsEveryChangeUpTheHierarchy) {
    // The world pose is kept between asks; each kind of change up the chain must show in the child.
    SceneObject& root = scene->CreateObject("root");
    SceneObject& middle = scene->CreateObject("middle", &root.transform());
    SceneObject& leaf = scene->CreateObject("leaf", &middle.transform());
    middle.transform().SetLocalPosition({1, 0, 0});
    leaf.transform().SetLocalPosition({1, 0, 0});
    engine::Transform& t = leaf.transform();
    EXPECT_NEAR(t.Position().x, 2, 1e-5);
    // A number that changes when the world pose does. Asking for it must not change it, or callers
    // comparing versions would see movement where there is none.
    const uint64_t version = t.PoseVersion();
    EXPECT_EQ(t.PoseVersion(), version) << "nothing moved";

    root.transform().SetLocalPosition({10, 0, 0});
    EXPECT_NE(t.PoseVersion(), version);
    EXPECT_NEAR(t.Position().x, 12, 1e-5);
    root.transform().SetLocalRotation(90);
    // The offset of 2 along x turns to point along y: (10, 0) + (0, 2).
    EXPECT_NEAR(t.Position().x, 10, 1e-4);
    EXPECT_NEAR(t.Position().y, 2, 1e-4);
    EXPECT_NEAR(t.Rotation(), 90, 1e-4);
    EXPECT_NEAR(t.Right().y, 1, 1e-5);
    middle.transform().SetLocalScale({3, 3, 1});
    EXPECT_NEAR(t.Position().y, 4, 1e-4) << "the leaf's offset is scaled by its parent";
    // The leaf stands at y = 1 + 1 * 3 = 4, and a point one unit along its own x axis is scaled by
    // 3 as well: 4 + 3 = 7.
    EXPECT_NEAR(t.TransformPoint({1, 0}).y, 7, 1e-4);
    EXPECT_NEAR(t.InverseTransformPoint(t.TransformPoint({0.5f, -2})).y, -2, 1e-4);

    SceneObject& other = scene->CreateObject("other");
    other.transform().SetLocalPosition({0, -100, 0});
    // With false the local position is kept instead of the world position, so the leaf jumps to
    // (0, -100) + (1, 0) and loses the old parent's rotation and scale.
    leaf.transform().SetParent(&other.transform(), false);
    EXPECT_NEAR(t.Position().x, 1, 1e-4) << "under the new parent at once";
    EXPECT_NEAR(t.Position().y, -100, 1e-4);
    EXPECT_NEAR(t.Rotation(), 0, 1e-4);
    other.transform().SetPosition({5, 5, 0});
    EXPECT_NEAR(t.Position().x, 6, 1e-4);
    // A change in the former chain must no longer reach the leaf, whose position stays 5 + 1 = 6.
    root.transform().SetLocalPosition({-50, 0, 0});
    EXPECT_NEAR(t.Position().x, 6, 1e-4) << "the old parent no longer moves it";
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryChangeUpTheHierarchy) {
    SceneObject& root = scene->CreateObject("root");
    SceneObject& middle = scene->CreateObject("middle", &root.transform());
    SceneObject& leaf = scene->CreateObject("leaf", &middle.transform());
    SceneObject& elsewhere = scene->CreateObject("elsewhere");
    EXPECT_TRUE(leaf.activeInHierarchy());
    root.SetActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_FALSE(middle.activeInHierarchy());
    // No SetActive call is made here: the move alone must refresh the state the leaf takes from
    // its parents.
    leaf.transform().SetParent(&elsewhere.transform());
    EXPECT_TRUE(leaf.activeInHierarchy()) << "moved out from under the inactive root";
    elsewhere.SetActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    // The leaf goes back under a root that is still inactive, and the next line has to reach it
    // two levels down.
    leaf.transform().SetParent(&middle.transform());
    root.SetActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
    middle.SetActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_TRUE(root.activeInHierarchy());
}

TEST_F(LifecycleTest, SiblingIndexReordersChildren) {
    SceneObject& parent = scene->CreateObject("p");
    SceneObject& a = scene->CreateObject("a", &parent.transform());
    SceneObject& b = scene->CreateObject("b", &parent.transform());
    SceneObject& c = scene->CreateObject("c", &parent.transform());
    // The order goes from a, b, c to c, a, b, and after a moves last to c, b, a.
    c.transform().SetAsFirstSibling();
    EXPECT_EQ(&parent.transform().GetChild(0).Owner(), &c);
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    a.transform().SetAsLastSibling();
    EXPECT_EQ(b.transform().GetSiblingIndex(), 1);
    EXPECT_EQ(a.transform().GetSiblingIndex(), 2);
}

}  // namespace
