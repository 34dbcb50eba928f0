#pragma once
// Affine2D: a 2D affine map (rotation, scale, shear, translation) for world transforms of sprites and
// bones and for the camera's world-to-screen map.
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

struct Affine2D {
    // x' = a·x + c·y + tx,  y' = b·x + d·y + ty
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    static Affine2D Identity() { return {}; }
    static Affine2D Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2D Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Counter-clockwise, degrees.
    static Affine2D Rotation(float degrees) {
        float cs = std::cos(degrees * kDeg2Rad), sn = std::sin(degrees * kDeg2Rad);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Translation · Rotation · Scale: scale first, then rotate, then move.
    static Affine2D TRS(Vec2 position, float degrees, Vec2 scale) {
        float cs = std::cos(degrees * kDeg2Rad), sn = std::sin(degrees * kDeg2Rad);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }
    // The object's world placement, composed the way Transform::TransformPoint composes it.
    static Affine2D FromTransform(const Transform& t) {
        Vec3 s = t.LossyScale();
        return TRS(t.Position().XY(), t.Rotation(), {s.x, s.y});
    }

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    // (this · o)(p) = this(o(p)).
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // Identity when the map is singular (a zero scale).
    Affine2D Inverse() const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) return {};
        float id = 1.0f / det;
        Affine2D r{d * id, -b * id, -c * id, a * id, 0, 0};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
};

}  // namespace engine
