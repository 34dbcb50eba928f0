// The camera shake: rotation only, faded by the damper curve, restarted by a new request and always
// ending on the rotation the camera had at start-up.
#include <gtest/gtest.h>

#include <cmath>

#include "camera/CameraShake.h"
#include "camera/PerlinNoise.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera2D.h"
#include "support/EngineTest.h"

namespace {

using game::CameraShake;

// Steps one shaking camera at 60 frames a second and reads only its tilt and position, so the
// checks hold whatever noise the shake draws. Each test starts with a camera tilted to 7° and a
// shake that has already run Start; it asks for a shake, steps frames and compares the tilt with
// 7° or with a limit worked out from the damper curve. The instance pointer is static and outlives
// a test, so it is emptied before and after each one. The last test samples the noise function
// alone.
class CameraShakeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Must come before the component is added: the first shake takes the instance, and one
        // left by an earlier test would keep it.
        CameraShake::Instance.Reset();
        auto& camObject = scene->CreateObject("camera");
        camObject.transform().SetPosition({12.0f, -3.0f, -10.0f});
        camObject.transform().SetLocalRotation(7.0f);
        camera = &camObject.AddComponent<engine::Camera2D>();
        shake = &camObject.AddComponent<CameraShake>();
        shake->mainCamera = *camera;
        Frames(1);  // Start: the rotation at start-up is remembered
    }
    void TearDown() override {
        CameraShake::Instance.Reset();
        EngineTest::TearDown();
    }
    float Rotation() const { return camera->transform().LocalRotation(); }

    engine::Camera2D* camera = nullptr;  // not owning
    CameraShake* shake = nullptr;        // not owning
};

TEST_F(CameraShakeTest, FirstComponentIsTheInstance) {
    EXPECT_EQ(CameraShake::Instance.Get(), shake);
    auto& second = scene->CreateObject("second").AddComponent<CameraShake>();
    EXPECT_EQ(CameraShake::Instance.Get(), shake);
    EXPECT_NE(&second, shake);
}

TEST_F(CameraShakeTest, DefaultDamperFadesFromFullToAThirdToNothing) {
    const engine::Curve& d = shake->damper;
    EXPECT_FLOAT_EQ(d.Evaluate(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(d.Evaluate(0.9f), 0.33f);
    EXPECT_FLOAT_EQ(d.Evaluate(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(shake->duration, 2.0f);
    EXPECT_FLOAT_EQ(shake->speed, 20.0f);
    EXPECT_FLOAT_EQ(shake->magnitude, 2.0f);
}

TEST_F(CameraShakeTest, SwingStaysWithinHalfTheFadedMagnitudeAndNeverMovesTheCamera) {
    EXPECT_FLOAT_EQ(shake->originalRot, 7.0f);
    shake->ShakeCamera();
    bool moved = false;
    for (int frame = 0; frame < 119; ++frame) {
        const float elapsed = static_cast<float>(frame + 1) / 60.0f;
        // The curve runs from 0 to 1, so elapsed time is divided by the 2 s duration; the limit is
        // half the magnitude because the swing goes to both sides. Frame 107 is 1.8 s, 0.9 on the
        // curve: 0.33 × 2 = 0.66, so 0.33° plus the slack.
        const float m = shake->damper.Evaluate(elapsed / 2.0f) * 2.0f;
        EXPECT_LE(std::fabs(Rotation() - 7.0f), m * 0.5f + 0.02f) << "frame " << frame;
        moved = moved || std::fabs(Rotation() - 7.0f) > 0.05f;
        EXPECT_EQ(camera->transform().Position(), engine::Vec3(12.0f, -3.0f, -10.0f));
        Frames(1);
    }
    EXPECT_TRUE(moved) << "the camera rocked";
}

TEST_F(CameraShakeTest, SecondRequestRestartsAndTheShakeEndsExactlyTwoSecondsAfterIt) {
    shake->ShakeCamera();
    Frames(30);  // 0.5 s later
    shake->ShakeCamera();
    Frames(118);  // 1.97 s after the second request: still shaking from the restarted fade
    const float late = shake->damper.Evaluate(118.0f / 120.0f) * 2.0f;
    EXPECT_LE(std::fabs(Rotation() - 7.0f), late * 0.5f + 0.02f);
    // 118 + 3 = 121 frames, or 2.02 s. The comparison is exact because the stored rotation itself
    // has to come back, not a value close to it.
    Frames(3);  // past 2 s
    EXPECT_EQ(Rotation(), 7.0f) << "exactly the rotation from start-up";
    Frames(30);
    EXPECT_EQ(Rotation(), 7.0f);
}

TEST_F(CameraShakeTest, InterruptedShakeDoesNotTakeTheTiltItWasCutAtAsItsRest) {
    shake->ShakeCamera();
    Frames(10);
    const float cut = Rotation();
    // If the tilt were 7° at the cut, a rest wrongly taken from the cut would pass unnoticed.
    ASSERT_NE(cut, 7.0f);
    shake->ShakeCamera();
    Frames(130);
    EXPECT_EQ(Rotation(), 7.0f);
}

TEST_F(CameraShakeTest, WithoutCurveTheFullMagnitudeSwingsToTheEnd) {
    // An empty curve means no fading, so the limit stays at 4 × 0.5 = 2° for all 110 frames, 1.83
    // s of the 2 s.
    shake->damper = engine::Curve();
    shake->magnitude = 4.0f;
    shake->ShakeCamera();
    float widest = 0.0f;
    for (int i = 0; i < 110; ++i) {
        Frames(1);
        widest = std::max(widest, std::fabs(Rotation() - 7.0f));
        EXPECT_LE(std::fabs(Rotation() - 7.0f), 2.0f + 1e-4f);
    }
    EXPECT_GT(widest, 0.4f);
}

TEST(PerlinNoiseTest, StaysInTheUnitRangeAndVariesSmoothly) {
    float lo = 1.0f, hi = 0.0f;
    float previous = game::PerlinNoise::Sample(0.5f, 0.0f);
    for (int i = 1; i < 4000; ++i) {
        const float y = static_cast<float>(i) * 0.01f;
        const float n = game::PerlinNoise::Sample(0.5f, y);
        EXPECT_GE(n, 0.0f);
        EXPECT_LE(n, 1.0f);
        EXPECT_LT(std::fabs(n - previous), 0.05f) << "a hundredth of a wave moves little, at " << y;
        lo = std::min(lo, n);
        hi = std::max(hi, n);
        previous = n;
    }
    // A constant 0.5 would pass the range and smoothness checks; these two bounds demand real
    // variation.
    EXPECT_LT(lo, 0.35f);
    EXPECT_GT(hi, 0.65f);
    EXPECT_FLOAT_EQ(game::PerlinNoise::Sample(3.0f, 4.0f), 0.5f) << "zero on the lattice";
}

}  // namespace
