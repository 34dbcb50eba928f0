#include "scenes/PersistentRoot.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "services/AdManager.h"
#include "services/CustomQMSDK.h"
#include "services/IronSourceInit.h"
#include "services/MobileNotificationManager.h"
#include "services/Notifications.h"
#include "services/NotificationsConfig.h"
#include "services/SDKManager.h"
#include "startup/GameController.h"
#include "state/GameDataManager.h"

namespace game {

void PersistentRoot::Build(engine::Scene& scene) {
    // The advertising bookkeeping owns the menu's ad reward and its key; the root's start-up loads it.
    GameController::menuAdRewardLoader = &AdManager::LoadMenuAdReward;
    // The state manager first: the root's start-up loads through the registered manager.
    auto stateRegistered = [] { return static_cast<bool>(GameDataManager::I); };
    AddSingleInstance(scene, "GameDataManager", stateRegistered).AddComponent<GameDataManager>();
    auto rootRegistered = [] { return static_cast<bool>(GameController::I); };
    AddSingleInstance(scene, "GameController", rootRegistered).AddComponent<GameController>();

    // Long-lived services, after the root, each named as the platform side addresses it.
    SDKManager::AddTo(AddSingleInstance(scene, SDKManager::kObjectName,
                                        [] { return static_cast<bool>(SDKManager::Instance); }));
    AddSingleInstance(scene, "CustomQMSDK", [] {
        return static_cast<bool>(CustomQMSDK::i);
    }).AddComponent<CustomQMSDK>();
    AddSingleInstance(scene, "IronSourceInit", [] {
        return static_cast<bool>(IronSourceInit::Instance);
    }).AddComponent<IronSourceInit>();

    // The reminders: the wrapper and, beside it, the manager that starts once per launch. Only the first
    // copy needs the settings; later ones remove themselves.
    const bool first = !Notifications::i;
    std::optional<NotificationsConfig> config = first ? NotificationsConfig::LoadShipped() : std::nullopt;
    engine::SceneObject& reminders =
        AddSingleInstance(scene, "Notifications", [] { return static_cast<bool>(Notifications::i); });
    Notifications::AddTo(reminders, config ? &*config : nullptr);
    MobileNotificationManager::AddTo(reminders, std::move(config));
}

engine::SceneObject& PersistentRoot::AddSingleInstance(engine::Scene& scene, const char* name,
                                                       std::function<bool()> registered) {
    engine::SceneObject& object = scene.CreateObject(name);
    // Given at construction: in a scene that is already running the guard wakes as it is added.
    object.AddComponent<PersistentRoot>(std::move(registered));
    return object;
}

void PersistentRoot::Awake() {
    if (!alreadyRegistered || !alreadyRegistered()) return;
    // A later copy: put to sleep before the behaviours after this one wake (the root's start-up would
    // run again and, while the tutorial is pending, wipe the store in the middle of a session), then gone
    // at the end of the frame.
    gameObject().SetActive(false);
    engine::Destroy(gameObject());
}

}  // namespace game
