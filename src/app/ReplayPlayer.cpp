#include "app/ReplayPlayer.h"

#include <fmt/format.h>

#include "app/AwayPause.h"
#include "app/ButtonPath.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera2D.h"
#include "scenes/LevelScene.h"

namespace game {

namespace {

bool SameBits(float a, float b) { return a == b || (a != a && b != b); }

}  // namespace

int64_t ReplayPlayer::Frame() const { return started ? engine::Time::frameCount() - baseFrame : 0; }

void ReplayPlayer::Begin() {
    if (installed) return;
    engine::Ref<ReplayPlayer> self(this);
    // The run's draws start where the recording's did: at the first step of the scene's build.
    LevelScene::onBuildStart = [self](engine::Scene&) {
        if (self) engine::Random::Seed(self->replay.seed);
    };
    loadedListener =
        engine::SceneManager::AddSceneLoadedListener([self](engine::Scene& loaded, engine::LoadSceneMode) {
            if (self) self->SceneStarted(loaded);
        });
    engine::Engine& engine = engine::Engine::Current();
    // Inputs go to their buttons in the input stage, after whatever the input itself had (nothing: a
    // replay's window keeps its keys for the viewer).
    engine::Input::Get();
    stageHooks[0] = engine.AddStageHook(engine::Engine::Stage::Platform, [self] {
        if (self) self->ApplyScreen();
    });
    stageHooks[1] = engine.AddStageHook(engine::Engine::Stage::Input, [self] {
        if (self) self->Deliver();
    });
    stageHooks[2] = engine.AddStageHook(engine::Engine::Stage::EndOfFrame, [self] {
        if (self) self->Judge();
    });
    engine::Camera2D::SetScreenSizeOverride(
        engine::Vec2{static_cast<float>(replay.screenWidth), static_cast<float>(replay.screenHeight)});
    installed = true;
}

void ReplayPlayer::OnDestroy() {
    if (!installed) return;
    installed = false;
    LevelScene::onBuildStart = nullptr;
    engine::SceneManager::RemoveListener(loadedListener);
    if (engine::Engine::HasCurrent()) {
        for (int hook : stageHooks) engine::Engine::Current().RemoveStageHook(hook);
    }
    engine::Camera2D::SetScreenSizeOverride(std::nullopt);
}

void ReplayPlayer::SceneStarted(engine::Scene& loaded) {
    // The recorded scene, once: a scene the run leads to afterwards (the menu) is not part of it.
    if (started || loaded.name() != replay.scene) return;
    started = true;
    baseFrame = engine::Time::frameCount();
}

void ReplayPlayer::FixedUpdate() {
    if (started && !Finished()) watch.Step();
}

void ReplayPlayer::ApplyScreen() {
    if (!started) return;
    const int64_t frame = Frame();
    while (next < replay.events.size() && replay.events[next].frame <= frame &&
           replay.events[next].kind == Replay::EventKind::Screen) {
        const Replay::Event& e = replay.events[next++];
        engine::Camera2D::SetScreenSizeOverride(
            engine::Vec2{static_cast<float>(e.width), static_cast<float>(e.height)});
    }
}

void ReplayPlayer::Deliver() {
    if (!started) return;
    const int64_t frame = Frame();
    engine::Input& input = engine::Input::Get();
    while (next < replay.events.size() && replay.events[next].frame <= frame) {
        const Replay::Event& e = replay.events[next++];
        switch (e.kind) {
            case Replay::EventKind::Screen:
                engine::Camera2D::SetScreenSizeOverride(
                    engine::Vec2{static_cast<float>(e.width), static_cast<float>(e.height)});
                break;
            case Replay::EventKind::Away:
                AwayPause::PauseRun();
                break;
            default: {
                const std::string& path = replay.buttons[static_cast<size_t>(e.button)];
                engine::Button* button = ButtonPath::Find(path);
                if (!button) {
                    engine::Log::Warning("{}: frame {}: no button {} to hand the input to", name, e.frame,
                                         path);
                    break;
                }
                engine::Input::ButtonInput in;
                in.kind = static_cast<engine::Input::ButtonInput::Kind>(e.kind);
                in.pointer = e.pointer;
                in.over = e.over;
                input.Deliver(*button, in);
                break;
            }
        }
    }
}

void ReplayPlayer::Judge() {
    if (!started || Finished() || Frame() < replay.frames) return;
    Replay::Result now = RunWatch::Figures();
    now.finishSeconds = watch.SecondsDriven(replay.physicsStep);
    const Replay::Result& was = replay.result;
    auto differ = [this](const char* what, const std::string& recorded, const std::string& replayed) {
        differences.push_back(fmt::format("{}: recorded {}, replayed {}", what, recorded, replayed));
    };
    auto number = [&differ](const char* what, float recorded, float replayed) {
        if (!SameBits(recorded, replayed))
            differ(what, fmt::format("{}", recorded), fmt::format("{}", replayed));
    };
    if (now.outcome != was.outcome) differ("outcome", was.outcome, now.outcome);
    number("distance", was.distance, now.distance);
    number("averageSpeed", was.averageSpeed, now.averageSpeed);
    number("time", was.time, now.time);
    if (was.zombiesHit != now.zombiesHit) {
        const auto counts = [](const std::array<int, 4>& c) {
            return fmt::format("{} {} {} {}", c[0], c[1], c[2], c[3]);
        };
        differ("zombiesHit", counts(was.zombiesHit), counts(now.zombiesHit));
    }
    if (was.zombieCoins != now.zombieCoins)
        differ("zombieCoins", std::to_string(was.zombieCoins), std::to_string(now.zombieCoins));
    number("fuelLeft", was.fuelLeft, now.fuelLeft);
    number("turboLeft", was.turboLeft, now.turboLeft);
    number("finishSeconds", static_cast<float>(was.finishSeconds), static_cast<float>(now.finishSeconds));
    number("car x", was.endPose.x, now.endPose.x);
    number("car y", was.endPose.y, now.endPose.y);
    number("car angle", was.endPose.angle, now.endPose.angle);
    verdict = differences.empty() ? Verdict::Same : Verdict::Different;
    if (verdict == Verdict::Same) {
        engine::Log::Info("{}: replayed as recorded ({}, {} m)", name, now.outcome, now.distance);
    } else {
        for (const std::string& d : differences)
            engine::Log::Warning("{}: the replay went otherwise: {}", name, d);
    }
}

}  // namespace game
