#include "scenes/menu/UpgradeWindowBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/kit/UiKit.h"
#include "menu/MenuController.h"
#include "menu/garage/UpgradeWindow.h"
#include "scenes/menu/MenuUiStyle.h"
#include "scenes/menu/TutorialArrowBuilder.h"

namespace game {
namespace {

using engine::Place;
using engine::UiKit;
using engine::Vec2;
using Look = UpgradeWindow::BuyButtonLook;

// Canvas units of the 1920 × 1080 reference. The window hangs from its top edge's middle, anchored to the
// top of the screen; it waits above the screen (UpgradeWindow::kHiddenFraction of its height) and drops
// to just under the top bar. Its pieces are placed from the middle of its top edge (y down negative), as
// the art lays them out: the header band is the top 100 pixels.
constexpr Vec2 kWindowSize{1100.0f, 440.0f};
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr float kHeaderY = -56.0f;
constexpr Place kHeader{{760.0f, 84.0f}, kTop, {-10.0f, kHeaderY}};
constexpr Place kCloseButton{{110.0f, 110.0f}, kTop, {474.0f, kHeaderY}};
// The description fills the body left of the buy button; the button stands at the body's right end.
constexpr Place kDescription{{580.0f, 250.0f}, kTop, {-210.0f, -265.0f}};
constexpr Place kBuyButton{{400.0f, 120.0f}, kTop, {300.0f, -320.0f}};
constexpr Place kBuyLabel{{330.0f, 90.0f}, {0.5f, 0.5f}, {0.0f, 6.0f}};
constexpr Place kVideoBadge{{100.0f, 64.0f}, {0.5f, 0.5f}, {0.0f, 6.0f}};
// The tutorial's arrow over the buy button, pointing down at it.
constexpr Place kArrow{{84.0f, 112.0f}, {0.5f, 1.0f}, {0.0f, 10.0f}, {0.5f, 0.0f}};
constexpr float kArrowSwing = 24.0f;

constexpr float kHeaderPointSize = 56.0f;
constexpr float kDescriptionPointSize = 38.0f;
constexpr float kBuyPointSize = 50.0f;

}  // namespace

UpgradeWindowBuilder::Built UpgradeWindowBuilder::Build(engine::Transform& layer,
                                                        const engine::Ref<MenuController>& menu) {
    Built built;
    auto close = [menu] {
        if (menu) menu->CloseActualWindow();
    };
    engine::Button& catcher = UiKit::AddHitArea(layer, "UpgradeWindowCatcher");
    catcher.onClick.AddListener(close);
    catcher.gameObject().SetActive(false);
    built.catcher = catcher.gameObject();

    // The window's behaviour lives on an object that stays active, so it hears language changes while
    // the panel is away.
    engine::RectTransform& holder = UiKit::AddStretched(layer, "UpgradeWindow");
    UpgradeWindow& window = holder.gameObject().AddComponent<UpgradeWindow>();
    engine::RectTransform& panel = UiKit::AddRect(
        holder.transform(), "UpgradeWindowPanel",
        {kWindowSize, kTop, {0.0f, UpgradeWindow::kHiddenFraction * kWindowSize.y}, {0.5f, 1.0f}});
    engine::Image& panelImage = UiKit::AddImage(panel, "menu/window_upgrade");
    panelImage.type = engine::Image::Type::Sliced;
    // Taps on the window stay on it, so they never reach the catcher behind it.
    panelImage.raycastTarget = true;
    engine::Transform& body = panel.transform();
    window.window = panel;
    window.fullScreenButton = catcher;

    window.headerText = UiKit::AddText(body, "UpgradeName", kHeader, MenuUiStyle::Caption(kHeaderPointSize));
    window.upgradeInfoText =
        UiKit::AddText(body, "UpgradeInfo", kDescription, MenuUiStyle::Paragraph(kDescriptionPointSize));
    engine::Button& closeButton =
        UiKit::AddButton(body, "UpgradeCloseButton", kCloseButton,
                         {.sprite = "menu/button_close", .pressedSprite = "menu/button_close_pressed"})
            .button;
    closeButton.onClick.AddListener(close);
    window.closeButton = closeButton;

    engine::ButtonParts buy = UiKit::AddButton(
        body, "BuyButton", kBuyButton,
        {.sprite = "menu/button_buy", .label = MenuUiStyle::Caption(kBuyPointSize), .labelPlace = kBuyLabel});
    buy.image.type = engine::Image::Type::Sliced;
    // Its looks are its pictures: a held face instead of the darker tint, and the grey MAX face instead of
    // the faded one.
    buy.button.pressedColor = buy.button.normalColor;
    buy.button.disabledColor = buy.button.normalColor;
    window.buyButton = buy.button;
    window.buyButtonImage = buy.image;
    window.buyButtonText = buy.label;
    window.buyButtonSprites[static_cast<size_t>(Look::Price)] = {
        UiKit::SpriteNamed("menu/button_buy"), UiKit::SpriteNamed("menu/button_buy_pressed")};
    window.buyButtonSprites[static_cast<size_t>(Look::Video)] = {
        UiKit::SpriteNamed("menu/button_buy_video"), UiKit::SpriteNamed("menu/button_buy_video_pressed")};
    window.buyButtonSprites[static_cast<size_t>(Look::Max)] = {UiKit::SpriteNamed("menu/button_buy_max"),
                                                               nullptr};
    engine::RectTransform& badge =
        UiKit::AddPicture(buy.button.transform(), "VideoBadge", "menu/video_badge", kVideoBadge);
    window.videoImage = badge.gameObject();
    built.buyButtonArrows =
        AddTutorialArrows(buy.button.transform(), "BuyButtonTutorialArrows", kArrow, kArrowSwing);

    panel.gameObject().SetActive(false);
    built.window = window;
    return built;
}

}  // namespace game
