#pragma once
// WheelJoint: a wheel on a sprung suspension (Box2D wheel joint). The own body is the chassis, the
// connected body the wheel; the wheel slides along `axis` (chassis frame) against a spring and turns
// freely unless the motor drives it. A motor with speed 0 and a large torque holds the wheel still.
// Motor speed in degrees/s of the wheel relative to the chassis, counter-clockwise positive (a car
// facing right drives forward with a negative speed). The spring is set by frequency (Hz) and damping
// ratio, and follows the bodies' masses when they change.
#include "engine/physics/Joint.h"

namespace engine {

class WheelJoint : public Joint {
public:
    Vec2 axis() const { return axisValue; }
    void SetAxis(Vec2 local);
    bool useMotor() const { return motorOn; }
    void SetUseMotor(bool value);
    float motorSpeed() const { return speed; }  // degrees/s
    void SetMotorSpeed(float degreesPerSecond);
    float maxMotorTorque() const { return maxTorque; }  // N·m
    void SetMaxMotorTorque(float newtonMetres);
    float suspensionFrequency() const { return frequency; }  // Hz; 0 makes the suspension rigid
    void SetSuspensionFrequency(float hertz);
    float suspensionDamping() const { return dampingRatio; }  // 0 none, 1 critical
    void SetSuspensionDamping(float ratio);

    // Spin of the wheel relative to the chassis (degrees/s) and suspension travel (metres).
    float jointSpeed() const;
    float jointTranslation() const;

protected:
    b2Joint* CreateNative(b2World& world, b2Body& a, b2Body& b, const b2Vec2& localA,
                          const b2Vec2& localB) override;
    void OnBodiesChanged() override;

private:
    void ApplySpring();

    Vec2 axisValue{0.0f, 1.0f};
    bool motorOn = false;
    float speed = 0.0f;
    float maxTorque = 10000.0f;
    float frequency = 2.0f;
    float dampingRatio = 0.7f;
};

}  // namespace engine
