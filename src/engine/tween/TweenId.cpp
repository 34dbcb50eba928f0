/*
 * Compares tween ids by kind first, then by the one field that kind uses.
 */
#include "engine/tween/TweenId.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

TweenId::TweenId(const Transform& transform) : TweenId(static_cast<const Object&>(transform.Owner())) {}

bool TweenId::operator==(const TweenId& other) const {
    if (kind != other.kind) return false;
    switch (kind) {
        case Kind::None:
            return true;
        case Kind::Text:
            return text == other.text;
        case Kind::Number:
            return number == other.number;
        case Kind::Object:
            // Compares anchor pointers, so two objects are never equal by content.
            return anchor == other.anchor;
    }
    return false;
}

}  // namespace engine
