#include "app/App.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/Autopilot.h"
#include "app/AwayPause.h"
#include "app/CommandLine.h"
#include "app/ContentChecker.h"
#include "app/FrameLoop.h"
#include "app/GameWindow.h"
#include "app/NotificationsSubcommand.h"
#include "app/PrefsSubcommand.h"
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
#include "level/ui/LevelUIController.h"
#include "level/ui/ResultScreen.h"
#include "localization/LString.h"
#include "localization/TextManager.h"
#include "run/RunLink.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneList.h"
#include "services/SDKManager.h"
#include "startup/SplashLoader.h"
#include "state/ControlSettings.h"

namespace game {
namespace {

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

void PrintWhereTheSaveLives(const engine::Preferences& store, const std::string& dataDir) {
    if (!store.CanSave()) {
        std::fprintf(stderr, "Nothing of this run was saved: %s cannot be written.\n", dataDir.c_str());
        return;
    }
    const std::string folder = std::filesystem::path(store.Path()).parent_path().string();
    std::fprintf(stderr, "The save lives in %s (dustfang-rally prefs list --data-dir %s shows it).\n",
                 store.Path().c_str(), folder.c_str());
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
    engine::Preferences::SetCurrent(store.get());

    if (o.seed) engine::Random::Seed(*o.seed);
    engine::Application::SetSystemMemorySize(o.memoryMB ? *o.memoryMB : SDL_GetSystemRAM());

    GameWindow window;
    bool headless = o.headless;
    // A start that cannot show a window plays the demo drive instead of sitting on an unseen splash: the
    // autopilot drives the next section with the whole flow (splash, level, result screen), and the
    // run's report and the save's place are printed at the end.
    bool demo = false;
    if (!headless && !DisplayAvailable()) {
        std::fprintf(stderr,
                     "No display found: playing the demo drive headless (the autopilot drives the "
                     "next section).\n");
        headless = demo = true;
    }
    if (!headless && !window.Open(WindowSettings::Resolve(o, *store), dataDir)) {
        std::fprintf(stderr, "Could not open a window (%s): playing the demo drive headless.\n",
                     SDL_GetError());
        headless = demo = true;
    }
    engine::Application::SetHeadless(headless);
    const bool autopilot = o.autopilot || demo;
    const bool limited = o.frames || o.seconds;
    // The autopilot always ends its run (at the line, or stuck for good): headless without a limit it
    // drives until then.
    const bool untilEnd = o.untilEnd || (headless && autopilot && !limited);
    const bool reportJson = o.report == "json" || demo;
    SplashLoader::straightToPlay = autopilot;

    // The window draws through its own renderer; a headless run draws off-screen only when it has
    // to write a screenshot, and into nothing otherwise.
    std::unique_ptr<engine::Renderer2D> renderer;
    if (!headless) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(window.Renderer(), &info) == 0) engine::Log::Info("Renderer: {}", info.name);
        renderer = std::make_unique<engine::SdlRenderer2D>(window.Renderer());
    } else if (!o.screenshot.empty()) {
        renderer = engine::SdlRenderer2D::CreateOffscreen(o.windowWidth, o.windowHeight);
    }
    if (!renderer) renderer = std::make_unique<engine::NullRenderer2D>(o.windowWidth, o.windowHeight);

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
        // Playing in a window shows the stand-in ads; headless runs answer every request at once.
        engine::InstallDesktopAds(!o.adsMode.empty() ? o.adsMode : (headless ? "instant" : "simulated"));
        engine::InstallDesktopNotifications(dataDir, NotificationsSubcommand::DesktopSettings());
        if (autopilot) {
            auto& pilot = engine.PersistentScene().CreateObject("Autopilot");
            pilot.AddComponent<Autopilot>();
        }
        if (!o.script.empty()) {
            auto& player = engine.PersistentScene().CreateObject("ScriptPlayer");
            player.AddComponent<ScriptPlayer>().steps = std::move(script.steps);
        }
        if (o.physicsDebug) engine::PhysicsDebugOverlay::EnableForAllScenes();
        std::string first = o.scene;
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
            if (first != SceneList::Names().front()) TextManager::InitLanguage();
            engine.LoadNow(first);
        }
        if (!store->CanSave()) TellProgressIsNotSaved(dataDir);

        FrameLoop::Limits limits{o.frames, o.seconds};
        // Nothing ends a headless run without the autopilot (no one presses gas): ten seconds, then.
        if (headless && !limited && !autopilot) limits.seconds = 10.0;
        FrameLoop::InstallInterruptHandler();
        FrameLoop loop(headless ? nullptr : &window, limits);
        loop.programStart = programStart;
        if (!headless) loop.onWindowSettled = [&window, &store] { window.Settings().Store(*store); };
        if (untilEnd) {
            // The run has ended once its state says so and the result screen, when the level has one,
            // has finished its count; one more second lets the end show.
            loop.stopWhen = [] {
                static double endedAt = -1.0;
                if (endedAt < 0.0) {
                    if (!RunLink::GameLostFlag()) return false;
                    const LevelUIController* ui = LevelUIController::I.Get();
                    const ResultScreen* result = ui ? ui->resultScreen.Get() : nullptr;
                    using Phase = ResultScreen::Phase;
                    if (result &&
                        (result->phase() == Phase::Entering || result->phase() == Phase::Counting)) {
                        return false;
                    }
                    endedAt = engine::Time::unscaledTimeAsDouble();
                }
                return engine::Time::unscaledTimeAsDouble() - endedAt >= 1.0;
            };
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
        if (!headless) window.Settings().Store(*store);
        ControlSettings::StoreIfMissing();
        if (!o.screenshot.empty() && !engine::Screenshot::WritePng(*renderer, o.screenshot)) exitCode = 1;
        if (reportJson) {
            const auto& s = loop.GetStats();
            RunReport::Clock clock{engine::SceneManager::activeScene().name(), s.frames, s.gameSeconds,
                                   s.wallSeconds};
            std::printf("%s\n", RunReport::Build(clock).dump().c_str());
            std::fflush(stdout);  // before the lines on stderr that follow it
        }
        if (demo) PrintWhereTheSaveLives(*store, dataDir);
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
