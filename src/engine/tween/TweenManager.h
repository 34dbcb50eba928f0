#pragma once
// TweenManager: the engine module that runs every tween and sequence, once per frame after the
// routines. Tweens made during a frame first move on the next frame's update, so their delay and
// duration count from the frame clock at which they were made, as routine waits do.
// Any callback may make, kill or complete tweens; nodes live in a pool and are reused, so a running
// tween costs no allocation per update.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class TweenManager : public EngineModule {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current engine's manager.
    static TweenManager& Get();

    // A tween of a value from what get() reads when it begins (after its delay) to end, over duration
    // seconds, writing through set. With a target it never calls get or set once the target is
    // destroyed, so they may capture it by reference. get may be empty when From() gives the start.
    Tween To(TweenValue::Getter<float> get, TweenValue::Setter<float> set, float end, float duration,
             Ref<Object> target = nullptr);
    Tween To(TweenValue::Getter<Vec2> get, TweenValue::Setter<Vec2> set, Vec2 end, float duration,
             Ref<Object> target = nullptr);
    Tween To(TweenValue::Getter<Vec3> get, TweenValue::Setter<Vec3> set, Vec3 end, float duration,
             Ref<Object> target = nullptr);
    Tween To(TweenValue::Getter<Color> get, TweenValue::Setter<Color> set, Color end, float duration,
             Ref<Object> target = nullptr);
    Sequence NewSequence();

    // Tweens are found by id; an object also finds the tweens whose target it is. Nested tweens are found
    // too (killing one leaves the rest of its sequence running). Each returns how many it affected.
    // complete: jump to the end and fire OnComplete once before ending.
    int Kill(const TweenId& idOrTarget, bool complete = false);
    int Complete(const TweenId& idOrTarget) { return Kill(idOrTarget, true); }
    int KillAll(bool complete = false);
    // Pause and play act on top-level tweens and sequences only.
    int PauseAll();
    int PlayAll();
    int Pause(const TweenId& idOrTarget);
    int Play(const TweenId& idOrTarget);
    // Any matching tween not ended yet (waiting, running or paused).
    bool IsTweening(const TweenId& idOrTarget) const;
    // Any matching tween not ended and not paused.
    bool IsPlaying(const TweenId& idOrTarget) const;
    // Top-level tweens and sequences not ended yet.
    int ActiveCount() const;
    // Node slots made so far; ended tweens give theirs back after the next update.
    size_t SlotCount() const { return pool.Capacity(); }

    // Moves every tween by the frame's scaled or unscaled seconds; the engine calls it once per frame.
    void Update(float scaledDelta, float unscaledDelta);

private:
    template <typename T>
    friend class TweenControls;
    friend class Tween;
    friend class Sequence;

    enum class Placement { Append, Join, Insert };

    template <typename T>
    Tween Make(TweenValue::Getter<T> get, TweenValue::Setter<T> set, T end, float duration,
               Ref<Object> target);
    uint32_t NewNode(TweenNode::Kind kind);
    // The live manager with that serial, if any (handles outlive engines).
    static TweenManager* Find(uint64_t serial);
    TweenNode* AliveNode(uint32_t index, uint32_t generation);
    bool AddStep(uint32_t sequence, uint32_t sequenceGeneration, uint32_t child, uint32_t childGeneration,
                 Placement placement, double at);
    bool AddCallback(uint32_t sequence, uint32_t sequenceGeneration, double at, bool atEnd,
                     std::function<void()> callback);
    bool AddInterval(uint32_t sequence, uint32_t sequenceGeneration, double seconds, bool prepend);
    void KillNode(uint32_t index, bool complete);
    int KillMatching(uint32_t index, const TweenId& id, bool complete);
    bool AnyMatching(uint32_t index, const TweenId& id) const;
    static bool Matches(const TweenNode& n, const TweenId& id);
    void Compact();

    Engine& engine;
    int hookId = 0;
    uint64_t serial = 0;
    TweenPool pool;
    TweenPlayer player{pool};
    std::vector<uint32_t> active;  // top-level nodes in the order they were made (nested ones leave it)
    bool updating = false;

    static inline TweenManager* live = nullptr;  // not owning: the current engine's module
    static inline uint64_t nextSerial = 1;
};

}  // namespace engine
