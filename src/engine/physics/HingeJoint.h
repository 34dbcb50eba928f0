#pragma once
// HingeJoint: two bodies turning about one shared point (Box2D revolute joint), as ragdoll bones and
// swinging parts use. Angles are the own body's turn relative to the connected body (a bone against its
// parent), counted from how they stood when the hinge was first built, counter-clockwise positive:
// optional limits (degrees) and an optional motor (degrees/s, N·m) act on that turn.
#include "engine/physics/Joint.h"

namespace engine {

class HingeJoint : public Joint {
public:
    bool useLimits() const { return limitsOn; }
    void SetUseLimits(bool value);
    float lowerAngle() const { return lower; }  // degrees
    float upperAngle() const { return upper; }  // degrees
    void SetLimits(float lowerDegrees, float upperDegrees);
    bool useMotor() const { return motorOn; }
    void SetUseMotor(bool value);
    float motorSpeed() const { return speed; }  // degrees/s
    void SetMotorSpeed(float degreesPerSecond);
    float maxMotorTorque() const { return maxTorque; }  // N·m
    void SetMaxMotorTorque(float newtonMetres);

    // Counts the turn from how the two bodies stand at the hinge's next build instead (a ragdoll made ahead
    // and thrown later measures its limits from the pose it is thrown in).
    void MeasureFromNextBuild() { referenceSet = false; }

    // Turn of the own body relative to the connected body since the hinge was built (degrees), and its rate.
    float jointAngle() const;
    float jointSpeed() const;  // degrees/s

protected:
    bool OwnBodyIsA() const override { return false; }
    b2Joint* CreateNative(b2World& world, b2Body& a, b2Body& b, const b2Vec2& localA,
                          const b2Vec2& localB) override;

private:
    bool limitsOn = false;
    float lower = 0.0f;
    float upper = 0.0f;
    bool motorOn = false;
    float speed = 0.0f;
    float maxTorque = 0.0f;
    bool referenceSet = false;
    float referenceAngle = 0.0f;  // radians, kept across rebuilds
};

}  // namespace engine
