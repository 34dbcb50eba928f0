/*
 * Builds canvas pieces from plain descriptions: a Place becomes a RectTransform on a new child
 * object, and a LabelStyle or ButtonArt becomes the components it carries. AddRect makes the
 * object, AddImage and AddLabel dress an existing rectangle, and the larger calls combine these
 * steps. Nothing is kept here between calls: the scene comes from the parent, the sprites from the
 * current SpriteLibrary. PlaceBefore and PlaceAfter reorder finished pieces among their siblings.
 */
#include "engine/ui/kit/UiKit.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

RectTransform& UiKit::AddRect(Transform& parent, std::string name, const Place& place) {
    SceneObject& object = parent.Owner().scene().CreateObject(std::move(name), &parent);
    auto& rect = object.AddComponent<RectTransform>();
    // The rectangle keeps what it is given here even when it wakes later: RectTransform::Awake applies
    // it again against the parent's rectangle of that moment.
    rect.SetAnchors(place.anchor, place.anchorMax.value_or(place.anchor));
    rect.SetPivot(place.pivot);
    rect.SetSizeDelta(place.size);
    rect.SetAnchoredPosition(place.position);
    return rect;
}

RectTransform& UiKit::AddStretched(Transform& parent, std::string name) {
    return AddRect(parent, std::move(name), Place::Fill());
}

// An empty name means no picture and gives null without asking the library.
const Sprite* UiKit::SpriteNamed(const std::string& name) {
    return name.empty() ? nullptr : SpriteLibrary::Current().Get(name);
}

Image& UiKit::AddImage(RectTransform& rect, const std::string& sprite, Color color) {
    auto& image = rect.gameObject().AddComponent<Image>();
    image.SetSprite(SpriteNamed(sprite));
    image.SetColor(color);
    // Pictures are decoration unless a caller says otherwise; AddButton and AddHitArea turn this
    // back on for the image that takes the press.
    image.raycastTarget = false;
    return image;
}

RectTransform& UiKit::AddPicture(Transform& parent, std::string name, const std::string& sprite,
                                 const Place& place) {
    RectTransform& rect = AddRect(parent, std::move(name), place);
    AddImage(rect, sprite).preserveAspect = true;
    return rect;
}

RichText& UiKit::AddLabel(RectTransform& rect, const LabelStyle& style, std::string text) {
    auto& label = rect.gameObject().AddComponent<RichText>();
    // With an empty text the label keeps whatever text it was created with.
    if (!text.empty()) label.SetText(std::move(text));
    label.SetFontSize(style.pointSize);
    label.SetColor(style.color);
    label.bold = style.bold;
    label.alignX = style.alignX;
    label.alignY = style.alignY;
    label.wordWrap = style.fit == LabelStyle::Fit::Wrap;
    // Shrink and Wrap both size themselves between the style's minimum and its pointSize: 36 with
    // minPointSize 0 gives 18 to 36. Fixed stays at pointSize.
    label.autoSize = style.fit != LabelStyle::Fit::Fixed;
    if (label.autoSize) {
        label.fontSizeMax = style.pointSize;
        label.fontSizeMin = style.MinPointSize();
    }
    label.lineSpacing = style.lineSpacing;
    label.raycastTarget = false;
    label.effect = style.effect;
    label.effectColor = style.effectColor;
    label.effectDistance = style.effectDistance;
    return label;
}

RichText& UiKit::AddText(Transform& parent, std::string name, const Place& place, const LabelStyle& style,
                         std::string text) {
    return AddLabel(AddRect(parent, std::move(name), place), style, std::move(text));
}

ButtonParts UiKit::AddButton(Transform& parent, std::string name, const Place& place, const ButtonArt& art) {
    RectTransform& rect = AddRect(parent, std::move(name), place);
    Image& image = AddImage(rect, art.sprite);
    image.raycastTarget = true;
    image.preserveAspect = art.preserveAspect;
    auto& button = rect.gameObject().AddComponent<Button>();
    button.targetGraphic = Ref<Graphic>(image);
    ButtonParts parts{button, image};

    if (!art.pressedSprite.empty()) {
        button.pressedColor = button.normalColor;  // the pressed picture shows the press
        // Read once, while the button is built, so a release brings back this picture even if
        // another was set in the meantime.
        const Sprite* normal = image.sprite();
        const Sprite* pressed = SpriteNamed(art.pressedSprite);
        // The listeners hold a Ref by value, since they outlive this call and the image may be
        // destroyed before they run.
        Ref<Image> imageRef(image);
        button.onPress.AddListener([imageRef, pressed] {
            if (imageRef && pressed) imageRef->SetSprite(pressed);
        });
        button.onRelease.AddListener([imageRef, normal] {
            if (imageRef) imageRef->SetSprite(normal);
        });
    }
    // The icon is created before the label so that it comes first among the children and is drawn
    // beneath the text.
    if (!art.icon.empty()) parts.icon = &AddPicture(rect.transform(), "Icon", art.icon, art.iconPlace);
    if (art.label) parts.label = &AddText(rect.transform(), "Label", art.labelPlace, *art.label, art.text);
    return parts;
}

Button& UiKit::AddHitArea(Transform& parent, std::string name) {
    RectTransform& rect = AddStretched(parent, std::move(name));
    Image& image = AddImage(rect, "", Color{0.0f, 0.0f, 0.0f, 0.0f});
    image.raycastTarget = true;
    auto& button = rect.gameObject().AddComponent<Button>();
    button.targetGraphic = Ref<Graphic>(image);
    // A see-through area keeps its look when disabled or pressed.
    button.disabledColor = button.normalColor;
    button.pressedColor = button.normalColor;
    return button;
}

void UiKit::PlaceBefore(Transform& piece, const Transform& sibling) {
    if (piece.Parent() != sibling.Parent() || &piece == &sibling) return;
    const int s = sibling.GetSiblingIndex();
    // The index counts places after the piece has left its old one. In A B C D, moving A before D
    // (index 3) shifts D down to 2, so A goes to 2: B C A D. Moving D before B needs no shift and
    // uses 1.
    piece.SetSiblingIndex(piece.GetSiblingIndex() < s ? s - 1 : s);
}

void UiKit::PlaceAfter(Transform& piece, const Transform& sibling) {
    if (piece.Parent() != sibling.Parent() || &piece == &sibling) return;
    const int s = sibling.GetSiblingIndex();
    // The same shift as in PlaceBefore: in A B C D, A after C (index 2) goes to 2, giving B C A D,
    // while D after A (index 0) goes to 1, giving A D B C.
    piece.SetSiblingIndex(piece.GetSiblingIndex() < s ? s : s + 1);
}

}  // namespace engine
