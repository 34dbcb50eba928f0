/*
 * Builds window pieces in layers: AddRect creates the scene object and its rectangle, AddImage and
 * AddLabel put a graphic on an existing rectangle, and the picture and button helpers combine
 * these steps. Nothing is remembered between calls, so callers keep the returned references if
 * they want to adjust a piece. PlaceBefore and PlaceAfter then reorder pieces under one parent.
 */
#include "level/ui/ResultScreenWidgets.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "level/ui/ResultScreenPlacement.h"

namespace game {

engine::RectTransform& ResultScreenWidgets::AddRect(engine::Transform& parent, std::string name,
                                                    engine::Vec2 size, engine::Vec2 anchor,
                                                    engine::Vec2 position, engine::Vec2 pivot) {
    engine::SceneObject& object = parent.Owner().scene().CreateObject(std::move(name), &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Both anchors sit on one point, so the size delta below is the rectangle's full size whatever
    // the parent measures.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    // A zero position gets no component. For others, moving a piece that is still asleep also
    // means changing the component's anchoredPosition, or waking puts it back here.
    if (position != engine::Vec2{}) object.AddComponent<ResultScreenPlacement>(position);
    return rect;
}

engine::RectTransform& ResultScreenWidgets::AddStretched(engine::Transform& parent, std::string name) {
    // The centre anchor is provisional; the zero position matters, as it keeps AddRect from adding
    // a ResultScreenPlacement.
    engine::RectTransform& rect = AddRect(parent, std::move(name), {}, {0.5f, 0.5f});
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With the anchors on opposite corners the size delta is added to the parent's size, so zero
    // matches it exactly.
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return rect;
}

// An empty name yields null without a library lookup, which lets AddImage make an image with no
// picture.
const engine::Sprite* ResultScreenWidgets::SpriteNamed(const std::string& name) {
    return name.empty() ? nullptr : engine::SpriteLibrary::Current().Get(name);
}

engine::Image& ResultScreenWidgets::AddImage(engine::RectTransform& rect, const std::string& sprite,
                                             engine::Color color) {
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetSprite(SpriteNamed(sprite));
    image.SetColor(color);
    // Decoration must not swallow presses meant for a button beneath it; the button helpers switch
    // this back on.
    image.raycastTarget = false;
    return image;
}

engine::RectTransform& ResultScreenWidgets::AddPicture(engine::Transform& parent, std::string name,
                                                       const std::string& sprite, engine::Vec2 size,
                                                       engine::Vec2 anchor, engine::Vec2 position) {
    engine::RectTransform& rect = AddRect(parent, std::move(name), size, anchor, position);
    AddImage(rect, sprite).preserveAspect = true;
    return rect;
}

engine::RichText& ResultScreenWidgets::AddLabel(engine::RectTransform& rect, float pointSize,
                                                engine::Color color, engine::TextAlignX alignX,
                                                engine::RichText::Effect effect) {
    auto& label = rect.gameObject().AddComponent<engine::RichText>();
    label.SetFontSize(pointSize);
    label.SetColor(color);
    label.bold = true;
    label.alignX = alignX;
    label.alignY = engine::TextAlignY::Middle;
    label.wordWrap = false;
    label.autoSize = true;
    label.fontSizeMax = pointSize;
    // A label of 48 points may shrink to 24. Wrapping is off, so long text gets smaller instead of
    // breaking into a second line.
    label.fontSizeMin = pointSize * 0.5f;
    label.raycastTarget = false;
    label.effect = effect;
    label.effectDistance = 3.0f;
    return label;
}

engine::Button& ResultScreenWidgets::AddButton(engine::Transform& parent, std::string name,
                                               const std::string& sprite, engine::Vec2 size,
                                               engine::Vec2 anchor, engine::Vec2 position) {
    engine::RectTransform& rect = AddRect(parent, std::move(name), size, anchor, position);
    engine::Image& image = AddImage(rect, sprite);
    // AddImage has just turned hits off; without this the button would have no area to press.
    image.raycastTarget = true;
    auto& button = rect.gameObject().AddComponent<engine::Button>();
    button.targetGraphic = engine::Ref<engine::Graphic>(image);
    return button;
}

engine::Button& ResultScreenWidgets::AddInvisibleButton(engine::Transform& parent, std::string name) {
    engine::RectTransform& rect = AddStretched(parent, std::move(name));
    engine::Image& image = AddImage(rect, "", engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    // The image is fully transparent but still takes pointer hits over the whole parent.
    image.raycastTarget = true;
    auto& button = rect.gameObject().AddComponent<engine::Button>();
    button.targetGraphic = engine::Ref<engine::Graphic>(image);
    // A see-through area keeps its look when disabled or pressed.
    button.disabledColor = button.normalColor;
    button.pressedColor = button.normalColor;
    return button;
}

void ResultScreenWidgets::PlaceBefore(engine::Transform& piece, const engine::Transform& sibling) {
    // Sibling indices compare only under one parent, so otherwise the order stays as it is.
    if (piece.Parent() != sibling.Parent() || &piece == &sibling) return;
    const int s = sibling.GetSiblingIndex();
    // Taking out a piece that stands earlier shifts the sibling down by one. With the sibling at
    // 4, a piece from 1 goes to 3, while a piece from 6 goes to 4 and pushes the sibling to 5.
    piece.SetSiblingIndex(piece.GetSiblingIndex() < s ? s - 1 : s);
}

void ResultScreenWidgets::PlaceAfter(engine::Transform& piece, const engine::Transform& sibling) {
    if (piece.Parent() != sibling.Parent() || &piece == &sibling) return;
    const int s = sibling.GetSiblingIndex();
    // The same shift applies: with the sibling at 4, a piece from 1 goes to 4 as the sibling drops
    // to 3, and a piece from 6 goes to 5.
    piece.SetSiblingIndex(piece.GetSiblingIndex() < s ? s : s + 1);
}

}  // namespace game
