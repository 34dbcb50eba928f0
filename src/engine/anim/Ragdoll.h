#pragma once
// Ragdoll: turns a SkeletonAnimation's figure into loose physical bones. Apply builds one dynamic body
// per bone the figure lists under "ragdoll" (a box along the bone, or for a capsule one octagon with
// cut ends, as thick as its attachment unless the figure says), placed where the bones are drawn now and
// moving with the given velocity, joined parent to child by hinges with the figure's limits (degrees, around
// the pose at that moment). From then on the bodies drive the drawing: each frame the bones are placed from
// them, and bones without a body follow their parent. The animated pose no longer shows.
//
// Pieces lie on the figure's ragdoll layer; joined pieces never collide, and the layer should be one
// that does not collide with itself (the zombies' layer), so the other pieces of one figure pass
// through each other too. The pieces are objects of their own at the scene's top level (so a body
// writes only its own place); they are removed when the ragdoll's object is deactivated or destroyed,
// or the component switched off.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Affine2D.h"

namespace engine {

class Body;
class SceneObject;
class SkeletonAnimation;

class Ragdoll : public Behaviour {
public:
    // Full: a piece for every bone the figure lists. Light: the outer segment of each limb (a listed
    // bone with no listed child, whose parent piece is not the root's) rides stiffly on its parent piece
    // in the pose it had when the ragdoll was applied: fewer bodies and hinges for figures that are
    // thrown by the dozen and only seen for a second or two.
    enum class Detail { Full, Light };
    Detail detail = Detail::Full;
    // The pieces' colliders join this collision group (see Collider): 0 for none.
    int collisionGroup = 0;

    // Mass of the root piece in kg (its density sets it when 0); takes effect at once when applied.
    void SetRootMass(float kilograms);
    float RootMass() const { return rootMass; }

    // Builds the pieces at the current pose; false (logged) when the figure has no ragdoll. A second
    // Apply while applied does nothing and returns true.
    bool Apply(Vec2 initialVelocity = {});
    bool IsApplied() const { return applied; }
    // Removes the pieces; the animation poses the figure again.
    void Remove();

    // The root piece's body (for pushes), null when not applied.
    Body* RootBody() const;                          // not owning
    Body* PieceBody(const std::string& bone) const;  // not owning
    int PieceCount() const { return static_cast<int>(pieces.size()); }

    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Piece {
        int bone = 0;
        Ref<SceneObject> object;
        Ref<Body> body;
        Affine2D boneInPiece;  // the bone's transform in the piece's frame (scale of the pose kept)
    };
    SkeletonAnimation* Figure() const;  // not owning
    void PlaceBones();

    float rootMass = 0.0f;
    bool applied = false;
    std::vector<Piece> pieces;
    std::vector<int> pieceOfBone;        // bone → index in pieces, -1 for none
    std::vector<Affine2D> boneInParent;  // bones without a piece: their transform in the parent bone's
    std::vector<Affine2D> frozen;        // bones above the pieces: skeleton-space transform at Apply
};

}  // namespace engine
