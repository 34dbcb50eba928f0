#pragma once
// ParticleSystem: emits short-lived sprite particles (dust, sparks, blood, blasts) at a rate per second
// and in timed bursts over a cycle of `duration` seconds, once or looping, and moves them in world
// space under gravity; all of one system's particles go out in one batch of triangles.
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "engine/render/Curve.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleSystem : public Renderer {
public:
    static constexpr float kGravity = 9.81f;  // world units/s² downward at gravityModifier 1

    // A value drawn uniformly between min and max (both included) for each particle.
    struct Range {
        float min = 0.0f;
        float max = 0.0f;
        constexpr Range() = default;
        constexpr Range(float value) : min(value), max(value) {}
        constexpr Range(float lo, float hi) : min(lo), max(hi) {}
    };
    // `count` particles at `time` seconds into each cycle, repeated `cycles` times `interval` apart.
    struct Burst {
        float time = 0.0f;
        int count = 10;
        int cycles = 1;
        float interval = 0.01f;
    };
    struct Particle {
        Vec2 position;          // world units
        Vec2 velocity;          // world units/s
        float age = 0.0f;       // seconds
        float lifetime = 1.0f;  // seconds
        float size = 1.0f;      // world units at the start
        float rotation = 0.0f;  // degrees
        Color color;
    };

    // Main: the cycle ("main duration": what waits for a blast to end reads this), start values.
    float duration = 5.0f;  // seconds
    bool looping = true;
    // Plays whenever its object becomes active, from the first update after that, so that a prefab
    // can still turn it off after AddComponent.
    bool playOnAwake = true;
    Range startLifetime{5.0f};  // seconds
    Range startSpeed{5.0f};     // world units/s
    Range startSize{1.0f};      // world units
    Range startRotation{0.0f};  // degrees
    float gravityModifier = 0.0f;
    Color startColor;                            // when there is no gradient
    std::optional<Gradient> startColorGradient;  // each particle's start colour at a random point
    std::optional<Curve> sizeOverLifetime;       // size factor over age / lifetime (0–1)
    std::optional<Gradient> colorOverLifetime;   // multiplies the colour over age / lifetime
    int maxParticles = 1000;
    bool useUnscaledTime = false;

    // Emission; the rate may be changed every frame (wheel dust follows the car's speed).
    float emissionRate = 10.0f;  // particles per second
    std::vector<Burst> bursts;

    // Shape: particles start within `shapeRadius` of the object and fly out around its up direction.
    float shapeAngle = 25.0f;  // degrees, the whole spread; 360 for every direction
    float shapeRadius = 0.0f;  // world units

    const Sprite* sprite = nullptr;  // not owning; null draws plain squares

    // Starts (or restarts after Stop / the end of a single cycle) from the beginning of the cycle.
    void Play();
    // Ends emission; live particles play out unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles.clear(); }
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Advances the system by dt seconds (Update does this with the frame time).
    void Simulate(float dt);

    // From Play until Stop, or until a single cycle has ended and its last particle has died.
    bool isPlaying() const { return playing; }
    // Playing and still within its cycle (or looping).
    bool isEmitting() const { return playing && emitting; }
    int particleCount() const { return static_cast<int>(particles.size()); }
    // Seconds into the current cycle.
    float time() const { return cycleTime; }
    const std::vector<Particle>& Particles() const { return particles; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    bool WorldBounds(Rect& out) const override;
    void Draw(DrawContext& context) override;

private:
    void Spawn();
    float Pick(const Range& r);
    // Bursts due in [from, to) seconds of the cycle.
    void FireBursts(float from, float to);
    float SizeAt(const Particle& p) const;

    std::vector<Particle> particles;
    std::vector<Vertex2D> vertices;
    std::vector<int> indices;
    bool playing = false;
    bool emitting = false;
    float cycleTime = 0.0f;
    float rateCarry = 0.0f;        // fraction of a particle owed by the rate
    bool autoPlayPending = false;  // activated, playOnAwake not yet looked at
    std::mt19937 rng;              // its own: effects never shift the game's random draws
};

}  // namespace engine
