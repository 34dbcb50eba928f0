/*
 * Replays a recorded course as a picture and compares the player with it. Follow loads the poses,
 * the timing and a running maximum of x; FixedUpdate advances the player's watch, and LateUpdate
 * turns its seconds into a pose. Gap goes the other way, from the car's x back to the ghost's
 * time. `reach` must keep one entry per pose, so a new course has to come in through Follow and
 * not by changing `poses` alone.
 */
#include "level/GhostCar.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "run/RunLink.h"
#include "state/GameDataManager.h"
#include "vehicle/CarController.h"

namespace game {

void GhostCar::Follow(const Replay& best) {
    poses = best.poses;
    // Poses are recorded every `poseEvery` physics steps: 5 steps of 0.02 s put them 0.1 s apart.
    poseSeconds = static_cast<double>(best.poseEvery) * best.physicsStep;
    startSeconds = best.firstGasStep < 0 ? 0.0 : static_cast<double>(best.firstGasStep) * best.physicsStep;
    finishSeconds = best.result.finishSeconds;
    reach.clear();
    // Starting from minus infinity lets the first pose set the maximum even at a negative x. For x
    // of 0, 4, 3, 6 `reach` becomes 0, 4, 4, 6: it never falls, which the binary search in
    // GhostSecondsAt depends on, even where the car rolled back.
    float furthest = -INFINITY;
    for (const Replay::Pose& p : poses) reach.push_back(furthest = std::max(furthest, p.x));
}

double GhostCar::PlayerSeconds() const { return watch.SecondsDriven(engine::Time::fixedDeltaTime()); }

Replay::Pose GhostCar::PoseAt(double seconds) const {
    if (poses.empty() || poseSeconds <= 0.0) return {};
    // The recording begins before the gas press, so that lead is added first. With poses 0.1 s
    // apart, a lead of 1.0 s and `seconds` 0.25, `at` is 12.5: halfway between poses 12 and 13.
    const double at = std::max((startSeconds + seconds) / poseSeconds, 0.0);
    const size_t i = static_cast<size_t>(at);
    // From the last pose on there is no later one to blend with, so the ghost stays there.
    if (i + 1 >= poses.size()) return poses.back();
    const float t = static_cast<float>(at - static_cast<double>(i));
    const Replay::Pose& a = poses[i];
    const Replay::Pose& b = poses[i + 1];
    // The short way round: the recorded angles are wrapped into a half turn either side.
    const float turn = engine::math::WrapAngle180(b.angle - a.angle);
    // The sum is not wrapped again: from 170 to -170 the turn is 20, so at `t` 0.75 the angle is
    // 185.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.angle + turn * t};
}

double GhostCar::GhostSecondsAt(float x) const {
    // Past this test some entry is at least `x`, so the search below cannot return the end.
    if (reach.empty() || x > reach.back()) return finishSeconds;
    const size_t i = static_cast<size_t>(std::lower_bound(reach.begin(), reach.end(), x) - reach.begin());
    double at = static_cast<double>(i);
    // With `reach` 0, 4, 4, 6 and `x` 5, `i` is 3 and `at` becomes 2 + 1/2 = 2.5 poses. At `i` 0
    // there is no earlier entry to blend from.
    if (i > 0 && reach[i] > reach[i - 1])
        at = static_cast<double>(i - 1) + (x - reach[i - 1]) / (reach[i] - reach[i - 1]);
    // Places passed before the gas press count as 0. `finishSeconds` must not be negative, since
    // std::clamp needs ordered bounds.
    return std::clamp(at * poseSeconds - startSeconds, 0.0, finishSeconds);
}

std::optional<double> GhostCar::Gap() const {
    if (!isActiveAndEnabled()) return std::nullopt;
    const CarController* car = RunWatch::Car();
    if (!car || watch.FirstGasStep() < 0 || RunLink::GameLostFlag()) return std::nullopt;
    return PlayerSeconds() - GhostSecondsAt(car->transform().Position().x);
}

void GhostCar::Start() {
    // The tutorial teaches the car on its own (a level started while the tutorial is still pending is
    // played as the tutorial).
    if (GameDataManager::ShowTutorial()) {
        // Being inactive also makes Gap return nothing.
        gameObject().SetActive(false);
        return;
    }
    // If there is no car yet, LateUpdate tries again until one has been copied.
    if (const engine::Ref<engine::SceneObject> car = RunLink::Car()) CopyLook(*car);
}

void GhostCar::CopyLook(const engine::SceneObject& car) {
    // Every picture the car shows now, placed on the ghost as it sits on the car (wheels included: they
    // hang on bodies of their own, but at the start they stand where the car was built with them).
    const engine::Transform& root = car.transform();
    transform().SetLocalScale(root.LossyScale());
    std::function<void(const engine::SceneObject&)> copy = [&](const engine::SceneObject& part) {
        // Leaves out the children of an inactive part as well, since the recursion stops here.
        if (!part.activeSelf()) return;
        for (const auto& behaviour : part.Behaviours()) {
            const auto* picture = dynamic_cast<const engine::SpriteRenderer*>(behaviour.get());
            if (!picture || !picture->enabled() || !picture->sprite) continue;
            // Pieces hang directly on the ghost however deep the part sits in the car, so
            // position, rotation and scale are all taken relative to the car's root.
            engine::SceneObject& piece = gameObject().scene().CreateObject(part.name, &transform());
            const engine::Transform& from = part.transform();
            const engine::Vec2 at = root.InverseTransformPoint(from.Position().XY());
            piece.transform().SetLocalPosition({at.x, at.y, 0.0f});
            piece.transform().SetLocalRotation(from.Rotation() - root.Rotation());
            const engine::Vec3 scale = from.LossyScale(), rootScale = root.LossyScale();
            // Divides out the root scale the ghost already carries: a part of world scale 0.5
            // under a root of 2 gets 0.25. A zero root scale falls back to 1 to avoid dividing by
            // zero.
            piece.transform().SetLocalScale({rootScale.x != 0.0f ? scale.x / rootScale.x : 1.0f,
                                             rootScale.y != 0.0f ? scale.y / rootScale.y : 1.0f, 1.0f});
            auto& ghost = piece.AddComponent<engine::SpriteRenderer>();
            ghost.sprite = picture->sprite;
            ghost.flipX = picture->flipX;
            ghost.flipY = picture->flipY;
            ghost.tiledWidth = picture->tiledWidth;
            ghost.sortingLayer = picture->sortingLayer;
            ghost.sortingOrder = picture->sortingOrder - kOrderBelowCar;
            ghost.color = engine::Color{picture->color.r * kTint.r, picture->color.g * kTint.g,
                                        picture->color.b * kTint.b, picture->color.a * kTint.a};
        }
        for (const engine::Transform* child : part.transform().Children()) copy(child->Owner());
    };
    copy(car);
    looking = true;
}

void GhostCar::FixedUpdate() { watch.Step(); }

void GhostCar::LateUpdate() {
    if (!looking) {
        if (const engine::Ref<engine::SceneObject> car = RunLink::Car()) CopyLook(*car);
    }
    const Replay::Pose p = PoseAt(PlayerSeconds());
    transform().SetPosition({p.x, p.y, 0.0f});
    transform().SetRotation(p.angle);
}

}  // namespace game
