#include "app/App.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/AwayPause.h"
#include "app/CommandLine.h"
#include "app/ContentChecker.h"
#include "app/FrameLoop.h"
#include "app/GameWindow.h"
#include "app/NotificationsSubcommand.h"
#include "app/PrefsSubcommand.h"
#include "app/ReplayPlayer.h"
#include "app/ReplaySetUp.h"
#include "app/ReplaysSubcommand.h"
#include "app/RunReport.h"
#include "app/ScriptPlayer.h"
#include "app/Simulator.h"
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

// Said once, at start: in the log, and on the screen as the platform's short notice (the desktop ad
// component shows it in a window; a headless run has the log line only).
void TellProgressIsNotSaved(const std::string& dataDir) {
    engine::Log::Warning("Progress cannot be saved in {} this run: nothing the player does will be kept",
                         dataDir);
    if (SDKManager* gateway = SDKManager::Instance.Get())
        gateway->ShowToast(TextManager::GetText(LString::PROGRESS_NOT_SAVED));
}

// The commands that read content and end before anything is saved or shown: the log's level, the fixed
// clock and the content folder are set first; a bad script is a bad option, said before anything opens.
// An exit code when the run ends here.
std::optional<int> PrepareOptions(const AppOptions& o, ScriptPlayer::Parsed& script) {
    engine::Log::SetStderrLevel(o.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    if (o.now) engine::LocalClock::Fix(o.now);
    if (!engine::ContentPath::Init(o.contentDir)) return 2;
    if (o.command == AppOptions::Command::ContentCheck)
        return ContentChecker::Run(engine::ContentPath::Root());
    if (o.command == AppOptions::Command::Simulate) return Simulator::Run(o.simulate);
    if (o.command == AppOptions::Command::AudioRender) {
        return engine::RunAudioRender(engine::ContentPath::Root(), o.audioClip, o.audioOut);
    }
    if (!o.script.empty()) {
        script = ScriptPlayer::Load(o.script);
        if (!script.error.empty()) {
            std::fprintf(stderr, "--script: %s\n", script.error.c_str());
            return 2;
        }
    }
    return std::nullopt;
}

// The reminder delivery and the readers of the save store: they take no lock, as they may run while a
// game plays. An exit code unless the command is to play.
std::optional<int> RunStoreCommand(const AppOptions& o, const std::string& dataDir) {
    if (o.command == AppOptions::Command::ReplaysList) return ReplaysSubcommand::List(dataDir, std::cout);
    if (o.command == AppOptions::Command::NotificationsList ||
        o.command == AppOptions::Command::NotificationsDeliver) {
        return NotificationsSubcommand::Run(o, dataDir, std::cout, std::cerr);
    }
    if (o.command != AppOptions::Command::Play) {
        auto store = engine::Preferences::Open(dataDir);
        return PrefsSubcommand::Run(o, *store, std::cout, std::cerr);
    }
    return std::nullopt;
}

// One game per save: a second one would wait on every write and lose the run's result. The save's lock,
// held for as long as the result lives (none where the folder cannot be locked, and the game plays
// on); null, said, when another game holds it.
std::optional<engine::DataDirectoryLock::Result> TakeTheSave(const std::string& dataDir) {
    engine::DataDirectoryLock::Result lock = engine::DataDirectoryLock::Acquire(dataDir);
    if (lock.outcome != engine::DataDirectoryLock::Outcome::HeldElsewhere) return lock;
    const std::string holder = lock.holder ? " (process " + std::to_string(*lock.holder) + ")" : "";
    std::fprintf(stderr,
                 "Dustfang Rally is already running with the save in %s%s. Close it first, or start "
                 "with another --data-dir.\n",
                 dataDir.c_str(), holder.c_str());
    return std::nullopt;
}

// Opens the window unless the run is headless, or no display or window can be had; true when headless.
// A start that cannot show a window plays the demo drive headless (see DemoDrive), and says so.
bool OpenWindowOrGoHeadless(const AppOptions& o, engine::Preferences& store, const std::string& dataDir,
                            GameWindow& window) {
    bool headless = o.headless;
    if (!headless && !DisplayAvailable()) {
        std::fprintf(stderr,
                     "No display found: playing the demo drive headless (the autopilot drives the next "
                     "section).\n");
        headless = true;
    }
    if (!headless && !window.Open(WindowSettings::Resolve(o, store), dataDir)) {
        std::fprintf(stderr, "Could not open a window (%s): playing the demo drive headless.\n",
                     SDL_GetError());
        headless = true;
    }
    engine::Application::SetHeadless(headless);
    return headless;
}

// What a run plays with, from what was asked for and whether it could open a window. The demo drive,
// for a start that could not show one: the autopilot drives the next section with the whole flow
// (splash, level, result screen) and the run's report is printed. The autopilot always ends its run (at
// the line, or stuck for good): headless without a limit it drives until then rather than ten seconds.
AppOptions DemoDrive(const AppOptions& asked, bool headless) {
    AppOptions play = asked;
    if (headless && !asked.headless) {
        play.autopilot = true;
        play.report = "json";
    }
    if (headless && play.autopilot && !play.frames && !play.seconds) play.untilEnd = true;
    // With no one to press Play in the menu, the splash goes straight on to the next section.
    SplashLoader::straightToPlay = play.autopilot;
    return play;
}

// After the demo drive: where its save lives, to look at or play on from.
void PrintWhereTheSaveLives(const engine::Preferences& store, const std::string& dataDir) {
    if (!store.CanSave()) {
        std::fprintf(stderr, "Nothing of this run was saved: %s cannot be written.\n", dataDir.c_str());
        return;
    }
    const std::string folder = std::filesystem::path(store.Path()).parent_path().string();
    std::fprintf(stderr, "The save lives in %s (dustfang-rally prefs list --data-dir %s shows it).\n",
                 store.Path().c_str(), folder.c_str());
}

// The window draws through its own renderer; a headless run draws off-screen only when it has to write a
// screenshot, and into nothing otherwise.
std::unique_ptr<engine::Renderer2D> MakeRenderer(const AppOptions& o, bool headless, GameWindow& window) {
    std::unique_ptr<engine::Renderer2D> renderer;
    if (!headless) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(window.Renderer(), &info) == 0) engine::Log::Info("Renderer: {}", info.name);
        renderer = std::make_unique<engine::SdlRenderer2D>(window.Renderer());
    } else if (!o.screenshot.empty()) {
        renderer = engine::SdlRenderer2D::CreateOffscreen(o.windowWidth, o.windowHeight);
    }
    if (!renderer) renderer = std::make_unique<engine::NullRenderer2D>(o.windowWidth, o.windowHeight);
    return renderer;
}

// The engine's modules and the game's program-wide parts: sound, scenes, controls, ads, reminders, and
// the autopilot, the script and the physics overlay when asked for.
ReplaySetUp::Parts SetUpGame(engine::Engine& engine, const AppOptions& o, bool headless,
                             const std::string& dataDir, ScriptPlayer::Parsed script,
                             std::optional<Replay> replay) {
    auto& frameRenderer = engine.Module<engine::FrameRenderer>();
    // Software drawing costs ~100 ms a frame: a headless run draws only the frame it writes.
    if (headless) frameRenderer.enabled = false;
    auto& audio = engine.Module<engine::AudioSystem>();
    audio.mixer().SetMuted(o.mute);
    // Headless runs mix into the null device, so a run sounds (and tests) the same everywhere.
    if (!headless && !o.mute) audio.OpenDevice();
    // Every clip but the level pieces is built while the splash runs (the menu's piece takes most of a
    // second). A level asks for its own piece while it loads: kept all at once they would be 16 MB each.
    std::vector<std::string> preload = audio.library().Names();
    std::erase_if(preload, [](const std::string& name) { return name.starts_with("music_level"); });
    audio.library().PreloadInBackground(preload);
    SceneList::Register();
    ControlSettings::Load();
    AwayPause::Install();
    LevelScene::fly.enabled = o.fly || o.flyX.has_value();
    LevelScene::fly.x = o.flyX;
    // Playing in a window shows the stand-in ads; headless runs answer every request at once. A replay
    // gets the answers its run got.
    std::string adsMode = !o.adsMode.empty() ? o.adsMode : (headless ? "instant" : "simulated");
    if (replay && !replay->ads.empty()) adsMode = replay->ads;
    engine::InstallDesktopAds(adsMode);
    engine::InstallDesktopNotifications(dataDir, NotificationsSubcommand::DesktopSettings());
    // Before the first scene: the recorder (or a replay's player) takes over each level scene's start.
    const ReplaySetUp::Parts replays =
        ReplaySetUp::Install(engine, o, headless, dataDir, adsMode, std::move(replay));
    if (o.autopilot) {
        auto& pilot = engine.PersistentScene().CreateObject("Autopilot");
        pilot.AddComponent<Autopilot>();
    }
    if (!o.script.empty()) {
        auto& player = engine.PersistentScene().CreateObject("ScriptPlayer");
        player.AddComponent<ScriptPlayer>().steps = std::move(script.steps);
    }
    if (o.physicsDebug) engine::PhysicsDebugOverlay::EnableForAllScenes();
    return replays;
}

// Loads the scene asked for, or the first of the build; false, said, when it cannot be loaded.
bool LoadFirstScene(engine::Engine& engine, const AppOptions& o, const ReplaySetUp::Parts& replays) {
    std::string first = replays.player ? replays.player->replay.scene : o.scene;
    if (first.empty() && engine::SceneManager::HasBuilder(SceneList::Names().front())) {
        first = SceneList::Names().front();
    }
    if (first.empty()) return true;
    std::string problem = engine::SceneManager::CheckLoadable(first);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return false;
    }
    // The splash chooses the language; a start in a later scene (a level, the menu) reads it the same
    // way, or every text of the scene would be empty.
    if (first != SceneList::Names().front()) {
        TextManager::InitLanguage();
        // So is the device's frame rate and physics step, which the splash fixes otherwise.
        SplashLoader::ApplyDeviceClass(engine::Application::systemMemorySize());
    }
    ReplaySetUp::UseRecordedClock(replays);
    engine.LoadNow(first);
    return true;
}

// --until-end: the run has ended once its state says so and the result screen, when the level has one,
// has finished its count; one more second lets the end show.
std::function<bool()> UntilTheRunHasEnded() {
    return [endedAt = -1.0]() mutable {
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
}

// F12: the frame after the request is captured and written beside the save store, numbered.
struct ScreenshotKey {
    bool pending = false;
    int taken = 0;

    void Install(engine::Engine& engine, FrameLoop& loop, engine::Renderer2D& renderer,
                 const std::string& dataDir) {
        loop.onScreenshotRequest = [this, &renderer] {
            if (auto* sdl = dynamic_cast<engine::SdlRenderer2D*>(&renderer)) sdl->CaptureNextFrame();
            pending = true;
        };
        engine.AddStageHook(engine::Engine::Stage::EndOfFrame, [this, &renderer, dataDir] {
            if (!pending) return;
            pending = false;
            std::string path = dataDir + "/screenshot-" + std::to_string(++taken) + ".png";
            if (engine::Screenshot::WritePng(renderer, path)) engine::Log::Info("Screenshot {}", path);
        });
    }
};

// What the run prints at its end: the report (--report json) and the frame figures (--stats).
void PrintRunFigures(const AppOptions& o, const FrameLoop& loop, bool replayedHeadless) {
    const auto& s = loop.GetStats();
    // A headless replay prints its run's report whether asked or not.
    if (o.report == "json" || replayedHeadless) {
        RunReport::Clock clock{engine::SceneManager::activeScene().name(), s.frames, s.gameSeconds,
                               s.wallSeconds};
        std::printf("%s\n", RunReport::Build(clock).dump().c_str());
        std::fflush(stdout);  // before any line on stderr that follows it
    }
    if (o.stats) {
        std::fprintf(stderr, "frames %lld, game %.2f s, wall %.2f s, %.3f ms per frame\n",
                     static_cast<long long>(s.frames), s.gameSeconds, s.wallSeconds,
                     s.frames ? s.busySeconds * 1000.0 / static_cast<double>(s.frames) : 0.0);
        const FrameTimes::Summary t = s.frameTimes.Summarise();
        std::fprintf(stderr,
                     "frame ms: median %.3f, p90 %.3f, p99 %.3f, max %.3f; first frame %.1f ms after start\n",
                     t.median, t.p90, t.p99, t.max, s.firstFrameSeconds * 1000.0);
    }
}

// The game itself: the engine with the first scene, run frame by frame until a limit, the end of the run
// (--until-end), Ctrl+C or the window's closing. The window's place and the controls are kept after it.
int PlayFrames(const AppOptions& o, ScriptPlayer::Parsed script, std::optional<Replay> replay,
               const std::string& dataDir, engine::Preferences& store, GameWindow& window, bool headless,
               engine::Renderer2D& renderer, std::chrono::steady_clock::time_point programStart) {
    ScreenshotKey screenshotKey;  // outlives the engine's hook that reads it
    engine::Engine engine;
    engine.SetRenderer(&renderer);
    const ReplaySetUp::Parts replays = SetUpGame(engine, o, headless, dataDir, std::move(script), std::move(replay));
    // The window shows frames as fast as the device does, whatever the game clock of a replay.
    const int displayRate = engine::Application::targetFrameRate();
    if (!LoadFirstScene(engine, o, replays)) return 2;
    const bool replaying = replays.player != nullptr;
    if (!replaying && !store.CanSave()) TellProgressIsNotSaved(dataDir);

    FrameLoop::Limits limits{o.frames, o.seconds};
    // Nothing ends a headless run without the autopilot (no one presses gas): ten seconds, then. A headless
    // replay runs to its end.
    if (headless && !replaying && !limits.frames && !limits.seconds && !o.autopilot) limits.seconds = 10.0;
    FrameLoop::InstallInterruptHandler();
    FrameLoop loop(headless ? nullptr : &window, limits);
    loop.programStart = programStart;
    loop.displayRate = displayRate;
    // A replay's window is sized for the replay: its place is not the player's to keep.
    if (!headless && !replaying) loop.onWindowSettled = [&window, &store] { window.Settings().Store(store); };
    if (o.untilEnd) loop.stopWhen = UntilTheRunHasEnded();
    ReplaySetUp::Hook(loop, replays, UntilTheRunHasEnded());
    if (!o.screenshot.empty()) {
        auto& frameRenderer = engine.Module<engine::FrameRenderer>();
        loop.beforeLastFrame = [&renderer, &frameRenderer] {
            frameRenderer.enabled = true;
            if (auto* sdl = dynamic_cast<engine::SdlRenderer2D*>(&renderer)) sdl->CaptureNextFrame();
        };
    }
    screenshotKey.Install(engine, loop, renderer, dataDir);
    loop.Run();

    if (!headless && !replaying) window.Settings().Store(store);
    ControlSettings::StoreIfMissing();
    int exitCode = 0;
    if (!o.screenshot.empty() && !engine::Screenshot::WritePng(renderer, o.screenshot)) exitCode = 1;
    // A replay that went otherwise than its recording says what differs, and fails.
    if (replaying && replays.player->Outcome() == ReplayPlayer::Verdict::Different) {
        for (const std::string& d : replays.player->Differences())
            std::fprintf(stderr, "%s: the replay went otherwise: %s\n", o.replay.c_str(), d.c_str());
        exitCode = 1;
    }
    PrintRunFigures(o, loop, replaying && headless);
    return exitCode;
}

}  // namespace

int App::Run(int argc, const char* const* argv) {
    const auto programStart = std::chrono::steady_clock::now();
    CommandLine::Result parsed = CommandLine::Parse(argc, argv);
    if (parsed.exitCode) return *parsed.exitCode;
    const AppOptions& o = parsed.options;
    ScriptPlayer::Parsed script;
    if (std::optional<int> done = PrepareOptions(o, script)) return *done;
    const std::string dataDir = engine::ResolveDataDirectory(o.dataDir);
    if (std::optional<int> done = RunStoreCommand(o, dataDir)) return *done;
    // A replay that cannot be played is said before anything opens.
    std::optional<Replay> replay;
    if (!o.replay.empty()) {
        std::string error;
        replay = ReplaySetUp::Load(o.replay, dataDir, error);
        if (!replay) {
            std::fprintf(stderr, "--replay: %s\n", error.c_str());
            return 2;
        }
    }

    const std::optional<engine::DataDirectoryLock::Result> lock = TakeTheSave(dataDir);
    if (!lock) return App::kAlreadyRunningExitCode;
    if (!dataDir.empty()) engine::Log::OpenFile(dataDir + "/dustfang-rally.log");
    auto store = engine::Preferences::Open(dataDir);
    // A replay plays against a copy of the store as its run found it: the player's own progress, coins
    // and best runs are never touched.
    std::unique_ptr<engine::Preferences> storeAsFound = replay ? ReplaySetUp::StoreAsFound(*replay) : nullptr;
    engine::Preferences::SetCurrent(storeAsFound ? storeAsFound.get() : store.get());
    if (o.seed) engine::Random::Seed(*o.seed);
    // The device class the splash picks reads it.
    engine::Application::SetSystemMemorySize(o.memoryMB ? *o.memoryMB : SDL_GetSystemRAM());

    GameWindow window;
    const AppOptions windowed = ReplaySetUp::WindowFor(o, replay);
    const bool headless = OpenWindowOrGoHeadless(windowed, *store, dataDir, window);
    // A replay plays what it recorded; only a start of the game itself turns into the demo drive.
    const AppOptions play = replay ? windowed : DemoDrive(windowed, headless);
    std::unique_ptr<engine::Renderer2D> renderer = MakeRenderer(play, headless, window);
    // Rasterised art and synthesised sounds are kept between runs in the user's cache folder.
    engine::ContentCache::SetEngineFolder(engine::ContentCache::DefaultFolder());

    const bool demo = headless && !o.headless && !replay;
    const int exitCode = PlayFrames(play, std::move(script), std::move(replay), dataDir, *store, window, headless,
                                    *renderer, programStart);
    if (demo) PrintWhereTheSaveLives(*store, dataDir);
    engine::Preferences::SetCurrent(nullptr);
    engine::Log::CloseFile();
    return exitCode;
}

}  // namespace game
