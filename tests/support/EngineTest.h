#pragma once
// EngineTest: a fixture with a fresh engine and an empty active scene, stepped frame by frame.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<engine::Engine>();
        engine::SceneManager::SetBuildList({"test"});
        engine::SceneManager::RegisterBuilder("test", [](engine::SceneBuild&) {});
        scene = &engine->LoadNow("test");
    }
    void TearDown() override { engine.reset(); }

    // Runs n frames of dt seconds each.
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) engine->Frame(dt);
    }

    std::unique_ptr<engine::Engine> engine;
    engine::Scene* scene = nullptr;  // not owning
};

}  // namespace testing_support
