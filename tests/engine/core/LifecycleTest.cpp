// The order in which the engine calls behaviour hooks, including objects made during a frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "support/EngineTest.h"

namespace {

using engine::Behaviour;
using engine::SceneObject;

std::vector<std::string> journal;

class Recorder : public Behaviour {
public:
    explicit Recorder(std::string id) : id(std::move(id)) {}
    void Awake() override { journal.push_back(id + ":Awake"); }
    void OnEnable() override { journal.push_back(id + ":OnEnable"); }
    void Start() override { journal.push_back(id + ":Start"); }
    void FixedUpdate() override { journal.push_back(id + ":FixedUpdate"); }
    void Update() override {
        journal.push_back(id + ":Update");
        if (onUpdate) {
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
        journal.clear();
    }
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    SceneObject& o = scene->CreateObject("a");
    o.AddComponent<Recorder>("a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update",
                                                 "a:LateUpdate"}));
    journal.clear();
    engine::Destroy(o);
    EXPECT_TRUE(journal.empty()) << "destroy waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:FixedUpdate", "a:Update", "a:LateUpdate", "a:OnDisable",
                                                 "a:OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    SceneObject& o = scene->CreateObject("a");
    auto& a = o.AddComponent<Recorder>("a");
    a.onUpdate = [this](Recorder&) { scene->CreateObject("b").AddComponent<Recorder>("b"); };
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update",
                                                 "b:Awake", "b:OnEnable", "a:LateUpdate"}));
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:Start", "a:FixedUpdate", "b:FixedUpdate", "a:Update",
                                                 "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectGetsNoHooksUntilActivated) {
    SceneObject& parent = scene->CreateObject("parent");
    parent.SetActive(false);
    SceneObject& child = scene->CreateObject("child", &parent.transform());
    child.AddComponent<Recorder>("c");
    Frames(3);
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    Frames(1);
    EXPECT_EQ(journal.back(), "c:LateUpdate");
    journal.clear();
    parent.SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:OnDisable"}));
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:OnDisable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdatesButKeepsItsObjectsOthers) {
    SceneObject& o = scene->CreateObject("a");
    auto& a = o.AddComponent<Recorder>("a");
    o.AddComponent<Recorder>("b");
    Frames(1);
    journal.clear();
    a.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:OnDisable", "b:FixedUpdate", "b:Update", "b:LateUpdate"}));
}

TEST_F(LifecycleTest, RefReadsNullAfterDestroyAndAfterSceneUnload) {
    SceneObject& o = scene->CreateObject("a");
    engine::Ref<SceneObject> ref(o);
    engine::Ref<Recorder> behaviourRef(o.AddComponent<Recorder>("a"));
    EXPECT_TRUE(ref);
    engine::Destroy(o);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(behaviourRef);

    SceneObject& other = scene->CreateObject("b");
    engine::Ref<SceneObject> otherRef(other);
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
    EXPECT_EQ(&keepRef->scene(), &engine::SceneManager::persistentScene());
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
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[journal.size() - 2], "c:OnDisable");
    EXPECT_EQ(journal.back(), "c:OnDestroy");
}

// The second copy of a single-instance object leaves the first one registered.
class Singleton : public Behaviour {
public:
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
    engine::DontDestroyOnLoad(first);
    ASSERT_TRUE(engine::SceneManager::LoadScene("test"));
    Frames(1);
    engine::SceneManager::activeScene().CreateObject("root").AddComponent<Singleton>();
    Frames(1);
    EXPECT_EQ(Singleton::I.Get(), &a);
    int copies = 0;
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
    engine::Vec3 world = child.transform().Position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.y, 2, 1e-4);
    child.transform().SetPosition({10, -4, 0});
    EXPECT_NEAR(child.transform().LocalPosition().x, -2, 1e-4);
    EXPECT_NEAR(child.transform().LocalPosition().y, 0, 1e-4);
    // Re-parenting keeps the world position.
    child.transform().SetParent(nullptr);
    EXPECT_NEAR(child.transform().Position().x, 10, 1e-4);
    EXPECT_NEAR(child.transform().Position().y, -4, 1e-4);
}

TEST_F(LifecycleTest, SiblingIndexReordersChildren) {
    SceneObject& parent = scene->CreateObject("p");
    SceneObject& a = scene->CreateObject("a", &parent.transform());
    SceneObject& b = scene->CreateObject("b", &parent.transform());
    SceneObject& c = scene->CreateObject("c", &parent.transform());
    c.transform().SetAsFirstSibling();
    EXPECT_EQ(&parent.transform().GetChild(0).Owner(), &c);
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    a.transform().SetAsLastSibling();
    EXPECT_EQ(b.transform().GetSiblingIndex(), 1);
    EXPECT_EQ(a.transform().GetSiblingIndex(), 2);
}

}  // namespace
