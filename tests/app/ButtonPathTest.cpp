// A button's name, as a recording keeps it: the scene and the path of object names from the root, a name
// shared with earlier siblings told apart by how many come before it; the name leads a replay back to
// the same button, and a name that fits nothing finds nothing.
#include <gtest/gtest.h>

#include "app/ButtonPath.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "support/EngineTest.h"

namespace {

using game::ButtonPath;

class ButtonPathTest : public testing_support::EngineTest {
protected:
    engine::Button& AddButton(engine::SceneObject& parent, const char* name) {
        return parent.scene().CreateObject(name, &parent.transform()).AddComponent<engine::Button>();
    }
};

TEST_F(ButtonPathTest, NamesLeadBackToTheirButtons) {
    scene->CreateObject("Canvas");  // a namesake root before the one with the buttons
    engine::SceneObject& canvas = scene->CreateObject("Canvas");
    engine::Button& first = AddButton(canvas, "Button");
    engine::Button& second = AddButton(canvas, "Button");
    engine::SceneObject& window = scene->CreateObject("Window", &canvas.transform());
    engine::Button& close = AddButton(window, "Close");
    engine::SceneObject& overlay = engine->PersistentScene().CreateObject("Overlay");
    engine::Button& cover = AddButton(overlay, "Cover");

    EXPECT_EQ(ButtonPath::Of(first), "level:Canvas#1/Button");
    EXPECT_EQ(ButtonPath::Of(second), "level:Canvas#1/Button#1");
    EXPECT_EQ(ButtonPath::Of(close), "level:Canvas#1/Window/Close");
    EXPECT_EQ(ButtonPath::Of(cover), "persistent:Overlay/Cover");
    for (engine::Button* b : {&first, &second, &close, &cover})
        EXPECT_EQ(ButtonPath::Find(ButtonPath::Of(*b)), b);
}

TEST_F(ButtonPathTest, ANameThatFitsNothingFindsNothing) {
    engine::SceneObject& canvas = scene->CreateObject("Canvas");
    AddButton(canvas, "Button");
    scene->CreateObject("Plain", &canvas.transform());
    for (const char* path :
         {"", "level", "level:", "elsewhere:Canvas/Button", "level:Canvas/Button#1", "level:Canvas/Button#x",
          "level:Canvas/Missing", "level:Canvas/Plain", "level:Canvas", "level:Canvas/Button/Deeper"}) {
        EXPECT_EQ(ButtonPath::Find(path), nullptr) << path;
    }
}

}  // namespace
