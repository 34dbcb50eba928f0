/*
 * Holds the two surface values within their limits and calls ApplyMaterial on the registered
 * colliders when a setter really changes one.
 */
#include "engine/physics/PhysicsMaterial.h"

#include <algorithm>

#include "engine/physics/Collider.h"

namespace engine {

PhysicsMaterial::PhysicsMaterial(float friction, float bounciness)
    : frictionValue(std::max(friction, 0.0f)), bouncinessValue(std::clamp(bounciness, 0.0f, 1.0f)) {}

PhysicsMaterial::~PhysicsMaterial() {
    // The users' refs read null from now on; they fall back to the next material in line.
    auto list = std::move(users);
    // A moved-from vector has no promised content, so it is emptied explicitly before the
    // colliders are called.
    users.clear();
    for (Collider* c : list) c->OnMaterialGone(*this);
}

void PhysicsMaterial::SetFriction(float value) {
    value = std::max(value, 0.0f);
    // Compared after clamping: SetFriction(-1) on a material already at 0 notifies nobody.
    if (value == frictionValue) return;
    frictionValue = value;
    NotifyUsers();
}

void PhysicsMaterial::SetBounciness(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == bouncinessValue) return;
    bouncinessValue = value;
    NotifyUsers();
}

void PhysicsMaterial::AddUser(Collider& collider) {
    if (std::find(users.begin(), users.end(), &collider) == users.end()) users.push_back(&collider);
}

void PhysicsMaterial::RemoveUser(Collider& collider) { std::erase(users, &collider); }

void PhysicsMaterial::NotifyUsers() {
    // Indexed, with the size read anew, so the walk stays valid if a call makes the list grow.
    for (size_t i = 0; i < users.size(); ++i) users[i]->ApplyMaterial();
}

}  // namespace engine
