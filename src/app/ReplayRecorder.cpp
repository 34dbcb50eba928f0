/*
 * Records a level run as a Replay by hanging callbacks on the scene build, the scene loader, the
 * input module and two engine stages. Control passes from BeginRun at the build to SceneStarted at
 * the load, then frame by frame through the Note methods, FixedUpdate and Watch, and ends in
 * EndRun, which hands the replay to the store. Two fields hold the phase: run is set from the
 * build on, and started only once the scene has loaded. Inputs are dropped until both hold, and
 * EndRun clears both so the next build starts clean.
 */
#include "app/ReplayRecorder.h"

#include <algorithm>
#include <cmath>

#include "app/ButtonPath.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera2D.h"
#include "level/LevelController.h"
#include "level/ReplayContent.h"
#include "level/RunWatch.h"
#include "scenes/LevelScene.h"
#include "state/GameDataManager.h"
#include "state/ReplayStore.h"
#include "vehicle/CarController.h"

namespace game {

// With baseFrame 500, an engine count of 501 gives frame 1. Event frames and the run's length both
// come from here, so they can be compared directly.
int64_t ReplayRecorder::Frame() const { return started ? engine::Time::frameCount() - baseFrame : 0; }

void ReplayRecorder::Awake() {
    // Each callback holds this Ref and tests it first, so a call that comes after the component is
    // gone does nothing.
    engine::Ref<ReplayRecorder> self(this);
    LevelScene::onBuildStart = [self](engine::Scene& built) {
        if (self) self->BeginRun(built);
    };
    listeners[0] =
        engine::SceneManager::AddSceneLoadedListener([self](engine::Scene& loaded, engine::LoadSceneMode) {
            if (self) self->SceneStarted(loaded);
        });
    engine::Engine& engine = engine::Engine::Current();
    // The screen is checked at the Platform stage and the figures are read at EndOfFrame, so Watch
    // sees what the whole frame did.
    stageHooks[0] = engine.AddStageHook(engine::Engine::Stage::Platform, [self] {
        if (self) self->NoteScreen();
    });
    stageHooks[1] = engine.AddStageHook(engine::Engine::Stage::EndOfFrame, [self] {
        if (self) self->Watch();
    });
    engine::Input& input = engine::Input::Get();
    input.onButtonInput = [self](engine::Button& button, const engine::Input::ButtonInput& in) {
        if (self) self->NoteButton(button, in);
    };
    // After the away pause's own listeners (installed first): what it did is what a replay does again.
    const auto away = [self] {
        if (self && self->started) self->Note({self->Frame(), Replay::EventKind::Away});
    };
    listeners[1] = input.onFocusLost.AddListener(away);
    awayListener = input.onControllerLost.AddListener(away);
    installed = true;
}

// The installed flag makes a second call do nothing. The engine or its input module may already be
// gone at shutdown, so each is looked up before its hooks are removed.
void ReplayRecorder::Uninstall() {
    if (!installed) return;
    installed = false;
    LevelScene::onBuildStart = nullptr;
    engine::SceneManager::RemoveListener(listeners[0]);
    if (engine::Engine::HasCurrent()) {
        engine::Engine& engine = engine::Engine::Current();
        for (int hook : stageHooks) engine.RemoveStageHook(hook);
        if (engine::Input* input = engine.FindModule<engine::Input>()) {
            input->onButtonInput = nullptr;
            input->onFocusLost.RemoveListener(listeners[1]);
            input->onControllerLost.RemoveListener(awayListener);
        }
    }
}

void ReplayRecorder::OnDestroy() {
    // The program ends in the middle of a run: what was driven is kept as the last run.
    if (run && started) EndRun();
    Uninstall();
}

void ReplayRecorder::BeginRun(engine::Scene& built) {
    // A run still going when the next level builds is closed here, since emplace would overwrite
    // it. One that never started is simply replaced.
    if (run && started) EndRun();
    run.emplace();
    Replay& r = *run;
    // A fresh seed, so the run's draws depend on nothing that happened before the scene (the menu, an
    // earlier run) and a replay can start from the same place.
    r.seed = engine::Random::NextSeed();
    engine::Random::Seed(r.seed);
    r.scene = built.name();
    r.gameVersion = DFR_VERSION;
    if (engine::Preferences::HasCurrent()) r.prefs = engine::Preferences::Current().Entries();
    r.physicsStep = engine::Time::fixedDeltaTime();
    r.frameRate = engine::Application::targetFrameRate();
    r.ads = adsMode;
    // Physics steps between two poses. A step of 0.02 s gives 1 / (0.02 × 10) = 5; a step of 0.25
    // s gives 0.4, which rounds to 0 and is raised to 1, because FixedUpdate takes a remainder by
    // this number.
    r.poseEvery = std::max(1, static_cast<int>(std::lround(1.0 / (r.physicsStep * kPosesPerSecond))));
    // Room for a long run up front: the physics steps that keep the poses then allocate nothing.
    r.poses.reserve(static_cast<size_t>(kPosesPerSecond) * kReservedSeconds);
    r.events.reserve(kReservedEvents);
    scene = &built;
    started = false;
    buttonIndex.clear();
    lastSeen = {};
    lastSeenFrame = 0;
    lastSeenSteps = 0;
    watch = {};
}

void ReplayRecorder::SceneStarted(engine::Scene& loaded) {
    // Other scenes that load meanwhile are ignored, as is a second load event for the scene whose
    // run has started.
    if (!run || started || &loaded != scene) return;
    // A level scene without its controller (the free camera) has no run to record.
    if (!LevelController::I) {
        run.reset();
        return;
    }
    anchor = LevelController::I;
    started = true;
    baseFrame = engine::Time::frameCount();
    Replay& r = *run;
    const GameDataManager* state = GameDataManager::I.Get();
    r.carId = state ? state->CarID() : 0;
    r.tutorialCar = GameDataManager::ShowTutorial();
    for (int kind = 0; kind < Replay::kUpgradeKinds; ++kind) {
        r.upgrades[static_cast<size_t>(kind)] =
            state ? state->GetCarUpgradeLevel(r.carId, static_cast<GameDataManager::CarUpgrade>(kind)) : 0;
    }
    // The hash is taken over the scene, car id and tutorial flag, so it must come after all three
    // are set.
    r.contentHash = ReplayContent::Hash(r.scene, r.carId, r.tutorialCar);
    const engine::Vec2 screen = engine::Camera2D::ScreenSize();
    // The size goes into the replay and also into the members, which NoteScreen compares against
    // to find the first change.
    r.screenWidth = screenWidth = static_cast<int>(screen.x);
    r.screenHeight = screenHeight = static_cast<int>(screen.y);
}

// The anchor test drops events that come after the level controller has gone but before Watch has
// ended the run.
void ReplayRecorder::Note(Replay::Event event) {
    if (run && started && anchor) run->events.push_back(event);
}

void ReplayRecorder::NoteButton(engine::Button& button, const engine::Input::ButtonInput& input) {
    if (!run || !started || !anchor) return;
    const std::string path = ButtonPath::Of(button);
    if (path.empty()) return;
    // Each path is stored once and events refer to it by index: the first button used gets 0, the
    // next 1, and using the first again gives 0 without growing the list.
    auto [it, added] = buttonIndex.try_emplace(path, static_cast<int>(run->buttons.size()));
    if (added) run->buttons.push_back(path);
    Replay::Event e;
    e.frame = Frame();
    // The cast relies on Replay::EventKind numbering the button kinds as ButtonInput does; change
    // the two together.
    e.kind = static_cast<Replay::EventKind>(input.kind);
    e.button = it->second;
    e.pointer = input.pointer;
    e.over = input.over;
    Note(e);
}

void ReplayRecorder::NoteScreen() {
    if (!run || !started) return;
    const engine::Vec2 screen = engine::Camera2D::ScreenSize();
    const int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
    if (w == screenWidth && h == screenHeight) return;
    screenWidth = w;
    screenHeight = h;
    Replay::Event e;
    e.frame = Frame();
    e.kind = Replay::EventKind::Screen;
    e.width = w;
    e.height = h;
    Note(e);
}

void ReplayRecorder::FixedUpdate() {
    if (!run || !started) return;
    Replay& r = *run;
    const CarController* car = RunWatch::Car();
    // The pose is taken before the watch moves on, so with poseEvery at 5 it is kept at step
    // counts 0, 5, 10 and so on.
    if (watch.Steps() % r.poseEvery == 0 && car) {
        const engine::Transform& t = car->transform();
        r.poses.push_back({t.Position().x, t.Position().y, t.Rotation()});
    }
    watch.Step();
}

void ReplayRecorder::Watch() {
    if (!run || !started) return;
    // The scene went before the run ended (restart, the garage, the program's end).
    if (!anchor) {
        EndRun();
        return;
    }
    lastSeen = RunWatch::Figures();
    // Must follow the assignment from Figures, which replaces the whole result, including this
    // field.
    lastSeen.finishSeconds = watch.SecondsDriven(run->physicsStep);
    lastSeenFrame = Frame();
    lastSeenSteps = watch.Steps();
    // The snapshot above is already complete here, so the frame that decides the outcome is also
    // the run's last frame.
    if (lastSeen.outcome != "unfinished") EndRun();
}

void ReplayRecorder::EndRun() {
    if (!run) return;
    Replay r = std::move(*run);
    // A moved-from optional still counts as set, so it is cleared explicitly; Recording then turns
    // false and a later EndRun returns at once.
    run.reset();
    // The run is what the last frame seen showed; an input after it (the click that left) is not part of it.
    r.frames = lastSeenFrame;
    // With the last seen frame at 900, an event at frame 900 stays and one at 901 is dropped.
    std::erase_if(r.events, [&r](const Replay::Event& e) { return e.frame > r.frames; });
    started = false;
    anchor.Reset();
    r.result = lastSeen;
    r.steps = lastSeenSteps;
    // The watch may have counted steps after the last frame seen. With 1500 steps kept, a first
    // gas press at step 1502 lies outside the run and becomes -1.
    r.firstGasStep = watch.FirstGasStep() <= r.steps ? watch.FirstGasStep() : -1;
    ReplayStore store(dataDir);
    const ReplayStore::Kept kept = store.Keep(r, &ReplayContent::Matches);
    if (!kept.error.empty()) {
        engine::Log::Warning("Replay of {} not kept: {}", r.scene, kept.error);
        return;
    }
    engine::Log::Info("Replay of {} ({}, {:.2f} s) kept as {}{}", r.scene, r.result.outcome,
                      r.result.finishSeconds, ReplayStore::kLastName,
                      kept.best ? " and " + ReplayStore::BestName(r.scene) : std::string());
}

}  // namespace game
