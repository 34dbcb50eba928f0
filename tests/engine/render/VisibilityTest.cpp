// The visibility pass: OnBecameVisible / OnBecameInvisible once per entry and exit of an object's
// renderers into the main camera's view; disabled, inactive and removed renderers count as unseen.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"

namespace {
using engine::SpriteRenderer;

// Counts the two hooks. With a journal set, it also logs the object's name plus "+" or "-", so
// several counters sharing one journal show the order of events across objects.
class VisibilityCounter : public engine::Behaviour {
public:
    int visible = 0;
    int invisible = 0;
    // Null means count only. When set, the vector has to outlive the frames in which hooks can
    // fire.
    std::vector<std::string>* journal = nullptr;  // not owning
    void OnBecameVisible() override {
        ++visible;
        if (journal) journal->push_back(gameObject().name + "+");
    }
    void OnBecameInvisible() override {
        ++invisible;
        if (journal) journal->push_back(gameObject().name + "-");
    }
};

// A renderer of another kind (a skeleton, say) with bounds set by hand.
class BoxRenderer : public engine::Renderer {
public:
    // World coordinates: WorldBounds hands the box out as it is, so moving the object's transform
    // does not move it.
    engine::Rect box{0, 0, 1, 1};
    bool hasBounds = true;
    // The box is written to out even when the result is false, so callers must go by the return
    // value.
    bool WorldBounds(engine::Rect& out) const override {
        out = box;
        return hasBounds;
    }
    void Draw(engine::DrawContext&) override {}
};

class VisibilityTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The base set-up runs first because the scene used below comes from the base class.
        EngineTest::SetUp();
        auto& cam = scene->CreateObject("camera");
        camera = &cam.AddComponent<engine::Camera2D>();
        camera->orthographicSize = 5.0f;  // view x ±8.9, y ±5 at 16:9
        // The picture is 4 × 4 pixels but covers 1 × 1 world unit with a centred pivot, so a
        // sprite reaches half a unit to each side of its object. The distances in the tests rest
        // on that.
        std::vector<uint32_t> white(4 * 4, 0xffffffffu);
        sprite = atlas.Add("box", 4, 4, white, {1, 1}, {0.5f, 0.5f});
    }
    // Returns the renderer and hands the counter back through the pointer, so that a test can
    // steer the one and read the other. Both components belong to the new object and go away with
    // it.
    SpriteRenderer& Thing(const std::string& name, engine::Vec2 at, VisibilityCounter** counter) {
        auto& o = scene->CreateObject(name);
        o.transform().SetPosition({at, 0});
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = sprite;
        *counter = &o.AddComponent<VisibilityCounter>();
        return r;
    }

    engine::SpriteAtlas atlas{64};
    const engine::Sprite* sprite = nullptr;  // not owning
    engine::Camera2D* camera = nullptr;      // not owning
};

TEST_F(VisibilityTest, FiresOnceOnEnteringAndOnceOnLeaving) {
    VisibilityCounter* c = nullptr;
    // The left edge of the sprite is at 29.5, far beyond the view's right edge at about 8.9.
    SpriteRenderer& r = Thing("zombie", {30, 0}, &c);
    Frames(3);
    EXPECT_EQ(c->visible, 0);
    EXPECT_EQ(c->invisible, 0) << "never seen: nothing to leave";
    EXPECT_FALSE(r.isVisible());

    // Spans x 7.5 to 8.5, just inside the right edge.
    r.transform().SetPosition({8.0f, 0, 0});
    Frames(1);
    EXPECT_EQ(c->visible, 1);
    EXPECT_TRUE(r.isVisible());
    Frames(5);
    r.transform().SetPosition({3.0f, 2.0f, 0});
    Frames(5);
    EXPECT_EQ(c->visible, 1) << "moving within the view fires nothing";
    EXPECT_EQ(c->invisible, 0);

    // The top edge of the sprite is now at y = -5.5, half a unit under the view.
    r.transform().SetPosition({3.0f, -6.0f, 0});  // below the view
    Frames(1);
    EXPECT_EQ(c->invisible, 1);
    Frames(5);
    EXPECT_EQ(c->invisible, 1);
    EXPECT_FALSE(r.isVisible());
}

TEST_F(VisibilityTest, TheCameraMovingCountsToo) {
    VisibilityCounter* c = nullptr;
    Thing("barrel", {20, 0}, &c);
    // Moved before the first frame, so the barrel is seen on its very first pass: the view now
    // runs from about 9.1 to 26.9.
    camera->transform().SetPosition({18, 0, -10});
    Frames(1);
    EXPECT_EQ(c->visible, 1);
    // Half the width is 0.2 × 16 / 9, about 0.36, so the view ends near 18.36 while the barrel
    // begins at 19.5.
    camera->orthographicSize = 0.2f;  // a narrow view that misses x = 20 from 18
    Frames(1);
    EXPECT_EQ(c->invisible, 1);
}

TEST_F(VisibilityTest, DisabledRendererIsNotVisible) {
    VisibilityCounter* c = nullptr;
    SpriteRenderer& r = Thing("crate", {0, 0}, &c);
    // Disabled before any pass has run, so the crate stays unseen although it stands in the middle
    // of the view.
    r.SetEnabled(false);
    Frames(3);
    EXPECT_EQ(c->visible, 0);
    r.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(c->visible, 1);
    r.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(c->invisible, 1);
}

TEST_F(VisibilityTest, ObjectIsVisibleWhileAnyOfItsRenderersIs) {
    VisibilityCounter* c = nullptr;
    SpriteRenderer& first = Thing("car", {0, 0}, &c);
    auto& second = first.gameObject().AddComponent<BoxRenderer>();
    second.box = {0, 0, 1, 1};
    Frames(1);
    EXPECT_EQ(c->visible, 1) << "two renderers come into view together: one event";
    // One renderer going dark is not an exit: the event waits until none of the object's renderers
    // is in view.
    first.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(c->invisible, 0) << "the box is still in view";
    // With the sprite still disabled, the box was the last thing in view, so moving it away makes
    // the object leave.
    second.box = {100, 100, 1, 1};
    Frames(1);
    EXPECT_EQ(c->invisible, 1);
    second.hasBounds = false;  // draws nothing at all
    // The box now reports no bounds, so the sprite alone brings the object back.
    first.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(c->visible, 2);
}

TEST_F(VisibilityTest, DeliversToEveryEnabledBehaviourOfTheObject) {
    VisibilityCounter* c = nullptr;
    SpriteRenderer& r = Thing("balloon", {0, 0}, &c);
    auto& other = r.gameObject().AddComponent<VisibilityCounter>();
    auto& off = r.gameObject().AddComponent<VisibilityCounter>();
    off.SetEnabled(false);
    // A child's behaviours hear only about the child's own renderers.
    auto& child = scene->CreateObject("child", &r.transform());
    // The child has no renderer of its own, so its count stays at 0 while the parent is in view.
    auto& childCounter = child.AddComponent<VisibilityCounter>();
    Frames(1);
    EXPECT_EQ(c->visible, 1);
    EXPECT_EQ(other.visible, 1);
    EXPECT_EQ(off.visible, 0);
    EXPECT_EQ(childCounter.visible, 0);
}

TEST_F(VisibilityTest, DeactivatedObjectLeavesAndComesBackOnReactivation) {
    VisibilityCounter* c = nullptr;
    SpriteRenderer& r = Thing("pooled", {0, 0}, &c);
    Frames(1);
    ASSERT_EQ(c->visible, 1);
    // The visible state is dropped without a hook. Were it kept, reactivation would look like no
    // change and the count would stay at 1.
    r.gameObject().SetActive(false);
    Frames(2);
    EXPECT_EQ(c->invisible, 0) << "an inactive object's behaviours get no hooks";
    r.gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(c->visible, 2) << "back in view after being unseen";
}

TEST_F(VisibilityTest, RemovedRendererAndMissingCameraCountAsLeaving) {
    VisibilityCounter* c = nullptr;
    SpriteRenderer& r = Thing("plank", {0, 0}, &c);
    Frames(1);
    // Only the component goes. The object and its counter live on, so the exit can still be
    // delivered and c can still be read.
    engine::Destroy(r);
    Frames(2);
    EXPECT_EQ(c->invisible, 1);

    VisibilityCounter* d = nullptr;
    Thing("beam", {0, 0}, &d);
    Frames(1);
    ASSERT_EQ(d->visible, 1);
    camera->gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(d->invisible, 1) << "without a camera nothing is seen";
}

TEST_F(VisibilityTest, RenderersThatComeAndGoBetweenPassesAreNoticed) {
    VisibilityCounter* first = nullptr;
    SpriteRenderer& firstRenderer = Thing("first", {0, 0}, &first);
    Frames(3);  // the pass has settled on the scene's renderers
    ASSERT_EQ(first->visible, 1);

    VisibilityCounter* late = nullptr;
    Thing("late", {1, 0}, &late);
    VisibilityCounter* sleeper = nullptr;
    SpriteRenderer& sleeperRenderer = Thing("sleeper", {2, 0}, &sleeper);
    // Put to sleep before its first frame, so no pass has yet seen this renderer active.
    sleeperRenderer.gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(late->visible, 1) << "a renderer made after the first passes";
    EXPECT_EQ(sleeper->visible, 0);
    sleeperRenderer.gameObject().SetActive(true);  // its renderer wakes only now
    Frames(1);
    EXPECT_EQ(sleeper->visible, 1);

    // A second renderer on an unseen object brings it into view.
    VisibilityCounter* far = nullptr;
    Thing("far", {50, 0}, &far);
    Frames(1);
    ASSERT_EQ(far->visible, 0);
    // The box lies at the origin although the object stands at x = 50, so the object counts as
    // seen while its sprite stays out of view.
    far->gameObject().AddComponent<BoxRenderer>().box = {0, 0, 1, 1};
    Frames(1);
    EXPECT_EQ(far->visible, 1);

    // The object itself destroyed: its events stop, and the others keep theirs.
    engine::Destroy(firstRenderer.gameObject());
    Frames(2);
    EXPECT_FALSE(late->gameObject().IsDestroyRequested());
    // Only this object moves out of view; the sleeper stays at x = 2 and must hear nothing.
    late->gameObject().transform().SetPosition({0, 40, 0});
    Frames(1);
    EXPECT_EQ(late->invisible, 1);
    EXPECT_EQ(sleeper->invisible, 0);
}

TEST_F(VisibilityTest, EventsComeInHierarchyOrder) {
    std::vector<std::string> journal;
    VisibilityCounter* c = nullptr;
    for (const char* name : {"one", "two", "three"}) {
        // The three share one position and so enter on the same frame, which leaves the hierarchy
        // as the only thing that can order them.
        Thing(name, {0, 0}, &c);
        c->journal = &journal;
    }
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"one+", "two+", "three+"}));
    // Takes the three out of view at once. Exits come in the same forward order as entries, not
    // reversed.
    camera->transform().SetPosition({100, 0, -10});
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"one+", "two+", "three+", "one-", "two-", "three-"}));
}

}  // namespace
