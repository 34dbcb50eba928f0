/*
 * Simulates particles on the CPU and turns them into quads. Update handles the pending automatic
 * start and then calls Simulate, which ages and moves live particles, removes the dead and emits
 * new ones from bursts and rate. Bursts, rate and direct Emit calls all end in Spawn, which
 * applies the particle cap and draws start values through Pick from the system's own generator.
 * WorldBounds and Draw read the resulting list and share SizeAt.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Seeds differ per system and repeat run for run (systems are made in the same order).
uint32_t NextSeed() {
    static uint32_t counter = 0;
    // The multiplier is odd, so seeds do not repeat until the 32-bit counter wraps.
    return 0x9e3779b9u * ++counter;
}
}  // namespace

void ParticleSystem::Awake() {
    // The base call registers this system with the scene's WorldRenderer.
    Renderer::Awake();
    rng.seed(NextSeed());
}

void ParticleSystem::OnEnable() { autoPlayPending = true; }

void ParticleSystem::Update() {
    if (autoPlayPending) {
        autoPlayPending = false;
        if (playOnAwake) {
            // Clears particles left from an earlier activation and resets the flags, since Play
            // returns early while already emitting.
            Stop(true);
            Play();
        }
    }
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

float ParticleSystem::Pick(const Range& r) {
    // An equal or reversed range yields min and uses no random number.
    if (r.max <= r.min) return r.min;
    return r.min + (r.max - r.min) * std::uniform_real_distribution<float>(0.0f, 1.0f)(rng);
}

void ParticleSystem::Play() {
    // An explicit Play or Stop before the first update cancels the automatic start, which would
    // otherwise override it.
    autoPlayPending = false;
    if (playing && emitting) return;
    playing = true;
    emitting = true;
    cycleTime = 0.0f;
    rateCarry = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
    autoPlayPending = false;
    playing = false;
    emitting = false;
    if (clear) particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // At the cap new particles are dropped; live ones are not replaced.
    if (static_cast<int>(particles.size()) >= maxParticles) return;
    Particle p;
    const Vec2 origin = transform().Position().XY();
    Vec2 offset;
    if (shapeRadius > 0.0f) {
        // Uniform over the disc: the square root keeps the centre from crowding.
        float r = shapeRadius * std::sqrt(Pick({0.0f, 1.0f}));
        float a = Pick({0.0f, 360.0f});
        offset = Vec2{r, 0.0f}.Rotated(a);
    }
    p.position = origin + offset;
    // Half to each side: a shapeAngle of 25 turns the up direction by -12.5 to 12.5 degrees.
    float spread = std::clamp(shapeAngle, 0.0f, 360.0f) * 0.5f;
    Vec2 dir = transform().Up().Rotated(Pick({-spread, spread}));
    p.velocity = dir * Pick(startSpeed);
    // The floor keeps age / lifetime from dividing by zero.
    p.lifetime = std::max(Pick(startLifetime), 1e-4f);
    p.size = Pick(startSize);
    p.rotation = Pick(startRotation);
    p.color = startColorGradient ? startColorGradient->Evaluate(Pick({0.0f, 1.0f})) : startColor;
    particles.push_back(p);
}

void ParticleSystem::FireBursts(float from, float to) {
    for (const Burst& b : bursts) {
        for (int c = 0; c < std::max(b.cycles, 1); ++c) {
            float t = b.time + static_cast<float>(c) * b.interval;
            // The half-open window makes a burst on the border of two steps fire once, in the
            // later one.
            if (t >= from && t < to) Emit(b.count);
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    // Age and move the live ones first; the newly emitted start at age 0 where they are born.
    const float fall = kGravity * gravityModifier * dt;
    for (Particle& p : particles) {
        p.age += dt;
        // Velocity changes before position, so this step's move already includes its gravity.
        p.velocity.y -= fall;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (playing && emitting && dt > 0.0f) {
        const float cycle = std::max(duration, 1e-3f);
        float emitTime = dt;
        float t0 = cycleTime, t1 = cycleTime + dt;
        if (!looping && t1 >= cycle) {
            // Only the rest of the cycle emits: at 4.9 of 5 seconds, a step of 0.25 counts as 0.1.
            emitTime = cycle - t0;
            FireBursts(t0, cycle);
            cycleTime = cycle;
            emitting = false;
        } else {
            // A long step may run through several cycles.
            while (t1 >= cycle) {
                // With a cycle of 1, cycleTime 0.8 and dt 2.5, this fires [0.8, 1), then [0, 1)
                // twice, and leaves [0, 0.3) for the call after the loop.
                FireBursts(t0, cycle);
                t0 = 0.0f;
                t1 -= cycle;
            }
            FireBursts(t0, t1);
            cycleTime = t1;
        }
        // The carry keeps low rates exact across short steps: 10 per second at 0.016 s adds 0.16,
        // so the seventh step emits one and keeps 0.12. A duration lowered below cycleTime makes
        // emitTime negative, which counts as zero.
        rateCarry += std::max(emissionRate, 0.0f) * std::max(emitTime, 0.0f);
        int due = static_cast<int>(std::floor(rateCarry));
        rateCarry -= static_cast<float>(due);
        Emit(due);
    }
    // A finished single cycle stays playing until its last particle is gone.
    if (playing && !emitting && particles.empty()) playing = false;
}

float ParticleSystem::SizeAt(const Particle& p) const {
    if (!sizeOverLifetime) return p.size;
    return p.size * sizeOverLifetime->Evaluate(p.age / p.lifetime);
}

bool ParticleSystem::WorldBounds(Rect& out) const {
    if (particles.empty()) return false;
    bool first = true;
    Rect r;
    for (const Particle& p : particles) {
        // Half the diagonal covers the quad at any rotation.
        float h = std::fabs(SizeAt(p)) * 0.7072f;
        Rect b = Rect::FromMinMax(p.position - Vec2{h, h}, p.position + Vec2{h, h});
        // The first box replaces the empty r, which would otherwise stretch the bounds to the
        // world origin.
        r = first ? b : r.Encapsulated(b);
        first = false;
    }
    out = r;
    return true;
}

void ParticleSystem::Draw(DrawContext& context) {
    if (particles.empty()) return;
    TextureId texture = sprite ? sprite->Texture(context.renderer()) : 0;
    Sprite::UvRect uv = sprite ? sprite->uv : Sprite::UvRect{};
    // Particle size is the height; the width follows the sprite's proportions, or is equal without
    // a usable sprite height.
    const float aspect = sprite && sprite->size.y > 0.0f ? sprite->size.x / sprite->size.y : 1.0f;
    // Clearing keeps the capacity, so later frames can reuse the memory.
    vertices.clear();
    indices.clear();
    for (const Particle& p : particles) {
        float size = SizeAt(p);
        if (size <= 0.0f) continue;
        Color c = p.color;
        if (colorOverLifetime) {
            Color k = colorOverLifetime->Evaluate(p.age / p.lifetime);
            c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
        }
        // Rotated half-edges; the corners run from bottom left through bottom right and top right
        // to top left, with v1 at the bottom.
        const Vec2 hx = Vec2{size * aspect * 0.5f, 0.0f}.Rotated(p.rotation);
        const Vec2 hy = Vec2{0.0f, size * 0.5f}.Rotated(p.rotation);
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({p.position - hx - hy, c, {uv.u0, uv.v1}});
        vertices.push_back({p.position + hx - hy, c, {uv.u1, uv.v1}});
        vertices.push_back({p.position + hx + hy, c, {uv.u1, uv.v0}});
        vertices.push_back({p.position - hx + hy, c, {uv.u0, uv.v0}});
        // Two triangles sharing the diagonal from corner 0 to corner 2.
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    // Texture 0 is meant for systems without a sprite; a sprite that yields none draws nothing
    // instead of plain squares.
    if (sprite && texture == 0) return;
    context.DrawWorldTriangles(texture, vertices, indices);
}

}  // namespace engine
