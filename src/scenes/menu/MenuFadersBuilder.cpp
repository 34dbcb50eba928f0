/*
 * Puts the window canvas's last layer, the top fader, and the hidden focus ring in place and hands
 * them to the MenuController and the FocusNavigator, so it must run after the builders that add to
 * that canvas.
 */
#include "scenes/menu/MenuFadersBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/kit/UiKit.h"
#include "menu/MenuController.h"
#include "scenes/menu/MenuUiStyle.h"

namespace game {

void MenuFadersBuilder::Build(MenuBuildContext& context) {
    // Over everything built before it, opaque until the reveal; it takes the taps while it shows.
    engine::RectTransform& top = engine::UiKit::AddStretched(context.windowCanvas->transform(), "TopFader");
    engine::Image& fader = engine::UiKit::AddImage(top, "", MenuUiStyle::kTopFaderColour);
    fader.raycastTarget = true;
    context.controller->topFader = fader;

    engine::RectTransform& ring = engine::UiKit::AddRect(context.focusCanvas->transform(), "FocusRing", {});
    engine::UiKit::AddImage(ring, "menu/focus_ring").type = engine::Image::Type::Sliced;
    // Placed with an empty Place and left inactive; nothing here sizes or shows it.
    ring.gameObject().SetActive(false);
    engine::FocusNavigator& focus = *context.focus;
    focus.ring = ring;
    // The back handler outlives this call, so it copies a Ref and tests it on each press.
    engine::Ref<MenuController> menu(*context.controller);
    focus.onBack = [menu] {
        if (menu) menu->BackPressed();
    };
}

}  // namespace game
