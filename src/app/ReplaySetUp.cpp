/*
 * Decides whether a program run records or replays, and wires up the parts for it. Load reads and
 * checks the recording, StoreAsFound and WindowFor derive the preferences and window size from it,
 * and Install takes it over and builds the components. The Parts that Install returns then steer
 * UseRecordedClock and Hook, which both do nothing when no replay is played.
 */
#include "app/ReplaySetUp.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <type_traits>
#include <variant>

#include "app/FrameLoop.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/ReplayViewer.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "level/ReplayContent.h"
#include "scenes/GhostBuild.h"
#include "state/ReplayCodec.h"
#include "state/ReplayStore.h"

namespace game {

std::optional<Replay> ReplaySetUp::Load(const std::string& given, const std::string& dataDir,
                                        std::string& error) {
    std::error_code ec;
    std::string path = given;
    // An existing file wins; only when there is none is the text tried as a stored name. The error
    // below then names the path tried last.
    if (!std::filesystem::exists(path, ec) && ReplayStore::IsStoredName(given))
        path = ReplayStore(dataDir).PathOf(given);
    if (!std::filesystem::exists(path, ec)) {
        error = path + ": no such replay";
        return std::nullopt;
    }
    std::optional<Replay> replay = ReplayCodec::Load(path, error);
    // A file that decodes well is still refused when its content does not match, since the
    // recorded inputs would meet a different level or car. The message shows both hashes, and the
    // reset makes the result nullopt.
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

std::unique_ptr<engine::Preferences> ReplaySetUp::StoreAsFound(const Replay& replay) {
    std::unique_ptr<engine::Preferences> store = engine::Preferences::InMemory();
    for (const engine::Preferences::Entry& e : replay.prefs) {
        // The visit picks the setter by the stored type, so an int comes back as an int and a
        // float as a float. Whatever is neither goes to SetString, so a new value type would need
        // its own branch.
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, int>) {
                    store->SetInt(e.key, v);
                } else if constexpr (std::is_same_v<V, float>) {
                    store->SetFloat(e.key, v);
                } else {
                    store->SetString(e.key, v);
                }
            },
            e.value);
    }
    return store;
}

AppOptions ReplaySetUp::WindowFor(const AppOptions& options, const std::optional<Replay>& replay) {
    AppOptions sized = options;
    // A size given by the user wins. Otherwise the recorded size is marked as given, so later code
    // treats it like an explicit choice.
    if (replay && !options.windowSizeGiven) {
        sized.windowWidth = replay->screenWidth;
        sized.windowHeight = replay->screenHeight;
        sized.windowSizeGiven = true;
    }
    return sized;
}

ReplaySetUp::Parts ReplaySetUp::Install(engine::Engine& engine, const AppOptions& options, bool headless,
                                        const std::string& dataDir, const std::string& adsMode,
                                        std::optional<Replay> replay) {
    Parts parts;
    if (!replay) {
        auto& recorder =
            engine.PersistentScene().CreateObject("ReplayRecorder").AddComponent<ReplayRecorder>();
        // These are set after the component is added, so Awake must not rely on them. BeginRun
        // reads adsMode and EndRun reads dataDir, which is why Install has to come before the
        // first level is built.
        recorder.dataDir = dataDir;
        recorder.adsMode = adsMode;
        GhostBuild::Register(dataDir);
        return parts;
    }
    // Player and viewer share one object in the persistent scene, which outlasts level loads;
    // Parts only points at them.
    engine::SceneObject& object = engine.PersistentScene().CreateObject("ReplayPlayer");
    parts.player = &object.AddComponent<ReplayPlayer>();
    parts.player->replay = std::move(*replay);
    parts.player->name = options.replay;
    parts.player->Begin();
    if (!headless) {
        parts.viewer = &object.AddComponent<ReplayViewer>();
        parts.viewer->player = *parts.player;
        // SpeedIndexOf gives -1 for a speed that is not in the table. Raising it to 0 keeps the
        // index valid and plays such a replay at 0.5×.
        parts.viewer->speedIndex = std::max(ReplayViewer::SpeedIndexOf(options.replaySpeed), 0);
    }
    return parts;
}

void ReplaySetUp::UseRecordedClock(const Parts& parts) {
    if (!parts.player) return;
    engine::Application::SetTargetFrameRate(parts.player->replay.frameRate);
    engine::Time::SetFixedDeltaTime(parts.player->replay.physicsStep);
}

void ReplaySetUp::Hook(FrameLoop& loop, const Parts& parts, std::function<bool()> runEnded) {
    // In a window both pointers are set, so the viewer is tested first. A watched replay therefore
    // gets no stopWhen and stays open after its last frame.
    if (ReplayViewer* viewer = parts.viewer) {
        loop.takeEvent = [viewer](const SDL_Event& e) { return viewer->TakeEvent(e); };
        loop.speed = [viewer] { return viewer->Speed(); };
        loop.fastForward = [viewer] { return viewer->FastForward(); };
        loop.onIdle = [viewer] { viewer->Idle(); };
    } else if (ReplayPlayer* player = parts.player) {
        // Through the recorded frames, then to the end of the run as --until-end sees it.
        loop.stopWhen = [player, runEnded = std::move(runEnded)] {
            // A run left unfinished has no decided end for runEnded to report, so its recorded
            // frames alone stop the loop. For other outcomes both must hold.
            return player->Finished() && (player->replay.result.outcome == "unfinished" || runEnded());
        };
    }
}

}  // namespace game
