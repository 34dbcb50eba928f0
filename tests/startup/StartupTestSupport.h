#pragma once
// StartupTest: a fresh engine over a fresh in-memory store with the game's build list and scene builders,
// every class-wide value as a new program run has it, a 4 GB device and a German locale. Frames are
// driven directly at 1/60 s. Helpers register stand-in target scenes that build in steps, find the
// loader of the active scene and run until something happens.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformBridge.h"
#include "scenes/PersistentRoot.h"
#include "scenes/SceneList.h"
#include "startup/SceneController.h"
#include "startup/SceneLoader.h"
#include "state/StateTestSupport.h"

namespace startup_test {

constexpr double kFrame = 1.0 / 60.0;

class StartupTest : public state_test::StateSceneTest {
protected:
    void SetUp() override {
        StateSceneTest::SetUp();
        game::SceneController::sceneToLoad.clear();
        engine::Application::SetSystemMemorySize(4096);
        engine->Module<engine::PlatformBridge>().SetLocaleForTests("de_AT.UTF-8");
        game::SceneList::Register();
    }

    // A stand-in for a scene whose real builder comes later: the persistent root, then `steps` − 1 more
    // steps of one object each, so a background load of it takes `steps` frames.
    static void RegisterStandIn(const std::string& name, int steps) {
        engine::SceneManager::RegisterBuilder(name, [steps](engine::SceneBuild& build) {
            build.Step([](engine::Scene& s) { game::PersistentRoot::Build(s); });
            for (int i = 1; i < steps; ++i) {
                build.Step([i](engine::Scene& s) { s.CreateObject("Part " + std::to_string(i)); });
            }
        });
    }

    static engine::Scene& Active() { return engine::SceneManager::activeScene(); }
    static std::string ActiveName() { return Active().name(); }

    // The SceneLoader of the active scene, or null.
    static game::SceneLoader* Loader() {
        for (const auto& o : Active().Objects()) {
            if (auto* l = o->GetComponent<game::SceneLoader>()) return l;
        }
        return nullptr;
    }

    // Runs frames until `done` holds after a frame, at most `maxSeconds`; returns whether it held.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 20.0) {
        const int limit = static_cast<int>(maxSeconds / kFrame) + 1;
        for (int i = 0; i < limit; ++i) {
            Frames(1, kFrame);
            if (done()) return true;
        }
        return false;
    }
    // Frames until the active scene has this name; the number of frames it took, or −1.
    int FramesUntilActive(const std::string& name, double maxSeconds = 20.0) {
        int frames = 0;
        bool reached = RunUntil(
            [&] {
                ++frames;
                return ActiveName() == name;
            },
            maxSeconds);
        return reached ? frames : -1;
    }
};

}  // namespace startup_test
