/*
 * Setters store their value and pass it on to the Box2D joint if one exists; CreateNative reads
 * the same fields, so settings made before the joint is built take effect with it. The axis is the
 * exception and needs a rebuild.
 */
#include "engine/physics/WheelJoint.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/PhysicsMath.h"

namespace engine {

namespace {
b2WheelJoint* AsWheel(b2Joint* j) { return static_cast<b2WheelJoint*>(j); }  // not owning
}  // namespace

void WheelJoint::SetAxis(Vec2 local) {
    // A vector shorter than about 0.000001 has no usable direction, so the old axis stays.
    if (local.SqrLength() < 1e-12f) return;
    axisValue = local.Normalized();
    RebuildIfBuilt();
}

void WheelJoint::SetUseMotor(bool value) {
    motorOn = value;
    if (native) AsWheel(native)->EnableMotor(value);
}

void WheelJoint::SetMotorSpeed(float degreesPerSecond) {
    speed = degreesPerSecond;
    if (native) AsWheel(native)->SetMotorSpeed(speed * kDeg2Rad);
}

void WheelJoint::SetMaxMotorTorque(float newtonMetres) {
    maxTorque = std::max(newtonMetres, 0.0f);
    if (native) AsWheel(native)->SetMaxMotorTorque(maxTorque);
}

void WheelJoint::SetSuspensionFrequency(float hertz) {
    frequency = std::max(hertz, 0.0f);
    ApplySpring();
}

void WheelJoint::SetSuspensionDamping(float ratio) {
    dampingRatio = std::max(ratio, 0.0f);
    ApplySpring();
}

float WheelJoint::jointSpeed() const {
    return native ? AsWheel(native)->GetJointAngularSpeed() * kRad2Deg : 0.0f;
}

float WheelJoint::jointTranslation() const { return native ? AsWheel(native)->GetJointTranslation() : 0.0f; }

b2Joint* WheelJoint::CreateNative(b2World& world, b2Body& a, b2Body& b, const b2Vec2& localA,
                                  const b2Vec2& localB) {
    b2WheelJointDef def;
    def.bodyA = &a;
    def.bodyB = &b;
    def.localAnchorA = localA;
    def.localAnchorB = localB;
    def.localAxisA = ToB2(axisValue);
    def.enableMotor = motorOn;
    def.motorSpeed = speed * kDeg2Rad;
    def.maxMotorTorque = maxTorque;
    def.collideConnected = enableCollision();
    // Stiffness depends on both bodies' masses. For an effective mass of 1 kg, 2 Hz and ratio 0.7,
    // the angular frequency is about 12.57, giving stiffness 158 and damping 17.6.
    b2LinearStiffness(def.stiffness, def.damping, frequency, dampingRatio, &a, &b);
    // Box2D lets an unsprung wheel slide freely along the axis; we pin it instead.
    def.enableLimit = frequency <= 0.0f;
    return world.CreateJoint(&def);
}

// The same frequency needs a different stiffness once the masses change.
void WheelJoint::OnBodiesChanged() { ApplySpring(); }

void WheelJoint::ApplySpring() {
    if (!native) return;
    float stiffness = 0.0f, damping = 0.0f;
    b2LinearStiffness(stiffness, damping, frequency, dampingRatio, native->GetBodyA(), native->GetBodyB());
    AsWheel(native)->SetStiffness(stiffness);
    AsWheel(native)->SetDamping(damping);
    // Equal limits at zero hold the wheel at its anchor, but only while the limit is enabled, at
    // frequency 0.
    AsWheel(native)->SetLimits(0.0f, 0.0f);
    AsWheel(native)->EnableLimit(frequency <= 0.0f);
}

}  // namespace engine
