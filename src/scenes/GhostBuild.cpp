#include "scenes/GhostBuild.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "level/GhostCar.h"
#include "level/ReplayContent.h"
#include "level/ui/GhostGapReadout.h"
#include "level/ui/LevelUIController.h"
#include "run/LevelData.h"
#include "run/LevelFile.h"
#include "scenes/LevelScene.h"
#include "state/GhostSettings.h"
#include "state/ReplayStore.h"

namespace game {

void GhostBuild::Register(const std::string& dataDir) {
    LevelScene::AddBuildStep(
        kStepId, [dataDir](engine::Scene& scene, LevelSceneParts& parts) { Build(scene, parts, dataDir); });
}

void GhostBuild::Unregister() { LevelScene::RemoveBuildStep(kStepId); }

void GhostBuild::Build(engine::Scene& scene, const LevelSceneParts& parts, const std::string& dataDir) {
    // The tutorial teaches the car on its own (so does a section played while the tutorial is pending,
    // which the ghost finds out once the scene has woken).
    if (parts.sceneName == LevelFile::SceneName(LevelData::kTutorial, 0)) return;
    if (!GhostSettings::IsEnabled()) return;
    const ReplayStore store(dataDir);
    std::string error;
    const std::optional<Replay> best = store.Read(ReplayStore::BestName(parts.sceneName), error);
    if (!best) return;
    if (!best->Won() || best->scene != parts.sceneName || best->poses.empty() ||
        !ReplayContent::Matches(*best)) {
        engine::Log::Info("{}: the best run of {} was made by another game or content; no ghost", dataDir,
                          parts.sceneName);
        return;
    }
    engine::SceneObject& object = scene.CreateObject("Ghost");
    auto& ghost = object.AddComponent<GhostCar>();
    ghost.Follow(*best);

    // The readout stands beside the bar of the interface the level play step built.
    engine::SceneObject* canvas = scene.Find("LevelCanvas");
    const LevelUIController* ui = canvas ? canvas->GetComponent<LevelUIController>() : nullptr;
    engine::Image* fill = ui ? ui->distanceBar.Get() : nullptr;
    engine::Transform* frame = fill ? fill->transform().Parent() : nullptr;
    engine::RectTransform* bar = frame ? engine::RectTransform::Of(frame->Owner()) : nullptr;
    if (bar) GhostGapReadout::Build(*bar, ghost);
}

}  // namespace game
