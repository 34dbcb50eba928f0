#include "app/App.h"

#include <SDL.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/Autopilot.h"
#include "app/AwayPause.h"
#include "app/CommandLine.h"
#include "app/ContentChecker.h"
#include "app/FrameLoop.h"
#include "app/GameWindow.h"
#include "app/NotificationsSubcommand.h"
#include "app/PrefsSubcommand.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/ReplayViewer.h"
#include "app/ReplaysSubcommand.h"
#include "app/RunReport.h"
#include "app/ScriptPlayer.h"
#include "app/WindowSettings.h"
#include "engine/audio/AudioRenderCommand.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentCache.h"
#include "engine/content/ContentPath.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsDebugOverlay.h"
#include "engine/platform/DesktopAdComponent.h"
#include "engine/platform/DesktopNotificationService.h"
#include "engine/platform/LocalClock.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/DataDirectoryLock.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/NullRenderer2D.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer2D.h"
#include "level/ReplayContent.h"
#include "level/ui/LevelUIController.h"
#include "level/ui/ResultScreen.h"
#include "localization/LString.h"
#include "localization/TextManager.h"
#include "run/RunLink.h"
#include "scenes/GhostBuild.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneList.h"
#include "startup/SplashLoader.h"
#include "services/SDKManager.h"
#include "state/ControlSettings.h"
#include "state/ReplayCodec.h"
#include "state/ReplayStore.h"

namespace game {
namespace {

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// The replay that --replay names: a file, or failing that a replay the store keeps under that name.
std::optional<Replay> LoadReplay(const std::string& given, const std::string& dataDir, std::string& error) {
    std::error_code ec;
    std::string path = given;
    if (!std::filesystem::exists(path, ec) && ReplayStore::IsStoredName(given))
        path = ReplayStore(dataDir).PathOf(given);
    if (!std::filesystem::exists(path, ec)) {
        error = path + ": no such replay";
        return std::nullopt;
    }
    std::optional<Replay> replay = ReplayCodec::Load(path, error);
    if (replay && !ReplayContent::Matches(*replay)) {
        error = fmt::format(
            "{}: recorded by Dustfang Rally {} on other content than this game's ({} has content {}, the "
            "replay {}): it would not drive the same run",
            path, replay->gameVersion, DFR_VERSION,
            ReplayContent::Hash(replay->scene, replay->carId, replay->tutorialCar), replay->contentHash);
        replay.reset();
    }
    return replay;
}

// Said once, at start: in the log, and on the screen as the platform's short notice (the desktop ad
// component shows it in a window; a headless run has the log line only).
void TellProgressIsNotSaved(const std::string& dataDir) {
    engine::Log::Warning("Progress cannot be saved in {} this run: nothing the player does will be kept",
                         dataDir);
    if (SDKManager* gateway = SDKManager::Instance.Get())
        gateway->ShowToast(TextManager::GetText(LString::PROGRESS_NOT_SAVED));
}

}  // namespace

int App::Run(int argc, const char* const* argv) {
    const auto programStart = std::chrono::steady_clock::now();
    CommandLine::Result parsed = CommandLine::Parse(argc, argv);
    if (parsed.exitCode) return *parsed.exitCode;
    const AppOptions& o = parsed.options;

    engine::Log::SetStderrLevel(o.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    if (o.now) engine::LocalClock::Fix(o.now);
    if (!engine::ContentPath::Init(o.contentDir)) return 2;
    if (o.command == AppOptions::Command::ContentCheck)
        return ContentChecker::Run(engine::ContentPath::Root());
    if (o.command == AppOptions::Command::AudioRender) {
        return engine::RunAudioRender(engine::ContentPath::Root(), o.audioClip, o.audioOut);
    }
    // A bad script is a bad option: said before anything opens.
    ScriptPlayer::Parsed script;
    if (!o.script.empty()) {
        script = ScriptPlayer::Load(o.script);
        if (!script.error.empty()) {
            std::fprintf(stderr, "--script: %s\n", script.error.c_str());
            return 2;
        }
    }
    std::string dataDir = engine::ResolveDataDirectory(o.dataDir);

    if (o.command == AppOptions::Command::ReplaysList) return ReplaysSubcommand::List(dataDir, std::cout);
    // A replay that cannot be played is said before anything opens.
    std::optional<Replay> replay;
    if (!o.replay.empty()) {
        std::string error;
        replay = LoadReplay(o.replay, dataDir, error);
        if (!replay) {
            std::fprintf(stderr, "--replay: %s\n", error.c_str());
            return 2;
        }
    }
    const bool replaying = replay.has_value();

    // The reminder delivery and the readers of the save store take no lock: they may run while a game
    // plays.
    if (o.command == AppOptions::Command::NotificationsList ||
        o.command == AppOptions::Command::NotificationsDeliver) {
        return NotificationsSubcommand::Run(o, dataDir, std::cout, std::cerr);
    }
    if (o.command != AppOptions::Command::Play) {
        auto store = engine::Preferences::Open(dataDir);
        return PrefsSubcommand::Run(o, *store, std::cout, std::cerr);
    }

    // One game per save: a second one would wait on every write and lose the run's result.
    engine::DataDirectoryLock::Result lock = engine::DataDirectoryLock::Acquire(dataDir);
    if (lock.outcome == engine::DataDirectoryLock::Outcome::HeldElsewhere) {
        const std::string holder = lock.holder ? " (process " + std::to_string(*lock.holder) + ")" : "";
        std::fprintf(stderr,
                     "Dustfang Rally is already running with the save in %s%s. Close it first, or start "
                     "with another --data-dir.\n",
                     dataDir.c_str(), holder.c_str());
        return App::kAlreadyRunningExitCode;
    }

    if (!dataDir.empty()) engine::Log::OpenFile(dataDir + "/dustfang-rally.log");
    auto store = engine::Preferences::Open(dataDir);
    // A replay plays against a copy of the store as its run found it; the player's own store is never
    // touched (its progress, coins and best runs stay as they are).
    std::unique_ptr<engine::Preferences> replayStore;
    if (replaying) {
        replayStore = engine::Preferences::InMemory();
        for (const engine::Preferences::Entry& e : replay->prefs) {
            std::visit(
                [&](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<V, int>) {
                        replayStore->SetInt(e.key, v);
                    } else if constexpr (std::is_same_v<V, float>) {
                        replayStore->SetFloat(e.key, v);
                    } else {
                        replayStore->SetString(e.key, v);
                    }
                },
                e.value);
        }
    }
    engine::Preferences::SetCurrent(replaying ? replayStore.get() : store.get());

    if (o.seed) engine::Random::Seed(*o.seed);
    engine::Application::SetSystemMemorySize(o.memoryMB ? *o.memoryMB : SDL_GetSystemRAM());

    GameWindow window;
    bool headless = o.headless;
    if (!headless && !DisplayAvailable()) {
        std::fprintf(stderr, "No display found: running headless.\n");
        headless = true;
    }
    // A replay's window opens at the size its run was recorded on, unless told otherwise.
    AppOptions windowOptions = o;
    if (replaying && !o.windowSizeGiven) {
        windowOptions.windowWidth = replay->screenWidth;
        windowOptions.windowHeight = replay->screenHeight;
        windowOptions.windowSizeGiven = true;
    }
    if (!headless && !window.Open(WindowSettings::Resolve(windowOptions, *store), dataDir)) {
        std::fprintf(stderr, "Could not open a window (%s): running headless.\n", SDL_GetError());
        headless = true;
    }
    engine::Application::SetHeadless(headless);

    // The window draws through its own renderer; a headless run draws off-screen only when it has
    // to write a screenshot, and into nothing otherwise.
    std::unique_ptr<engine::Renderer2D> renderer;
    const int width = windowOptions.windowWidth, height = windowOptions.windowHeight;
    if (!headless) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(window.Renderer(), &info) == 0) engine::Log::Info("Renderer: {}", info.name);
        renderer = std::make_unique<engine::SdlRenderer2D>(window.Renderer());
    } else if (!o.screenshot.empty()) {
        renderer = engine::SdlRenderer2D::CreateOffscreen(width, height);
    }
    if (!renderer) renderer = std::make_unique<engine::NullRenderer2D>(width, height);

    // Rasterised art and synthesised sounds are kept between runs in the user's cache folder.
    engine::ContentCache::SetEngineFolder(engine::ContentCache::DefaultFolder());

    int exitCode = 0;
    {
        engine::Engine engine;
        engine.SetRenderer(renderer.get());
        auto& frameRenderer = engine.Module<engine::FrameRenderer>();
        // Software drawing costs ~100 ms a frame: a headless run draws only the frame it writes.
        if (headless) frameRenderer.enabled = false;
        auto& audio = engine.Module<engine::AudioSystem>();
        audio.mixer().SetMuted(o.mute);
        // Headless runs mix into the null device, so a run sounds (and tests) the same everywhere.
        if (!headless && !o.mute) audio.OpenDevice();
        // Every clip but the level pieces is built while the splash runs (the menu's piece takes most of
        // a second). A level asks for its own piece while it loads: kept all at once they would be
        // 16 MB each.
        std::vector<std::string> preload = audio.library().Names();
        std::erase_if(preload, [](const std::string& name) { return name.starts_with("music_level"); });
        audio.library().PreloadInBackground(preload);
        engine::Application::SetSystemMemorySize(o.memoryMB ? *o.memoryMB : SDL_GetSystemRAM());
        SceneList::Register();
        ControlSettings::Load();
        AwayPause::Install();
        LevelScene::fly.enabled = o.fly || o.flyX.has_value();
        LevelScene::fly.x = o.flyX;
        // Playing in a window shows the stand-in ads; headless runs answer every request at once. A replay
        // gets the answers its run got.
        std::string adsMode = !o.adsMode.empty() ? o.adsMode : (headless ? "instant" : "simulated");
        if (replaying && !replay->ads.empty()) adsMode = replay->ads;
        engine::InstallDesktopAds(adsMode);
        engine::InstallDesktopNotifications(dataDir, NotificationsSubcommand::DesktopSettings());
        // Every run is recorded, and its section's best shows as a ghost; a replay is neither.
        ReplayPlayer* player = nullptr;  // not owning
        ReplayViewer* viewer = nullptr;  // not owning
        if (replaying) {
            auto& object = engine.PersistentScene().CreateObject("ReplayPlayer");
            player = &object.AddComponent<ReplayPlayer>();
            player->replay = std::move(*replay);
            player->name = o.replay;
            player->Begin();
            if (!headless) {
                viewer = &object.AddComponent<ReplayViewer>();
                viewer->player = *player;
                viewer->speedIndex = std::max(ReplayViewer::SpeedIndexOf(o.replaySpeed), 0);
            }
        } else {
            auto& recorder =
                engine.PersistentScene().CreateObject("ReplayRecorder").AddComponent<ReplayRecorder>();
            recorder.dataDir = dataDir;
            recorder.adsMode = adsMode;
            GhostBuild::Register(dataDir);
        }
        if (o.autopilot) {
            auto& pilot = engine.PersistentScene().CreateObject("Autopilot");
            pilot.AddComponent<Autopilot>();
        }
        if (!o.script.empty()) {
            auto& player = engine.PersistentScene().CreateObject("ScriptPlayer");
            player.AddComponent<ScriptPlayer>().steps = std::move(script.steps);
        }
        if (o.physicsDebug) engine::PhysicsDebugOverlay::EnableForAllScenes();
        int displayRate = 0;
        std::string first = replaying ? player->replay.scene : o.scene;
        if (first.empty() && engine::SceneManager::HasBuilder(SceneList::Names().front())) {
            first = SceneList::Names().front();
        }
        if (!first.empty()) {
            std::string problem = engine::SceneManager::CheckLoadable(first);
            if (!problem.empty()) {
                std::fprintf(stderr, "%s\n", problem.c_str());
                engine::Preferences::SetCurrent(nullptr);
                return 2;
            }
            // The splash chooses the language; a start in a later scene (a level, the menu) reads it the
            // same way, or every text of the scene would be empty.
            if (first != SceneList::Names().front()) {
                TextManager::InitLanguage();
                // So is the device's frame rate and physics step, which the splash fixes otherwise.
                SplashLoader::ApplyDeviceClass(engine::Application::systemMemorySize());
            }
            // The window shows frames as fast as the device does; a replay's game clock runs at the rate
            // and step its run was recorded with.
            displayRate = engine::Application::targetFrameRate();
            if (replaying) {
                engine::Application::SetTargetFrameRate(player->replay.frameRate);
                engine::Time::SetFixedDeltaTime(player->replay.physicsStep);
            }
            engine.LoadNow(first);
        }
        if (!replaying && !store->CanSave()) TellProgressIsNotSaved(dataDir);

        FrameLoop::Limits limits{o.frames, o.seconds};
        // Until the demo drive exists, a headless run without limits stops after ten seconds; a headless
        // replay runs to its end.
        if (headless && !replaying && !limits.frames && !limits.seconds) limits.seconds = 10.0;
        FrameLoop::InstallInterruptHandler();
        FrameLoop loop(headless ? nullptr : &window, limits);
        loop.programStart = programStart;
        loop.displayRate = displayRate;
        if (!headless && !replaying)
            loop.onWindowSettled = [&window, &store] { window.Settings().Store(*store); };
        // The run has ended once its state says so and the result screen, when the level has one, has
        // finished its count; one more second lets the end show.
        const auto runEnded = [] {
            static double endedAt = -1.0;
            if (endedAt < 0.0) {
                if (!RunLink::GameLostFlag()) return false;
                const LevelUIController* ui = LevelUIController::I.Get();
                const ResultScreen* result = ui ? ui->resultScreen.Get() : nullptr;
                using Phase = ResultScreen::Phase;
                if (result && (result->phase() == Phase::Entering || result->phase() == Phase::Counting)) {
                    return false;
                }
                endedAt = engine::Time::unscaledTimeAsDouble();
            }
            return engine::Time::unscaledTimeAsDouble() - endedAt >= 1.0;
        };
        if (o.untilEnd) loop.stopWhen = runEnded;
        if (replaying && headless) {
            // Through the recorded frames, then to the end of the run as --until-end sees it (a run left
            // unfinished ends with its frames).
            loop.stopWhen = [player, runEnded] {
                return player->Finished() && (player->replay.result.outcome == "unfinished" || runEnded());
            };
        }
        if (viewer) {
            loop.takeEvent = [viewer](const SDL_Event& e) { return viewer->TakeEvent(e); };
            loop.speed = [viewer] { return viewer->Speed(); };
            loop.fastForward = [viewer] { return viewer->FastForward(); };
            loop.onIdle = [viewer] { viewer->Idle(); };
        }
        if (!o.screenshot.empty()) {
            loop.beforeLastFrame = [&renderer, &frameRenderer] {
                frameRenderer.enabled = true;
                if (auto* sdl = dynamic_cast<engine::SdlRenderer2D*>(renderer.get())) sdl->CaptureNextFrame();
            };
        }
        // F12: the frame after the request is captured and written beside the save store.
        bool shotPending = false;
        int shotNumber = 0;
        loop.onScreenshotRequest = [&] {
            if (auto* sdl = dynamic_cast<engine::SdlRenderer2D*>(renderer.get())) sdl->CaptureNextFrame();
            shotPending = true;
        };
        engine.AddStageHook(engine::Engine::Stage::EndOfFrame, [&] {
            if (!shotPending) return;
            shotPending = false;
            std::string path = dataDir + "/screenshot-" + std::to_string(++shotNumber) + ".png";
            if (engine::Screenshot::WritePng(*renderer, path)) engine::Log::Info("Screenshot {}", path);
        });
        loop.Run();
        if (!headless && !replaying) window.Settings().Store(*store);
        ControlSettings::StoreIfMissing();
        if (!o.screenshot.empty() && !engine::Screenshot::WritePng(*renderer, o.screenshot)) exitCode = 1;
        // A headless replay prints its report whether asked or not; one that went otherwise than its
        // recording says what differs and fails.
        if (replaying && player->Outcome() == ReplayPlayer::Verdict::Different) {
            for (const std::string& d : player->Differences())
                std::fprintf(stderr, "%s: the replay went otherwise: %s\n", o.replay.c_str(), d.c_str());
            exitCode = 1;
        }
        if (o.report == "json" || (replaying && headless)) {
            const auto& s = loop.GetStats();
            RunReport::Clock clock{engine::SceneManager::activeScene().name(), s.frames, s.gameSeconds,
                                   s.wallSeconds};
            std::printf("%s\n", RunReport::Build(clock).dump().c_str());
        }
        if (o.stats) {
            const auto& s = loop.GetStats();
            std::fprintf(stderr, "frames %lld, game %.2f s, wall %.2f s, %.3f ms per frame\n",
                         static_cast<long long>(s.frames), s.gameSeconds, s.wallSeconds,
                         s.frames ? s.busySeconds * 1000.0 / static_cast<double>(s.frames) : 0.0);
            const FrameTimes::Summary t = s.frameTimes.Summarise();
            std::fprintf(
                stderr,
                "frame ms: median %.3f, p90 %.3f, p99 %.3f, max %.3f; first frame %.1f ms after start\n",
                t.median, t.p90, t.p99, t.max, s.firstFrameSeconds * 1000.0);
        }
    }
    engine::Preferences::SetCurrent(nullptr);
    engine::Log::CloseFile();
    return exitCode;
}

}  // namespace game
