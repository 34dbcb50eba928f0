#pragma once
// BreakPiece: one piece of something that breaks apart (a crate's or plank's piece, a beam piece's
// shard). It flies off with the broken thing's velocity (a little faster or slower, spinning) and
// vanishes after 3 s of game time, or at once when it leaves the view first; each vanished piece is
// counted on what it came from, which is made whole again once all of its pieces are gone.
//
// The helpers below record the pieces' places when the whole thing starts and put them back there.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// BreakPiece: base of the flying pieces; the kinds say whom a vanished piece is counted on.
class BreakPiece : public engine::Behaviour {
public:
    static constexpr float kVanishSeconds = 3.0f;  // scaled game time
    // The piece's share of the broken thing's velocity, and its spin in degrees per second.
    static constexpr float kMinSpeedFactor = 0.85f;
    static constexpr float kMaxSpeedFactor = 1.8f;
    static constexpr float kMinSpin = 40.0f;
    static constexpr float kMaxSpin = 70.0f;

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Body> rb2D;
    bool destroyRoutineIsRunning = false;

    // Throws the piece (units/s) and starts its vanish timer.
    void AddForce(engine::Vec2 velocity);
    // Vanish now: counted, the piece switched off.
    void DestroyPart();
    void HidePart();

    void OnBecameInvisible() override;

    // Each piece's local position and rotation (degrees), in order.
    template <typename Piece>
    static void RecordPoses(const std::vector<engine::Ref<Piece>>& pieces,
                            std::vector<engine::Vec3>& positions, std::vector<float>& rotations);
    // Puts the pieces back at their recorded poses, at rest.
    template <typename Piece>
    static void RestorePoses(const std::vector<engine::Ref<Piece>>& pieces,
                             const std::vector<engine::Vec3>& positions, const std::vector<float>& rotations);

protected:
    // One piece of the owner has vanished.
    virtual void CountOnOwner() = 0;

private:
    engine::Routine VanishTimer();
    void Vanish();

    engine::RoutineHandle timer;
};

template <typename Piece>
void BreakPiece::RecordPoses(const std::vector<engine::Ref<Piece>>& pieces,
                             std::vector<engine::Vec3>& positions, std::vector<float>& rotations) {
    positions.clear();
    rotations.clear();
    for (const engine::Ref<Piece>& piece : pieces) {
        positions.push_back(piece ? piece->transform().LocalPosition() : engine::Vec3{});
        rotations.push_back(piece ? piece->transform().LocalRotation() : 0.0f);
    }
}

template <typename Piece>
void BreakPiece::RestorePoses(const std::vector<engine::Ref<Piece>>& pieces,
                              const std::vector<engine::Vec3>& positions,
                              const std::vector<float>& rotations) {
    for (size_t i = 0; i < pieces.size(); ++i) {
        Piece* piece = pieces[i].Get();
        if (!piece) continue;
        if (piece->rb2D) {
            piece->rb2D->SetVelocity({});
            piece->rb2D->SetAngularVelocity(0.0f);
            piece->rb2D->Sleep();
        }
        piece->destroyRoutineIsRunning = false;
        if (i < rotations.size()) piece->transform().SetLocalRotation(rotations[i]);
        if (i < positions.size()) piece->transform().SetLocalPosition(positions[i]);
    }
}

}  // namespace game
