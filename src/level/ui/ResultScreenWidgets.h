#pragma once
// ResultScreenWidgets: the building blocks of the result screen and of the other windows of the level
// interface (pause menu, intro panel, hints, turbo window): rectangles that keep their place when they
// wake late, pictures from the sprite library, labels, picture buttons, and the drawing-order moves
// that put a piece among the HUD's own pieces.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace engine {
class Transform;
}

namespace game {

// ResultScreenWidgets: static helpers that build interface pieces under a parent.
class ResultScreenWidgets {
public:
    static constexpr engine::Color kTextColour = engine::Color::FromHex(0xfff1d6);

    // A rectangle of `size` canvas units at `position` from the point `anchor` of its parent. The position
    // is given again when the piece wakes (a piece built asleep forgets it).
    static engine::RectTransform& AddRect(engine::Transform& parent, std::string name, engine::Vec2 size,
                                          engine::Vec2 anchor, engine::Vec2 position = {},
                                          engine::Vec2 pivot = {0.5f, 0.5f});
    // Fills its parent.
    static engine::RectTransform& AddStretched(engine::Transform& parent, std::string name);
    static const engine::Sprite* SpriteNamed(const std::string& name);  // not owning
    // A picture on the rectangle; pointers pass through it.
    static engine::Image& AddImage(engine::RectTransform& rect, const std::string& sprite,
                                   engine::Color color = {});
    static engine::RectTransform& AddPicture(engine::Transform& parent, std::string name,
                                             const std::string& sprite, engine::Vec2 size,
                                             engine::Vec2 anchor, engine::Vec2 position = {});
    // A one-line label that shrinks to fit (down to half its size).
    static engine::RichText& AddLabel(engine::RectTransform& rect, float pointSize,
                                      engine::Color color = kTextColour,
                                      engine::TextAlignX alignX = engine::TextAlignX::Center,
                                      engine::RichText::Effect effect = engine::RichText::Effect::Shadow);
    // A pressable picture (its picture is the hit area and shows the pressed and disabled looks).
    static engine::Button& AddButton(engine::Transform& parent, std::string name, const std::string& sprite,
                                     engine::Vec2 size, engine::Vec2 anchor, engine::Vec2 position = {});
    // A full-area see-through button (skip areas).
    static engine::Button& AddInvisibleButton(engine::Transform& parent, std::string name);

    // Moves `piece` among its siblings so that it draws just before `sibling` (or just after it).
    static void PlaceBefore(engine::Transform& piece, const engine::Transform& sibling);
    static void PlaceAfter(engine::Transform& piece, const engine::Transform& sibling);
};

}  // namespace game
