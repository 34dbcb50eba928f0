/*
 * Keeps the hinge's settings in degrees and converts them to radians for Box2D. Each setter stores
 * its value first and then updates the live joint if there is one. Values set while no joint
 * exists take effect later, when CreateNative copies them all into the joint definition.
 */
#include "engine/physics/HingeJoint.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsMath.h"

namespace engine {

namespace {
// The cast holds because CreateNative makes only revolute joints.
b2RevoluteJoint* AsHinge(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }  // not owning
}  // namespace

void HingeJoint::SetUseLimits(bool value) {
    limitsOn = value;
    if (native) AsHinge(native)->EnableLimit(value);
}

void HingeJoint::SetLimits(float lowerDegrees, float upperDegrees) {
    // Box2D requires lower <= upper, so SetLimits(30, -10) is stored as -10 and 30.
    if (lowerDegrees > upperDegrees) {
        Log::Warning("Hinge on \"{}\": lower limit {} above upper limit {}; swapped", gameObject().name,
                     lowerDegrees, upperDegrees);
        std::swap(lowerDegrees, upperDegrees);
    }
    lower = lowerDegrees;
    upper = upperDegrees;
    if (native) AsHinge(native)->SetLimits(lower * kDeg2Rad, upper * kDeg2Rad);
}

void HingeJoint::SetUseMotor(bool value) {
    motorOn = value;
    if (native) AsHinge(native)->EnableMotor(value);
}

void HingeJoint::SetMotorSpeed(float degreesPerSecond) {
    speed = degreesPerSecond;
    if (native) AsHinge(native)->SetMotorSpeed(speed * kDeg2Rad);
}

void HingeJoint::SetMaxMotorTorque(float newtonMetres) {
    maxTorque = std::max(newtonMetres, 0.0f);
    if (native) AsHinge(native)->SetMaxMotorTorque(maxTorque);
}

float HingeJoint::jointAngle() const { return native ? AsHinge(native)->GetJointAngle() * kRad2Deg : 0.0f; }

float HingeJoint::jointSpeed() const { return native ? AsHinge(native)->GetJointSpeed() * kRad2Deg : 0.0f; }

b2Joint* HingeJoint::CreateNative(b2World& world, b2Body& a, b2Body& b, const b2Vec2& localA,
                                  const b2Vec2& localB) {
    // Box2D measures body B against body A; the hinge measures its own body against the connected one
    // (a ragdoll bone against its parent), so the own body goes in as B.
    if (!referenceSet) {
        // Box2D's angle is B minus A minus this reference, so the first build reads zero. With the
        // own body at 0.5 rad and the connected one at 0.2, the reference is 0.3. It is taken
        // once: if the own body later stands at 0.9, a rebuilt hinge still reads 0.4 and its
        // limits stay put.
        referenceAngle = a.GetAngle() - b.GetAngle();
        referenceSet = true;
    }
    b2RevoluteJointDef def;
    def.bodyA = &b;
    def.bodyB = &a;
    // The anchors swap along with the bodies, which matches OwnBodyIsA() returning false.
    def.localAnchorA = localB;
    def.localAnchorB = localA;
    def.referenceAngle = referenceAngle;
    def.enableLimit = limitsOn;
    def.lowerAngle = lower * kDeg2Rad;
    def.upperAngle = upper * kDeg2Rad;
    def.enableMotor = motorOn;
    def.motorSpeed = speed * kDeg2Rad;
    def.maxMotorTorque = maxTorque;
    def.collideConnected = enableCollision();
    return world.CreateJoint(&def);
}

}  // namespace engine
