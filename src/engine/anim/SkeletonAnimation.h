#pragma once
// SkeletonAnimation: the animated figure component. It loads a figure by name, owns its Skeleton and
// AnimationState, and each frame (while enabled) advances the state by the scaled frame time × timeScale
// and poses the skeleton. Its start animation (`AnimationName`) plays on track 0 from the object's
// start, looping unless told otherwise.
//
// Drawing is done by the SkeletonRenderer it puts beside itself on Awake, so a disabled figure (a zombie
// paused out of view) stops moving but keeps showing its last pose and still takes part in the
// visibility pass that will wake it again. While a Ragdoll drives the bones, the animation still runs
// (listeners are told) but no longer poses the figure.
#include <memory>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class SkeletonRenderer;

class SkeletonAnimation : public Behaviour {
public:
    SkeletonAnimation() = default;
    explicit SkeletonAnimation(std::string figure, std::string startAnimation = {}, bool loop = true);
    ~SkeletonAnimation() override;

    // Settings.
    bool loop = true;         // of the start animation
    float timeScale = 1.0f;   // playback speed of this figure
    std::string initialSkin;  // skin at load, by name; empty keeps the first

    const std::string& FigureName() const { return figureName; }
    // Loads another figure (setup pose, first skin or initialSkin, nothing playing); false when it is
    // missing or bad, and the figure then shows nothing.
    bool SetFigure(const std::string& name);
    // The figure loaded (false: missing or bad, the component shows nothing).
    bool IsValid();

    // The animation on track 0 now, else the start animation set.
    const std::string& AnimationName();
    // Sets the start animation; once loaded, plays it on track 0 at once (unless it is already playing).
    void SetAnimationName(const std::string& name);

    Skeleton& skeleton();
    AnimationState& state();
    const SkeletonData& Data();

    // Skin by name or by its place in the figure's list; false when there is none such.
    bool SetSkin(const std::string& name);
    bool SetSkin(int index);
    // Poses the skeleton from the animation state now (same frame), without advancing time.
    void ApplyNow();

    // The drawer beside it (null before Awake).
    SkeletonRenderer* Renderer() const;  // not owning

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void EnsureLoaded();

    std::string figureName;
    std::string animationName;
    bool loaded = false;
    bool valid = false;
    std::shared_ptr<const SkeletonData> data;
    std::unique_ptr<Skeleton> skel;
    std::unique_ptr<AnimationState> animState;
    Ref<SkeletonRenderer> drawer;
};

}  // namespace engine
