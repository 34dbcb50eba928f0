/*
 * Builds a figure's skeleton and animation state on first use and then moves the pose through two
 * steps a frame. Update advances the state and writes local bone poses; LateUpdate composes them
 * into skeleton-space transforms, so pose edits made between the two still count in that frame.
 * Public calls that need the figure go through EnsureLoaded, which makes them usable before Awake.
 * A figure that cannot be loaded is replaced by a one-bone placeholder, so the skeleton and state
 * exist either way.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/anim/FigureLibrary.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// What a missing figure shows: one bone, nothing drawn.
std::shared_ptr<const SkeletonData> Placeholder(const std::string& name) {
    // The single skin keeps skin index 0, the one a new Skeleton starts with, inside the list.
    auto d = std::make_shared<SkeletonData>();
    d->name = name;
    d->bones.push_back({"root", -1, 0.0f, {}});
    d->skins.push_back({"default", {}, {}, {}});
    return d;
}
}  // namespace

SkeletonAnimation::SkeletonAnimation(std::string figure, std::string startAnimation, bool looping)
    : loop(looping), figureName(std::move(figure)), animationName(std::move(startAnimation)) {}

SkeletonAnimation::~SkeletonAnimation() = default;

void SkeletonAnimation::EnsureLoaded() {
    if (loaded) return;
    // Set before the load is tried, so a missing figure is looked up and warned about once, not on
    // every call; only SetFigure clears it.
    loaded = true;
    data = figureName.empty() ? nullptr : FigureLibrary::Current().Get(figureName);
    valid = data != nullptr;
    if (!valid) {
        if (figureName.empty()) Log::Warning("SkeletonAnimation without a figure name");
        data = Placeholder(figureName);
    }
    skel = std::make_unique<Skeleton>(data);
    animState = std::make_unique<AnimationState>(data);
    if (!initialSkin.empty() && !skel->SetSkin(initialSkin)) {
        Log::Warning("Figure \"{}\" has no skin \"{}\"", figureName, initialSkin);
    }
    // Must follow the skin choice, since setup attachments are resolved under the current skin;
    // the transforms and bounds then come from the final attachments.
    skel->SetSlotsToSetupPose();
    skel->UpdateWorldTransform();
}

// Replaces the skeleton and state objects, so references taken earlier from skeleton() or state()
// dangle afterwards. The start animation's name is kept but not played.
bool SkeletonAnimation::SetFigure(const std::string& name) {
    figureName = name;
    loaded = false;
    EnsureLoaded();
    return valid;
}

bool SkeletonAnimation::IsValid() {
    EnsureLoaded();
    return valid;
}

Skeleton& SkeletonAnimation::skeleton() {
    EnsureLoaded();
    return *skel;
}

AnimationState& SkeletonAnimation::state() {
    EnsureLoaded();
    return *animState;
}

const SkeletonData& SkeletonAnimation::Data() {
    EnsureLoaded();
    return *data;
}

const std::string& SkeletonAnimation::AnimationName() {
    EnsureLoaded();
    // An empty animation on the track counts as nothing playing, so the stored start name is
    // returned instead.
    if (TrackEntry* e = animState->GetCurrent(0); e && !e->IsEmptyAnimation()) return e->AnimationName();
    return animationName;
}

void SkeletonAnimation::SetAnimationName(const std::string& name) {
    animationName = name;
    // Before loading, the name is only stored, and Start plays it.
    if (!loaded) return;
    if (name.empty()) {
        animState->ClearTrack(0);
        return;
    }
    // Asking again for the running animation does not restart it, so this can be called every
    // frame.
    if (TrackEntry* e = animState->GetCurrent(0); e && e->AnimationName() == name) return;
    animState->SetAnimation(0, name, loop);
}

bool SkeletonAnimation::SetSkin(const std::string& name) {
    if (skeleton().SetSkin(name)) return true;
    Log::Warning("Figure \"{}\" has no skin \"{}\"", figureName, name);
    return false;
}

bool SkeletonAnimation::SetSkin(int index) {
    if (skeleton().SetSkin(index)) return true;
    Log::Warning("Figure \"{}\" has no skin number {}", figureName, index);
    return false;
}

void SkeletonAnimation::ApplyNow() {
    EnsureLoaded();
    if (skel->IsExternallyDriven()) return;
    animState->Apply(*skel);
    skel->UpdateWorldTransform();
}

SkeletonRenderer* SkeletonAnimation::Renderer() const { return drawer.Get(); }

void SkeletonAnimation::Awake() {
    EnsureLoaded();
    SkeletonRenderer* r = gameObject().GetComponent<SkeletonRenderer>();
    if (!r) r = &gameObject().AddComponent<SkeletonRenderer>();
    r->SetSource(this);
    drawer = Ref<SkeletonRenderer>(r);
}

void SkeletonAnimation::Start() {
    EnsureLoaded();
    // An animation put on track 0 before Start takes precedence over the start animation.
    if (!animationName.empty() && !animState->GetCurrent(0)) animState->SetAnimation(0, animationName, loop);
    ApplyNow();
}

void SkeletonAnimation::Update() {
    EnsureLoaded();
    // Time advances even while the bones are driven from outside; only the posing below is
    // skipped.
    animState->Update(Time::deltaTime() * timeScale);
    if (!skel->IsExternallyDriven()) animState->Apply(*skel);
}

void SkeletonAnimation::LateUpdate() {
    if (skel) skel->UpdateWorldTransform();
}

}  // namespace engine
