#include "level/ui/HudWarnings.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/kit/GraphicTweens.h"

namespace game {

bool HudWarnings::IsShowing(int warningId) {
    return engine::TweenManager::Get().IsTweening(TweenId(warningId));
}

bool HudWarnings::Show(const std::vector<engine::Ref<engine::RichText>>& slots, int warningId,
                       const std::string& text) {
    engine::RichText* slot = nullptr;  // not owning
    for (const auto& candidate : slots) {
        if (candidate && !candidate->gameObject().activeSelf()) {
            slot = candidate.Get();
            break;
        }
    }
    if (!slot) return false;
    slot->SetText(text);
    slot->SetAlpha(0.0f);
    slot->gameObject().SetActive(true);
    engine::TweenManager::Get()
        .NewSequence()
        .Append(engine::GraphicTweens::Fade(*slot, 1.0f, kFadeSeconds))
        .AppendInterval(kHoldSeconds)
        .Append(engine::GraphicTweens::Fade(*slot, 0.0f, kFadeSeconds))
        .SetId(TweenId(warningId))
        .SetUpdate(true)
        // The slot is the sequence's target: gone, the sequence ends without this call, so a plain
        // pointer (which, unlike a Ref, the callback holds without allocating) is safe here.
        .SetTarget(engine::Ref<engine::Object>(static_cast<engine::Object&>(*slot)))
        .OnComplete([slot] { slot->gameObject().SetActive(false); });
    return true;
}

void HudWarnings::Hide(int warningId) { engine::TweenManager::Get().Complete(TweenId(warningId)); }

}  // namespace game
