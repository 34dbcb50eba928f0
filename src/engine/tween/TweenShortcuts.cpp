/*
 * Builds ready-made tweens: each transform function wraps one property in a getter and a setter
 * and passes both to TweenManager::To, with the transform's owner as target. The getter runs when
 * the tween begins, not when the shortcut is called, so a delayed tween starts from wherever the
 * transform is by then. Setters that change only some axes read the rest back at each write. The
 * returned handle takes further settings such as delay and ease.
 */
#include "engine/tween/TweenShortcuts.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// The target ties the tween to the owner's lifetime: To stops calling the getter and setter once
// it is destroyed, which keeps the raw pointers captured below from being used too late.
Ref<Object> OwnerOf(Transform& t) { return Ref<Object>(static_cast<Object&>(t.Owner())); }

}  // namespace

// Transforms live inside their scene object; the captured pointer is used only while it lives.
Tween TweenShortcuts::DoMove(Transform& t, Vec3 to, float duration) {
    // The lambdas outlive this call, so they copy a pointer instead of referring to a local.
    Transform* x = &t;  // not owning
    return TweenManager::Get().To([x] { return x->Position(); }, [x](Vec3 p) { x->SetPosition(p); }, to,
                                  duration, OwnerOf(t));
}

Tween TweenShortcuts::DoMove(Transform& t, Vec2 to, float duration) {
    Transform* x = &t;  // not owning
    return TweenManager::Get().To([x] { return x->Position().XY(); },
                                  [x](Vec2 p) {
                                      // z is read at each write, not once at the start. Going
                                      // linearly from (0, 0, 5) to (4, 2), the halfway write is
                                      // (2, 1, 5), or (2, 1, 7) if something else set z to 7
                                      // meanwhile.
                                      x->SetPosition(Vec3{p, x->Position().z});
                                  },
                                  to, duration, OwnerOf(t));
}

Tween TweenShortcuts::DoMoveX(Transform& t, float to, float duration) {
    Transform* x = &t;  // not owning
    return TweenManager::Get().To([x] { return x->Position().x; },
                                  [x](float v) {
                                      // Reading the whole position again lets an x and a y tween
                                      // run on one transform together, as neither writes back a
                                      // stale value of the other's axis.
                                      Vec3 p = x->Position();
                                      p.x = v;
                                      x->SetPosition(p);
                                  },
                                  to, duration, OwnerOf(t));
}

Tween TweenShortcuts::DoMoveY(Transform& t, float to, float duration) {
    Transform* x = &t;  // not owning
    return TweenManager::Get().To([x] { return x->Position().y; },
                                  [x](float v) {
                                      Vec3 p = x->Position();
                                      p.y = v;
                                      x->SetPosition(p);
                                  },
                                  to, duration, OwnerOf(t));
}

Tween TweenShortcuts::DoLocalMove(Transform& t, Vec3 to, float duration) {
    Transform* x = &t;  // not owning
    // Local values are relative to the parent, so a parent that moves during the tween carries the
    // transform along.
    return TweenManager::Get().To([x] { return x->LocalPosition(); }, [x](Vec3 p) { x->SetLocalPosition(p); },
                                  to, duration, OwnerOf(t));
}

Tween TweenShortcuts::DoLocalMove(Transform& t, Vec2 to, float duration) {
    Transform* x = &t;  // not owning
    return TweenManager::Get().To([x] { return x->LocalPosition().XY(); },
                                  [x](Vec2 p) {
                                      x->SetLocalPosition(Vec3{p, x->LocalPosition().z});
                                  },
                                  to, duration, OwnerOf(t));
}

Tween TweenShortcuts::DoLocalMoveX(Transform& t, float to, float duration) {
    Transform* x = &t;  // not owning
    return TweenManager::Get().To([x] { return x->LocalPosition().x; },
                                  [x](float v) {
                                      Vec3 p = x->LocalPosition();
                                      p.x = v;
                                      x->SetLocalPosition(p);
                                  },
                                  to, duration, OwnerOf(t));
}

Tween TweenShortcuts::DoLocalMoveY(Transform& t, float to, float duration) {
    Transform* x = &t;  // not owning
    return TweenManager::Get().To([x] { return x->LocalPosition().y; },
                                  [x](float v) {
                                      Vec3 p = x->LocalPosition();
                                      p.y = v;
                                      x->SetLocalPosition(p);
                                  },
                                  to, duration, OwnerOf(t));
}

Tween TweenShortcuts::DoScale(Transform& t, Vec3 to, float duration) {
    Transform* x = &t;  // not owning
    return TweenManager::Get().To([x] { return x->LocalScale(); }, [x](Vec3 s) { x->SetLocalScale(s); }, to,
                                  duration, OwnerOf(t));
}

Tween TweenShortcuts::DoScale(Transform& t, float to, float duration) {
    // Each axis still starts from its own scale: from (1, 2, 1) to 3, a linear tween is at (2,
    // 2.5, 2) halfway.
    return DoScale(t, Vec3{to, to, to}, duration);
}

Tween TweenShortcuts::DoRotate(Transform& t, float degrees, float duration) {
    Transform* x = &t;  // not owning
    // The angle is tweened as a plain number, so from 350 to 10 it turns back through 180 instead
    // of 20 degrees forward.
    return TweenManager::Get().To([x] { return x->Rotation(); }, [x](float r) { x->SetRotation(r); }, degrees,
                                  duration, OwnerOf(t));
}

Tween TweenShortcuts::DoLocalRotate(Transform& t, float degrees, float duration) {
    Transform* x = &t;  // not owning
    return TweenManager::Get().To([x] { return x->LocalRotation(); },
                                  [x](float r) { x->SetLocalRotation(r); }, degrees, duration, OwnerOf(t));
}

Tween TweenShortcuts::DoColor(Object& target, std::function<Color()> get, std::function<void(Color)> set,
                              Color to, float duration) {
    // target only bounds the tween's life here; the colour is reached through get and set alone,
    // so whatever else they capture must live as long as the tween may call them.
    return TweenManager::Get().To(std::move(get), std::move(set), to, duration, Ref<Object>(target));
}

}  // namespace engine
