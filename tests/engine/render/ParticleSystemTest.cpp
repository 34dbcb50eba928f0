// ParticleSystem: bursts, lifetime, rate per second, duration and looping, Stop and Play, gravity,
// start colours from a gradient, size over life, world-space simulation and batched drawing.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera2D.h"
#include "engine/render/NullRenderer2D.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineTest.h"

namespace {
using engine::ParticleSystem;

// Drives one particle system at a time, in most cases, through an engine test scene and compares
// its counts, state, motion, colours and draw statistics with values worked out by hand. Make
// builds a silent system and a test then sets the fields it cares about. Time moves on either
// through Frames, which runs the scene at 1/60 s a frame, or through Simulate, which steps the
// system directly by seconds; Emit adds particles without any time passing. Rates are checked to
// within one particle, since a fraction may fall on either side of a frame.
class ParticleSystemTest : public testing_support::EngineTest {
protected:
    // A system that emits nothing by itself until a test sets it up; long-lived particles.
    ParticleSystem& Make(bool playOnAwake = true) {
        auto& o = scene->CreateObject("fx");
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.playOnAwake = playOnAwake;
        ps.emissionRate = 0.0f;
        // Outlasts the simulated time of the tests that keep it, so there the live count equals
        // the total emitted.
        ps.startLifetime = 100.0f;
        ps.startSpeed = 0.0f;
        ps.maxParticles = 100000;
        // Play runs before the test has set its rate, bursts or duration, so the tests depend on
        // those fields being read while simulating, not copied when Play is called.
        if (playOnAwake) ps.Play();  // as game code does; play-on-awake itself is tested below
        return ps;
    }
};

TEST_F(ParticleSystemTest, BurstOfNGivesNParticles) {
    ParticleSystem& ps = Make();
    ps.bursts = {{0.0f, 30}};
    Frames(1);
    EXPECT_EQ(ps.particleCount(), 30);
    Frames(30);
    EXPECT_EQ(ps.particleCount(), 30) << "a burst fires once per cycle";
}

TEST_F(ParticleSystemTest, BurstsAtTheirTimesWithCyclesAndLoops) {
    ParticleSystem& ps = Make();
    ps.duration = 1.0f;
    ps.looping = true;
    // The values are time, count, cycles and interval: 4 particles at each of 3 times make 12 per
    // one-second cycle. The steps below stop 0.05 s away from a burst, so rounding cannot move one
    // across a check.
    ps.bursts = {{0.5f, 4, 3, 0.1f}};  // at 0.5, 0.6 and 0.7 s of every cycle
    ps.Simulate(0.45f);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.Simulate(0.1f);  // to 0.55
    EXPECT_EQ(ps.particleCount(), 4);
    ps.Simulate(0.2f);  // to 0.75
    EXPECT_EQ(ps.particleCount(), 12);
    ps.Simulate(1.0f);  // through the next cycle's 0.5–0.7
    EXPECT_EQ(ps.particleCount(), 24);
    // From 1.75 to 3.75 s the bursts at 2.5–2.7 and 3.5–3.7 both fall due, adding 2 × 12 to the
    // 24. A step that handled just one wrap of the cycle would lose 12.
    ps.Simulate(2.0f);  // a long step runs through two whole cycles
    EXPECT_EQ(ps.particleCount(), 48);
}

TEST_F(ParticleSystemTest, LifetimeEndsParticles) {
    ParticleSystem& ps = Make();
    ps.startLifetime = 1.0f;
    ps.looping = false;
    ps.duration = 0.5f;
    ps.bursts = {{0.0f, 10}};
    ps.Simulate(0.1f);
    ASSERT_EQ(ps.particleCount(), 10);
    // The total is now 0.95 s, past the 0.5 s duration but short of the 1 s lifetime, which is the
    // window where isEmitting and isPlaying differ.
    ps.Simulate(0.85f);  // age 0.85
    EXPECT_EQ(ps.particleCount(), 10);
    EXPECT_TRUE(ps.isPlaying()) << "its particles still live";
    EXPECT_FALSE(ps.isEmitting()) << "past its single cycle";
    ps.Simulate(0.2f);  // age 1.05
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, LifetimeRangeSpreadsDeaths) {
    ParticleSystem& ps = Make();
    ps.startLifetime = {1.0f, 3.0f};
    ps.Emit(400);
    ps.Simulate(2.0f);
    // Uniform lifetimes over 1–3 s: about half outlive 2 s.
    EXPECT_GT(ps.particleCount(), 140);
    // The expected count is 200 with a standard deviation of 10 (the root of 400 × ½ × ½), so both
    // limits lie six deviations away and random draws will practically not cross them.
    EXPECT_LT(ps.particleCount(), 260);
    // At 3.01 s even the longest possible lifetime has run out.
    ps.Simulate(1.01f);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, EmissionRatePerSecondOverTime) {
    struct Case {
        float rate;
        int frames;
        int expected;
    };
    // At 7.5 per second a frame earns only 0.125 of a particle, so rounding each frame by itself
    // would give 0 or 120 instead of 15. At 0.5 per second, 60 frames earn half a particle and 180
    // frames earn 1.5, of which one is whole.
    const Case cases[] = {{20.0f, 120, 40}, {7.5f, 120, 15}, {60.0f, 60, 60}, {0.5f, 60, 0}, {0.5f, 180, 1}};
    for (const Case& c : cases) {
        // A new system for each case, so no particles or leftover fraction carry over from the one
        // before.
        ParticleSystem& ps = Make();
        ps.emissionRate = c.rate;
        Frames(c.frames);
        // Frame time is 1/60 s; the rate carries fractions from frame to frame.
        EXPECT_NEAR(ps.particleCount(), c.expected, 1) << c.rate << "/s over " << c.frames << " frames";
        engine::Destroy(ps.gameObject());
        Frames(1);
    }
}

TEST_F(ParticleSystemTest, RateMayChangeEveryFrame) {
    ParticleSystem& ps = Make();
    ps.emissionRate = 60.0f;
    Frames(30);  // 30
    ps.emissionRate = 0.0f;
    Frames(30);
    // The sum is 30 + 0 + 60. Working out the total as current rate times elapsed time would give
    // 120 × 1.5 = 180, so emission has to be added up step by step.
    ps.emissionRate = 120.0f;
    Frames(30);  // 60 more
    EXPECT_NEAR(ps.particleCount(), 90, 1);
}

TEST_F(ParticleSystemTest, SingleCycleStopsEmittingAtItsDuration) {
    ParticleSystem& ps = Make();
    ps.looping = false;
    ps.duration = 1.0f;
    ps.emissionRate = 10.0f;
    // Three seconds, three times the duration: a system that kept emitting would hold 30
    // particles. The clock also has to rest at the duration instead of running on or wrapping to
    // 0.
    Frames(180);
    EXPECT_NEAR(ps.particleCount(), 10, 1);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_FLOAT_EQ(ps.time(), 1.0f);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndPlayStartsAgain) {
    ParticleSystem& ps = Make();
    ps.emissionRate = 30.0f;
    Frames(60);
    const int before = ps.particleCount();
    EXPECT_NEAR(before, 30, 1);
    // An explicit Stop ends isPlaying at once, even with particles alive, unlike a single cycle
    // that runs out, which counts as playing until its last particle dies.
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    Frames(60);
    EXPECT_EQ(ps.particleCount(), before) << "no new particles, the old ones live on";
    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_FLOAT_EQ(ps.time(), 0.0f);
    Frames(60);
    EXPECT_NEAR(ps.particleCount(), before + 30, 1);
    ps.Stop(true);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.Emit(5);
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayOnAwakeOffWaitsForPlay) {
    // Both set up the way a prefab does: fields after AddComponent.
    auto& automatic = scene->CreateObject("auto").AddComponent<ParticleSystem>();
    // Play is not called on this one; it starts through the default value of playOnAwake alone.
    automatic.emissionRate = 60.0f;
    ParticleSystem& ps = Make(false);
    ps.emissionRate = 60.0f;
    Frames(30);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(automatic.isPlaying());
    EXPECT_NEAR(automatic.particleCount(), 30, 1);
    ps.Play();
    // Half a second at 60 per second gives 30; had the waiting time counted as well, there would
    // be 60.
    Frames(30);
    EXPECT_NEAR(ps.particleCount(), 30, 1);
}

TEST_F(ParticleSystemTest, PlayOnAwakeRestartsOnReactivation) {
    ParticleSystem& ps = Make();
    ps.looping = false;
    ps.duration = 0.2f;
    ps.startLifetime = 0.1f;
    ps.bursts = {{0.0f, 5}};
    // Half a second is longer than duration and lifetime together (0.3 s), so the first run is
    // completely over before the object is switched off.
    Frames(30);
    EXPECT_FALSE(ps.isPlaying());
    ps.gameObject().SetActive(false);
    ps.gameObject().SetActive(true);  // a pooled blast used again
    // One frame is shorter than the 0.1 s lifetime, so the 5 particles of the new burst are still
    // there to count.
    Frames(1);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 5);
}

TEST_F(ParticleSystemTest, ScaledTimeDrivesIt) {
    ParticleSystem& ps = Make();
    ps.emissionRate = 60.0f;
    engine::Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(ps.particleCount(), 0) << "paused game: no particles";
    ps.useUnscaledTime = true;
    // Only these 60 frames may count: time that passed while the scale was 0 must not be made up,
    // or the result would be 120.
    Frames(60);
    EXPECT_NEAR(ps.particleCount(), 60, 1);
    // The scale is set through a static call and not on the system, so it is put back by hand.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(ParticleSystemTest, MovesInWorldSpaceUnderGravity) {
    ParticleSystem& ps = Make();
    ps.transform().SetPosition({5, 5, 0});
    ps.gravityModifier = 2.0f;
    ps.startSpeed = 3.0f;
    ps.shapeAngle = 0.0f;  // straight up
    ps.Emit(1);
    ps.transform().SetPosition({100, 100, 0});  // the emitter moves; the particle does not follow
    // One second in small steps. Semi-implicit integration falls short by about half a step's
    // velocity gain, 0.5 × 19.62 × 0.01 ≈ 0.1, which the 0.25 tolerance on y covers.
    for (int i = 0; i < 100; ++i) ps.Simulate(0.01f);
    const auto& p = ps.Particles().at(0);
    EXPECT_NEAR(p.velocity.y, 3.0f - 2.0f * 9.81f * 1.0f, 1e-3f);
    EXPECT_NEAR(p.position.x, 5.0f, 1e-4f);
    // y = 5 + 3t − g·t² (semi-implicit steps land within a step's worth of the exact 5 + 3 − 9.81).
    EXPECT_NEAR(p.position.y, 5.0f + 3.0f - 9.81f, 0.25f);
}

TEST_F(ParticleSystemTest, ShapeSpreadsDirectionsAndStartPoints) {
    ParticleSystem& ps = Make();
    ps.transform().SetRotation(-90.0f);  // up points to +x
    ps.startSpeed = 1.0f;
    // The angle is the full width of the fan: 60 means 30 degrees to each side of up, which the
    // rotation has turned to 0 degrees. Centring on 0 also keeps atan2 clear of its jump at ±180.
    ps.shapeAngle = 60.0f;
    ps.shapeRadius = 2.0f;
    ps.Emit(300);
    float minAngle = 999, maxAngle = -999, maxDistance = 0;
    for (const auto& p : ps.Particles()) {
        float angle = std::atan2(p.velocity.y, p.velocity.x) * engine::kRad2Deg;
        minAngle = std::min(minAngle, angle);
        maxAngle = std::max(maxAngle, angle);
        // Nothing has been simulated since Emit, so the positions are still the start points, and
        // the length is the distance from an emitter at the origin.
        maxDistance = std::max(maxDistance, p.position.Length());
        EXPECT_NEAR(p.velocity.Length(), 1.0f, 1e-4f);
    }
    EXPECT_GE(minAngle, -30.01f);
    EXPECT_LE(maxAngle, 30.01f);
    EXPECT_LT(minAngle, -20.0f) << "the whole spread is used";
    EXPECT_GT(maxAngle, 20.0f);
    EXPECT_LE(maxDistance, 2.0001f);
    EXPECT_GT(maxDistance, 1.5f);
}

TEST_F(ParticleSystemTest, StartColourFromGradientOrFixed) {
    ParticleSystem& ps = Make();
    ps.startColor = engine::Color(0.1f, 0.2f, 0.3f, 1.0f);
    ps.Emit(3);
    for (const auto& p : ps.Particles()) EXPECT_EQ(p.color, ps.startColor);
    ps.Clear();
    ps.startColorGradient = engine::Gradient::Between(engine::Color(1, 0, 0, 1), engine::Color(0, 0, 1, 1));
    // The gradient now wins over startColor, whose green of 0.2 would fail the check for zero
    // green. With even picks, 200 particles miss a given tenth of the gradient with a chance of
    // 0.9^200, below one in a billion.
    ps.Emit(200);
    float minRed = 1, maxRed = 0;
    for (const auto& p : ps.Particles()) {
        EXPECT_NEAR(p.color.r + p.color.b, 1.0f, 1e-4f) << "on the red–blue line";
        EXPECT_EQ(p.color.g, 0.0f);
        minRed = std::min(minRed, p.color.r);
        maxRed = std::max(maxRed, p.color.r);
    }
    EXPECT_LT(minRed, 0.1f);
    EXPECT_GT(maxRed, 0.9f);
}

TEST_F(ParticleSystemTest, SizeOverLifeScalesBoundsAndQuads) {
    ParticleSystem& ps = Make();
    ps.startSize = 2.0f;
    ps.startLifetime = 1.0f;
    ps.sizeOverLifetime = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    ps.Emit(1);
    engine::Rect b;
    ASSERT_TRUE(ps.WorldBounds(b));
    const float full = b.width;
    // Half the lifetime gives a curve value of 0.5. The start speed is 0, so the bounds can change
    // only through the size.
    ps.Simulate(0.5f);
    ASSERT_TRUE(ps.WorldBounds(b));
    EXPECT_NEAR(b.width, full * 0.5f, 1e-4f);
    ps.Clear();
    EXPECT_FALSE(ps.WorldBounds(b)) << "no particles, nothing to see";
}

TEST_F(ParticleSystemTest, CapsAtMaxParticles) {
    ParticleSystem& ps = Make();
    ps.maxParticles = 50;
    ps.Emit(80);
    EXPECT_EQ(ps.particleCount(), 50);
}

TEST_F(ParticleSystemTest, AllParticlesGoOutInOneDrawCall) {
    engine::NullRenderer2D screen(800, 600);
    engine->SetRenderer(&screen);
    scene->CreateObject("camera").AddComponent<engine::Camera2D>();
    ParticleSystem& ps = Make();
    ps.shapeRadius = 3.0f;
    ps.Emit(500);
    Frames(1);
    EXPECT_EQ(screen.LastFrameStats().drawCalls, 1);
    EXPECT_EQ(screen.LastFrameStats().triangles, 1000);
    // The screen is a local object, so the engine must let go of it before the test returns. The
    // 1000 triangles above are two for each of the 500 quads.
    engine->SetRenderer(nullptr);
}

}  // namespace
