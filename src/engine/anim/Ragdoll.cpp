#include "engine/anim/Ragdoll.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"

namespace engine {
namespace {
constexpr float kMinThickness = 0.04f;   // units: thinner pieces tunnel through the ground
constexpr float kThicknessOfArt = 0.8f;  // pieces a little slimmer than the pictures, so limbs overlap less

// Area an attachment covers in its bone's frame.
bool AttachmentBox(const Skeleton& s, int bone, Vec2& lo, Vec2& hi) {
    bool any = false;
    const SkeletonData& d = s.Data();
    for (int slot = 0; slot < s.SlotCount(); ++slot) {
        if (d.slots[static_cast<size_t>(slot)].bone != bone) continue;
        const SkeletonData::Attachment* a = s.SlotAttachment(slot);
        if (!a) continue;
        const Affine2D m = Affine2D::TRS(a->position, a->rotation, a->scale);
        const Vec2 min{-a->pivot.x * a->size.x, -a->pivot.y * a->size.y};
        const Vec2 max{min.x + a->size.x, min.y + a->size.y};
        for (Vec2 c : {min, Vec2{max.x, min.y}, max, Vec2{min.x, max.y}}) {
            const Vec2 p = m.Apply(c);
            if (!any) lo = hi = p;
            any = true;
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    }
    return any;
}

// A bar `length` long and `thick` across centred on `centre`, its ends cut at 45 degrees (an octagon
// of the capsule's outline, a little inside it).
std::vector<Vec2> RoundedBar(float length, float thick, Vec2 centre) {
    const float hx = 0.5f * length, hy = 0.5f * thick;
    const float cut = std::min(0.5f * hy, hx);
    return {centre + Vec2{-hx, -hy + cut}, centre + Vec2{-hx + cut, -hy}, centre + Vec2{hx - cut, -hy},
            centre + Vec2{hx, -hy + cut},  centre + Vec2{hx, hy - cut},   centre + Vec2{hx - cut, hy},
            centre + Vec2{-hx + cut, hy},  centre + Vec2{-hx, hy - cut}};
}

// A listed bone without listed children whose parent is listed but is not the root piece: a forearm,
// a shin.
bool IsLimbEnd(const SkeletonData& d, int bone) {
    const int parent = d.bones[static_cast<size_t>(bone)].parent;
    bool parentListed = false;
    for (const SkeletonData::RagdollBone& rb : d.ragdoll.bones) {
        if (d.bones[static_cast<size_t>(rb.bone)].parent == bone) return false;
        parentListed |= rb.bone == parent;
    }
    return parentListed && parent != d.ragdoll.root;
}

float Rotation(const Affine2D& m) { return std::atan2(m.b, m.a) * kRad2Deg; }
Vec2 Translation(const Affine2D& m) { return {m.tx, m.ty}; }
}  // namespace

SkeletonAnimation* Ragdoll::Figure() const { return gameObject().GetComponent<SkeletonAnimation>(); }

void Ragdoll::SetRootMass(float kilograms) {
    rootMass = std::max(0.0f, kilograms);
    if (Body* root = RootBody(); root && rootMass > 0.0f) root->SetMass(rootMass);
}

Body* Ragdoll::RootBody() const { return pieces.empty() ? nullptr : pieces.front().body.Get(); }

Body* Ragdoll::PieceBody(const std::string& bone) const {
    SkeletonAnimation* f = Figure();
    if (!f) return nullptr;
    const int b = f->skeleton().FindBone(bone);
    if (b < 0 || b >= static_cast<int>(pieceOfBone.size()) || pieceOfBone[static_cast<size_t>(b)] < 0)
        return nullptr;
    return pieces[static_cast<size_t>(pieceOfBone[static_cast<size_t>(b)])].body.Get();
}

bool Ragdoll::Apply(Vec2 initialVelocity) {
    if (applied) return true;
    SkeletonAnimation* figure = Figure();
    if (!figure) {
        Log::Error("Ragdoll on \"{}\" has no figure beside it", gameObject().name);
        return false;
    }
    Skeleton& skeleton = figure->skeleton();
    const SkeletonData& data = skeleton.Data();
    if (!data.ragdoll.Defined()) {
        Log::Error("Figure \"{}\" has no ragdoll", data.name);
        return false;
    }
    if (!enabled()) SetEnabled(true);
    skeleton.UpdateWorldTransform();  // the pose as drawn now
    Scene& scene = gameObject().scene();
    PhysicsWorld& world = PhysicsWorld::Of(scene);
    const int layer = data.ragdoll.layer;
    if (world.LayersCollide(layer, layer)) {
        Log::Warning("Ragdoll of \"{}\" lies on layer {}, which collides with itself: its pieces will fight",
                     data.name, layer);
    }
    const Affine2D object = Affine2D::FromTransform(transform());
    const Vec3 scale3 = transform().LossyScale();
    const float scale = std::sqrt(std::fabs(scale3.x * scale3.y));

    const size_t boneCount = data.bones.size();
    pieceOfBone.assign(boneCount, -1);
    boneInParent.assign(boneCount, Affine2D{});
    frozen.assign(boneCount, Affine2D{});
    for (size_t i = 0; i < boneCount; ++i) {
        frozen[i] = skeleton.BoneWorld(static_cast<int>(i));
        const int parent = data.bones[i].parent;
        if (parent >= 0)
            boneInParent[i] = skeleton.BoneWorld(parent).Inverse() * skeleton.BoneWorld(static_cast<int>(i));
    }

    pieces.clear();
    for (const SkeletonData::RagdollBone& rb : data.ragdoll.bones) {
        if (detail == Detail::Light && IsLimbEnd(data, rb.bone)) continue;
        const Affine2D boneWorld = object * skeleton.BoneWorld(rb.bone);
        const Vec2 at = Translation(boneWorld);
        const float degrees = Rotation(boneWorld);
        const Affine2D frame = Affine2D::TRS(at, degrees, {1, 1});

        SceneObject& o = scene.CreateObject(gameObject().name + " ragdoll " +
                                            data.bones[static_cast<size_t>(rb.bone)].name);
        o.layer = layer;
        // Built inactive and switched on at the end, children first, so that each hinge is first built
        // with both of its bodies (its limits count from their angles at that moment).
        o.SetActive(false);
        o.transform().SetPosition({at, transform().Position().z});
        o.transform().SetRotation(degrees);
        Body& body = o.AddComponent<Body>();
        body.SetBodyType(BodyType::Dynamic);
        body.SetLinearDamping(data.ragdoll.linearDamping);
        body.SetAngularDamping(data.ragdoll.angularDamping);

        // The piece's extent in the bone's frame: along the bone its length (or the picture when it has
        // none), across it the picture's thickness.
        Vec2 lo{0, -0.05f}, hi{0, 0.05f};
        const bool hasArt = AttachmentBox(skeleton, rb.bone, lo, hi);
        const float length = data.bones[static_cast<size_t>(rb.bone)].length;
        // The bone's own scale (a squash of the pose) stretches its piece too.
        const Affine2D& skel = skeleton.BoneWorld(rb.bone);
        const float sx = std::hypot(skel.a, skel.b), sy = std::hypot(skel.c, skel.d);
        float x0 = 0.0f, x1 = length;
        if (length <= 0.0f && hasArt) {
            x0 = lo.x;
            x1 = hi.x;
        }
        float thick = rb.thickness > 0.0f ? rb.thickness : (hi.y - lo.y) * kThicknessOfArt;
        const float centreY = rb.thickness > 0.0f ? 0.0f : 0.5f * (lo.y + hi.y);
        const float along = std::max((x1 - x0) * sx * scale, kMinThickness);
        thick = std::max(thick * sy * scale, kMinThickness);
        const Vec2 offset{0.5f * (x0 + x1) * sx * scale, centreY * sy * scale};
        if (rb.shape == SkeletonData::RagdollBone::Shape::Box) {
            auto& c = o.AddComponent<BoxCollider>();
            c.SetSize({along, thick});
            c.SetOffset(offset);
            c.SetDensity(rb.density);
            c.SetCollisionGroup(collisionGroup);
        } else {
            // A capsule as one convex octagon (ends cut at 45 degrees) rather than two circles and a box:
            // a third of the shapes, and a limb's outline is never seen, only how it tumbles and lands.
            auto& c = o.AddComponent<PolygonCollider>();
            c.SetPoints(RoundedBar(std::max(along, thick), thick, offset));
            c.SetDensity(rb.density);
            c.SetCollisionGroup(collisionGroup);
        }
        body.SetFriction(data.ragdoll.friction);

        Piece piece;
        piece.bone = rb.bone;
        piece.object = Ref<SceneObject>(o);
        piece.body = Ref<Body>(body);
        piece.boneInPiece = frame.Inverse() * boneWorld;
        pieceOfBone[static_cast<size_t>(rb.bone)] = static_cast<int>(pieces.size());
        pieces.push_back(std::move(piece));
    }

    // Hinges from each piece to the nearest ancestor that has one, on the parent, at the child's origin.
    for (const Piece& child : pieces) {
        int parent = data.bones[static_cast<size_t>(child.bone)].parent;
        while (parent >= 0 && pieceOfBone[static_cast<size_t>(parent)] < 0)
            parent = data.bones[static_cast<size_t>(parent)].parent;
        if (parent < 0) continue;
        const Piece& p = pieces[static_cast<size_t>(pieceOfBone[static_cast<size_t>(parent)])];
        const SkeletonData::RagdollBone* rb = nullptr;
        for (const auto& r : data.ragdoll.bones) {
            if (r.bone == child.bone) rb = &r;
        }
        SceneObject& po = *p.object;
        auto& hinge = po.AddComponent<HingeJoint>();
        hinge.SetConnectedBody(child.body.Get());
        hinge.SetAnchor(po.transform().InverseTransformPoint(child.object->transform().Position().XY()));
        hinge.SetLimits(rb->lowerLimit, rb->upperLimit);
        hinge.SetUseLimits(true);
        hinge.SetEnableCollision(false);
    }
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) it->object->SetActive(true);
    for (Piece& p : pieces) p.body->SetVelocity(initialVelocity);
    if (rootMass > 0.0f) RootBody()->SetMass(rootMass);
    skeleton.SetExternallyDriven(true);
    applied = true;
    PlaceBones();
    return true;
}

void Ragdoll::PlaceBones() {
    SkeletonAnimation* figure = Figure();
    if (!figure) return;
    Skeleton& skeleton = figure->skeleton();
    const SkeletonData& data = skeleton.Data();
    if (pieceOfBone.size() != data.bones.size()) return;
    const Affine2D toSkeleton = Affine2D::FromTransform(transform()).Inverse();
    // The first bone with a piece decides which bones lie above the ragdoll (held where they were).
    for (size_t i = 0; i < data.bones.size(); ++i) {
        const int p = pieceOfBone[i];
        if (p >= 0) {
            const Piece& piece = pieces[static_cast<size_t>(p)];
            const SceneObject* o = piece.object.Get();
            if (!o) continue;
            const Affine2D frame =
                Affine2D::TRS(o->transform().Position().XY(), o->transform().Rotation(), {1, 1});
            skeleton.SetBoneWorld(static_cast<int>(i), toSkeleton * frame * piece.boneInPiece);
            continue;
        }
        const int parent = data.bones[i].parent;
        bool belowPiece = false;
        for (int a = parent; a >= 0; a = data.bones[static_cast<size_t>(a)].parent)
            belowPiece |= pieceOfBone[static_cast<size_t>(a)] >= 0;
        skeleton.SetBoneWorld(static_cast<int>(i),
                              belowPiece ? skeleton.BoneWorld(parent) * boneInParent[i] : frozen[i]);
    }
    skeleton.UpdateBounds();
}

void Ragdoll::LateUpdate() {
    if (applied) PlaceBones();
}

void Ragdoll::Remove() {
    if (!applied) return;
    applied = false;
    for (Piece& p : pieces) {
        if (SceneObject* o = p.object.Get()) {
            o->SetActive(false);  // out of the simulation now; gone at the end of the frame
            Destroy(*o);
        }
    }
    pieces.clear();
    if (SkeletonAnimation* f = Figure()) f->skeleton().SetExternallyDriven(false);
}

void Ragdoll::OnDisable() { Remove(); }

void Ragdoll::OnDestroy() { Remove(); }

}  // namespace engine
